/*
 * Turns presses on a channel's entry into the selection of that channel in ChatManager, and tells
 * listeners through one event that all entries share. A press goes through TurnChannel and
 * ChannelCheck, which drops it if the state stays the same, to SetCheck, which does the work. Init
 * or InitAgent has to set the channel first, as the label and the selection both depend on it.
 */
#include "social/check_channel.h"

#include "data/lang.h"
#include "engine/text/text.h"
#include "social/chat_manager.h"

namespace quellin {
namespace {

using enum PlayerChat::TOPIC_KIND;

struct ChannelClicks {
  Event<PlayerChat::TOPIC_KIND> clicked;
};

}  // namespace

REGISTER_COMPONENT(CheckChannel);

Event<CheckChannel::TOPIC_KIND>& CheckChannel::ClickEvent() { return Service<ChannelClicks>().clicked; }

bool CheckChannel::IsEnable(TOPIC_KIND channel) {
  if (channel == GAME) return ChatManager::Instance()->IsUpdateChatKind(GAME);
  return channel == ALL || channel == HOME || channel == WORLD || channel == WHISPER || channel == SYSTEM;
}

void CheckChannel::Describe(Fields& fields) {
  REQUIRED_FIELDS(check, background, line, go_Reddot, channelName, txt_Count);
  fields.Action("TurnChannel", &CheckChannel::TurnChannel);
}

void CheckChannel::Init(bool isDropdown, TOPIC_KIND channel) {
  if (!IsEnable(channel)) return;
  m_channel = channel;
  if (isDropdown) {
    line->SetActive(channel != WORLD);
  } else {
    // For a channel that is shown where the player is, this can already select it and raise the
    // click event.
    ChannelCheck(ChatManager::Instance()->IsSelectChannel(channel));
  }
  // Comes after ChannelCheck, which may just have turned the mark on; the checked background and
  // isCheck stay as they were set.
  check->SetActive(false);
  Show();
}

void CheckChannel::InitAgent() {
  // Set directly, because Init turns the agent's channel away.
  m_channel = AGENT;
  Show();
}

void CheckChannel::Show() {
  channelName->SetText(Lang::GET_UI(fmt::format("UI_CHAT_CHANNEL_{}", EnumName(m_channel))));
  SetActive(true);
}

void CheckChannel::SetCount(int count) {
  go_Reddot->SetActive(count > 0);
  txt_Count->SetText(count > 99 ? "99+" : std::to_string(count));
}

void CheckChannel::TurnChannel() { ChannelCheck(m_channel == ALL || !isCheck); }

void CheckChannel::SetCheck(bool checked) {
  ShowChecked(checked);
  if (m_channel == ALL && !checked) return;
  // Unchecking selects nothing, since UpdateChannel ignores false, yet the event below is still
  // raised. When checking, the manager switches first, so listeners find the new list.
  ChatManager::Instance()->UpdateChannel(m_channel, checked);
  ClickEvent()(m_channel);
}

void CheckChannel::ChannelCheck(bool checked) {
  if (checked != isCheck) SetCheck(checked);
}

void CheckChannel::DropdownCheck(bool checked) {
  isCheck = checked;
  check->SetActive(checked);
}

void CheckChannel::ShowChecked(bool checked) {
  DropdownCheck(checked);
  background->SetActive(checked);
}

}  // namespace quellin
