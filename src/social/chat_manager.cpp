/*
 * Stores arriving chat lines, keeps a second list of those that the selected channel shows, and
 * counts what the player has not read. A new line goes into the full list first, then into the
 * current one if it belongs there, and last to the counters, which skip the player's own lines.
 * Selecting a channel rebuilds the current list from the full one and resets the read positions.
 * Those positions are indexes into the current list, so they mean nothing once it is rebuilt.
 * Agent messages go another way: they are handed to listeners and kept in their own list.
 */
#include "social/chat_manager.h"

#include <algorithm>

#include "engine/base/format.h"
#include "net/nats/nats_events.h"
#include "net/nats/nats_executer.h"
#include "profile/player_host.h"

namespace quellin {
namespace {

using TOPIC_KIND = PlayerChat::TOPIC_KIND;
using enum PlayerChat::TOPIC_KIND;

// What the channel ALL can gather.
constexpr TOPIC_KIND kPublicKinds[] = {ALL, HOME, WORLD, GAME, CLUB, EVENT, SYSTEM};

// Being in a game is not enough: the bus must also have a topic to chat on.
bool IsAtChattingTable() {
  if (!PlayerWhereabouts().inGame) return false;
  const Ref<NatsExecuter> bus = IPlayerHost::Current()->GetNatsExecuter();
  return bus && !bus->Topic().empty();
}

void Increase(ReactiveProperty<int>& counter, int by) { counter.SetValue(counter.Value() + by); }

}  // namespace

ReactiveProperty<int>& ChatCountNotice::GetCountProperty(TOPIC_KIND kind) {
  return GetCountProperty(FormatText(CHAT_COUNT_FORMAT, EnumName(kind)));
}

int ChatCountNotice::GetCountWhenFilterDisable(TOPIC_KIND kind) {
  return ChatManager::Instance()->IsSelectChannel(kind) ? 0 : GetCount(kind);
}

void ChatCountNotice::AddCount(TOPIC_KIND kind) {
  if (kind != WORLD && kind != GAME && kind != WHISPER && kind != SYSTEM && kind != AGENT) return;
  Increase(GetCountProperty(kind), 1);
  onDetectedChangeCountAction();
}

void ChatCountNotice::AddCount(std::string_view key, int count) {
  Increase(GetCountProperty(key), count);
  onDetectedChangeCountAction();
}

void ChatCountNotice::ClearCount(TOPIC_KIND kind) {
  if (kind == ALL) {
    for (const TOPIC_KIND each : kPublicKinds) GetCountProperty(each).SetValue(0);
  } else {
    GetCountProperty(kind).SetValue(0);
  }
  onDetectedChangeCountAction();
}

void ChatCountNotice::ClearCount(std::string_view key) {
  GetCountProperty(key).SetValue(0);
  onDetectedChangeCountAction();
}

void ChatCountNotice::ClearFriendCount(std::string_view key) {
  // The friend's share has to come off before ClearCount sets it to 0. The whispers can hold less
  // than that share, because they can be cleared on their own: with 3 for the friend and 2
  // whispers, 2 are taken and the total stops at 0.
  Increase(GetCountProperty(WHISPER), -std::min(GetCount(key), GetCount(WHISPER)));
  ClearCount(key);
}

void ChatManager::OnCreate() { NatsEvents::Get().AgentMessageReceived.Add(this, &ChatManager::AddAgentChat); }

void ChatManager::OnChangeChannel(const std::vector<ChannelInfo>&, const ChannelInfo& nowChannel) {
  const Ref<NatsExecuter> bus = IPlayerHost::Current()->GetNatsExecuter();
  // Before the first channel there is no topic to leave.
  if (!WorldChatTopic.empty()) bus->RemoveChatTopic();
  WorldChatTopic = nowChannel.Topic();
  bus->AddChatTopic(WorldChatTopic);
}

void ChatManager::UpdateChatText(const PlayerChat& chat) {
  m_chatList.push_back(chat);
  if (CanUpdateChatText(chat)) {
    // Must be worked out before the line is added. With 5 lines and the view at index 4 the player
    // is at the end, so the list is redrawn; at index 2 only AddChatFunc is raised. An empty list
    // with the view at -1 counts as being at the end.
    const bool wasAtEnd = Size() == m_viewIndex + 1;
    m_currentChatList.push_back(chat);
    (wasAtEnd ? UpdateChatFunc : AddChatFunc)();
    UpdateReadableChatFunc();
  }
  if (chat.IsMyChat) return;

  if (chat.kind == WHISPER) {
    // A whisper in the open conversation is not counted. Any other goes to both its sender's
    // counter and the whispers' total, which ClearFriendCount later lowers together.
    if (IsCurrentWhisperFriend(chat.nickname, chat.target)) return;
    m_chatCountGroup.AddCount(chat.nickname, 1);
    return m_chatCountGroup.AddCount(WHISPER);
  }
  if (m_selectChannel != ALL) m_chatCountGroup.AddCount(chat.kind);
  if (chat.kind == SYSTEM) ReceiveCreateRoomChatFunc(chat);
}

bool ChatManager::CanUpdateChatText(const PlayerChat& chat) const {
  if (!IsUpdateChatKind(chat.kind)) return false;
  if (m_selectChannel == WHISPER) return chat.kind == WHISPER && IsCurrentWhisperFriend(chat.nickname, chat.target);
  return m_selectChannel == ALL || m_selectChannel == chat.kind;
}

bool ChatManager::IsUpdateChatKind(TOPIC_KIND kind) const {
  switch (kind) {
    case ALL:
    case SYSTEM:
    case AGENT:
      return true;
    case HOME:
      return PlayerWhereabouts().atHome;
    case WORLD:
      return PlayerWhereabouts().inStreet;
    case GAME:
      return IsAtChattingTable();
    case WHISPER:
      // Whispers are shown only while their own channel is selected, which keeps them out of ALL.
      return m_selectChannel == WHISPER && !PlayerWhereabouts().isTableGameScene;
    default:
      return false;
  }
}

bool ChatManager::IsEnableKind(TOPIC_KIND kind) const {
  return kind != AGENT && kind != WHISPER && IsUpdateChatKind(kind);
}

std::vector<TOPIC_KIND> ChatManager::GetUpdateChatKindList() const {
  std::vector<TOPIC_KIND> kinds;
  std::ranges::copy_if(kPublicKinds, std::back_inserter(kinds),
                       [&](TOPIC_KIND kind) { return IsUpdateChatKind(kind); });
  return kinds;
}

bool ChatManager::IsCurrentWhisperFriend(std::string_view send, std::string_view target) const {
  return whisperFriend == send || (!target.empty() && whisperFriend == target);
}

ChatManager::Lines ChatManager::GetCurrentChatList(TOPIC_KIND channel) const {
  // ALL and SYSTEM are shown wherever the player is, so this list of kinds is never empty and
  // cannot turn into a request for every line.
  if (channel == ALL) return GetCurrentChatList(GetUpdateChatKindList());
  Lines lines = GetCurrentChatList(std::span(&channel, 1));
  if (channel == WHISPER) {
    std::erase_if(lines, [&](const PlayerChat& line) { return !IsCurrentWhisperFriend(line.nickname, line.target); });
  }
  return lines;
}

ChatManager::Lines ChatManager::GetCurrentChatList(std::span<const TOPIC_KIND> channels) const {
  Lines lines;
  std::ranges::copy_if(m_chatList, std::back_inserter(lines), [&](const PlayerChat& line) {
    return channels.empty() || std::ranges::count(channels, line.kind) > 0;
  });
  return lines;
}

void ChatManager::UpdateChannel(TOPIC_KIND channel, bool isShow) {
  if (!isShow) return;
  m_selectChannel = channel;
  ResetCurrentList();
}

void ChatManager::ResetCurrentList() {
  m_currentChatList = GetCurrentChatList(m_selectChannel);
  // An empty list gives -1 for both positions, while SetStartIndex raises the start to 0.
  m_lastIndex = m_viewIndex = Size() - 1;
  SetStartIndex(m_lastIndex);
  UpdateChatFunc();
}

bool ChatManager::IsLastReceiveMySelectChannel() const {
  return !m_currentChatList.empty() && IsUpdateChatKind(m_currentChatList.back().kind);
}

int ChatManager::GetReadableCount(bool isContainSystem) const {
  int unread = 0;
  for (int i = m_lastIndex + 1; i < Size(); ++i) unread += isContainSystem || m_currentChatList[i].kind != SYSTEM;
  return unread;
}

void ChatManager::SetLastIndex(int index) {
  // The view position follows the player up and down, while the read position below only grows, so
  // scrolling back makes nothing unread again.
  m_viewIndex = index;
  if (index <= m_lastIndex) return;
  m_lastIndex = index;
  UpdateReadableChatFunc();
}

void ChatManager::OnCloseChatPanel() {
  // A player who was at the end returns to the end, even if lines arrive in between; otherwise the
  // start index is kept for OldStartIndex.
  if (Size() == m_viewIndex + 1) {
    m_gotoEndIndex = true;
  } else {
    m_oldstartIndex = m_startIndex;
  }
}

float ChatManager::LastIndexRate() {
  // The exchange stands first so that the flag is used up on each call, whatever the sizes are. 1
  // means the end of the list, also when everything has been read.
  if (std::exchange(m_gotoEndIndex, false) || Size() <= m_lastIndex + 1) return 1;
  const int index = m_viewIndex == -1 ? m_lastIndex : m_viewIndex;
  // With 10 lines, the read position at 5 and the view at 3, the rate is 0.3. The max turns an
  // index of -1 into 0.
  return std::max(static_cast<float>(index) / static_cast<float>(Size()), 0.f);
}

void ChatManager::RemoveChannelChats(TOPIC_KIND channel) {
  std::erase_if(m_chatList, [&](const PlayerChat& line) { return line.kind == channel; });
  // The list is rebuilt before ChatsRemoved is raised, so its listeners find the lines gone.
  ResetCurrentList();
  ChatsRemoved();
}

void ChatManager::RemoveFriendChat(std::string_view nickname) {
  std::erase_if(m_chatList, [&](const PlayerChat& line) {
    return line.kind == WHISPER && (line.target == nickname || line.nickname == nickname);
  });
  ChatsRemoved();
}

void ChatManager::ResetGameChat() {
  std::erase_if(m_chatList, [](const PlayerChat& line) { return line.kind == GAME; });
}

void ChatManager::AddAgentChat(const NatsRecords::AgentMessageSendData& chatInfo) {
  UpdateChatInfoAction({chatInfo.seq, AgentChattingInfo::Sender::Agent, chatInfo.message, chatInfo.wrtime});
  m_chatCountGroup.AddCount(AGENT);
}

void ChatManager::AddAgentChatInfo(std::span<const AgentChattingInfo> chatInfo) {
  m_agentChatList.insert(m_agentChatList.end(), chatInfo.begin(), chatInfo.end());
  // Batches may come in any order of time; a stable sort leaves messages with equal times in the
  // order they were added.
  std::ranges::stable_sort(m_agentChatList, {}, &AgentChattingInfo::wrtime);
}

void ChatManager::AddAgentChatAction(const AgentListener& action) {
  // Removing it first keeps a listener that is added again from being called twice for one
  // message.
  UpdateChatInfoAction.Remove(action);
  UpdateChatInfoAction.Add(action);
}

}  // namespace quellin
