#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/reactive_property.h"
#include "core/singleton.h"
#include "net/http/routes/agent.h"
#include "net/models/channel_info.h"
#include "net/nats/messages.h"

namespace quellin {

// The unread counters: one for each kind of chat, one for each friend under their nickname, and one of friend requests.
class ChatCountNotice {
 public:
  using TOPIC_KIND = PlayerChat::TOPIC_KIND;

  static constexpr std::string_view FRIEND_REQUEST = "FRIEND_REQUEST";
  static constexpr std::string_view CHAT_COUNT_FORMAT = "CHAT_{0}";

  ReactiveProperty<int>& GetCountProperty(TOPIC_KIND kind);
  ReactiveProperty<int>& GetCountProperty(std::string_view key) { return alarmCountGroup[std::string(key)]; }
  int GetCount(TOPIC_KIND kind) { return GetCountProperty(kind).Value(); }
  int GetCount(std::string_view key) { return GetCountProperty(key).Value(); }
  // 0 for a kind that is shown where the player is.
  int GetCountWhenFilterDisable(TOPIC_KIND kind);

  // Only WORLD, GAME, WHISPER, SYSTEM and AGENT are counted.
  void AddCount(TOPIC_KIND kind);
  void AddCount(std::string_view key, int count);
  // ALL spares the whispers and the agent.
  void ClearCount(TOPIC_KIND kind);
  void ClearCount(std::string_view key);
  // Also takes that friend's share off the whispers.
  void ClearFriendCount(std::string_view key);

  void SubscribeOnChangedChatCount(const Callback<>& action) { onDetectedChangeCountAction.Add(action); }
  void UnsubscribeOnChangedChatCount(const Callback<>& action) { onDetectedChangeCountAction.Remove(action); }

 private:
  std::map<std::string, ReactiveProperty<int>> alarmCountGroup;
  Event<> onDetectedChangeCountAction;
};

// Every chat line of this run, those of the selected channel, and how far the player has read them.
class ChatManager final : public SingletonMono<ChatManager> {
 public:
  using TOPIC_KIND = PlayerChat::TOPIC_KIND;
  using Lines = std::vector<PlayerChat>;
  // All channels, and the one that the player has entered.
  using ChannelEvent = Event<const std::vector<ChannelInfo>&, const ChannelInfo&>;
  using AgentListener = Callback<void(const AgentChattingInfo&)>;

  // Has the world chat follow the world executer's `OnChangeChannelInfoAction`.
  void Init(ChannelEvent& channelChanged) { channelChanged.AddOnce(this, &ChatManager::OnChangeChannel); }
  void OnChangeChannel(const std::vector<ChannelInfo>& channelList, const ChannelInfo& nowChannel);

  // Takes a line that has arrived.
  void UpdateChatText(const PlayerChat& chat);
  // Whether it belongs in the current list.
  bool CanUpdateChatText(const PlayerChat& chat) const;

  // Whether the kind is shown where the player is.
  bool IsUpdateChatKind(TOPIC_KIND kind) const;
  bool IsSelectChannel(TOPIC_KIND channel) const { return IsUpdateChatKind(channel); }
  // The same, but never the agent or the whispers.
  bool IsEnableKind(TOPIC_KIND kind) const;
  std::vector<TOPIC_KIND> GetUpdateChatKindList() const;
  bool IsCurrentWhisperFriend(std::string_view send, std::string_view target) const;

  const Lines& ChatList() const { return m_chatList; }
  const Lines& CurrentChatList() const { return m_currentChatList; }
  Lines GetCurrentChatList(TOPIC_KIND channel) const;
  // Every line, when given no kinds.
  Lines GetCurrentChatList(std::span<const TOPIC_KIND> channels) const;
  void UpdateChannel(TOPIC_KIND channel, bool isShow = true);
  // Everything in the new list counts as read.
  void ResetCurrentList();
  bool IsLastReceiveMySelectChannel() const;
  // The last line of the current list, of whatever kind, or null.
  const PlayerChat* IsWhisperChat() const { return m_currentChatList.empty() ? nullptr : &m_currentChatList.back(); }

  int GetReadableCount(bool isContainSystem) const;
  // The newest line that the player has seen. The view reports its last line; the position never moves back.
  int LastIndex() const { return m_lastIndex; }
  void SetLastIndex(int index);
  void SetStartIndex(int index) { m_startIndex = std::max(index, 0); }
  void OnCloseChatPanel();
  // Where to reopen. Each answers once: then -1, and the plain read position.
  int OldStartIndex() { return std::exchange(m_oldstartIndex, -1); }
  float LastIndexRate();

  void RemoveChannelChats(TOPIC_KIND channel);
  // These two leave the current list as it is.
  void RemoveFriendChat(std::string_view nickname);
  void ResetGameChat();

  void InitGameChatSocket(Callback<void(const std::string&)> sendChat) { m_gamechatSocket = std::move(sendChat); }
  void SendGameChat(const std::string& msg) const { m_gamechatSocket(msg); }

  // Oldest first.
  const std::vector<AgentChattingInfo>& CurrentAgentChatList() const { return m_agentChatList; }
  // Counts a pushed message and hands it to the listeners, who store it.
  void AddAgentChat(const NatsRecords::AgentMessageSendData& chatInfo);
  void AddAgentChatInfo(std::span<const AgentChattingInfo> chatInfo);
  void AddAgentChatAction(const AgentListener& action);
  void RemoveAgentChatAction(const AgentListener& action) { UpdateChatInfoAction.Remove(action); }

  ChatCountNotice& ChatCountGroup() { return m_chatCountGroup; }

  // The current list must be redrawn.
  Event<> UpdateChatFunc;
  // A line was added below what the view shows.
  Event<> AddChatFunc;
  Event<> UpdateReadableChatFunc;
  // Somebody else's system line.
  Event<const PlayerChat&> ReceiveCreateRoomChatFunc;
  // Lines were removed: for the side panel's `UpdateReadChatCount`.
  Event<> ChatsRemoved;

  // Whose conversation is open; empty for none.
  std::string whisperFriend;
  std::string WorldChatTopic;

 private:
  void OnCreate() override;
  int Size() const { return static_cast<int>(m_currentChatList.size()); }

  Lines m_chatList, m_currentChatList;
  std::vector<AgentChattingInfo> m_agentChatList;
  Event<const AgentChattingInfo&> UpdateChatInfoAction;
  TOPIC_KIND m_selectChannel = TOPIC_KIND::ALL;
  ChatCountNotice m_chatCountGroup;
  int m_lastIndex = -1, m_viewIndex = -1;
  int m_startIndex = 0, m_oldstartIndex = 0;
  bool m_gotoEndIndex = false;
  Callback<void(const std::string&)> m_gamechatSocket;
};

}  // namespace quellin
