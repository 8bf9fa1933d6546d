/*
 * Drives the side panel's short notices: the unread chat number, the bubble for an incoming
 * whisper and the flash of the not-ready notice. A whisper fills the bubble, fades it in and
 * starts FadeWhisperBubble, which takes it away again.
 */
#include <string>

#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/base/not_yet.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/lobby_screens.h"
#include "lobby/side/side_panel.h"
#include "social/chat_manager.h"

namespace quellin {
namespace {

using TOPIC_KIND = PlayerChat::TOPIC_KIND;

// A line break after every 16th character, so that a whisper fits the bubble.
std::string Wrap16(const std::string& message) {
  std::string wrapped;
  int count = 0;
  for (size_t i = 0; i < message.size(); ++i) {
    wrapped += message[i];
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting waits for a character's
    // last byte and no break falls inside one. With 3-byte characters the first break comes after
    // byte 48. A text of exactly 16 characters also ends in a break.
    const bool continues = i + 1 < message.size() && (static_cast<unsigned char>(message[i + 1]) & 0xC0) == 0x80;
    if (!continues && ++count % 16 == 0) wrapped += '\n';
  }
  return wrapped;
}

}  // namespace

void SidePanel::UpdateReadChatCount() {
  if (!ChatManager::IsCreateInstance() || !m_chatCount) return;
  const Ref<ChatManager> chat = ChatManager::Instance();
  ChatCountNotice& counts = chat->ChatCountGroup();
  int count = chat->GetReadableCount(true) + counts.GetCount(TOPIC_KIND::AGENT) +
              counts.GetCount(ChatCountNotice::FRIEND_REQUEST);
  // Whispers are left out of the number at a table.
  if (!GameMaster::isTableGameScene()) count += counts.GetCount(TOPIC_KIND::WHISPER);
  m_chatCount->SetActive(count != 0);
  // 99 is still written out, and 100 becomes "99+".
  if (m_chatCountText) m_chatCountText->SetText(count > 99 ? "99+" : std::to_string(count));
}

void SidePanel::WhisperChatBubble() {
  if (!ChatManager::IsCreateInstance() || !m_chatBubbleCV || !m_chatBubbleText) return;
  const PlayerChat* last = ChatManager::Instance()->IsWhisperChat();
  if (!last || last->kind != TOPIC_KIND::WHISPER) {
    m_chatBubbleCV->SetActive(false);
    return;
  }
  m_chatBubbleCV->SetActive(true);
  const DateTime local = DateTime::FromTicks(last->time).ToLocalTime();
  const std::string time = FormatText("{0} {1}", local.Hour() > 11 ? "PM" : "AM", Format("h:mm", local));
  const std::string header = "<b>[" + last->nickname + "]</b>  " + time;
  GameUtil::SafeActive(m_chatSticker, last->isChatSticker);
  m_chatBubbleText->SetText(last->isChatSticker ? header : header + "\n" + Wrap16(last->value));
  if (m_chatBubbleBtn) {
    // The handler is added anew for each whisper, so the old one goes first; otherwise one click
    // would run several.
    m_chatBubbleBtn->Clicked.Clear();
    m_chatBubbleBtn->Clicked.Add(this, [this] {
      NotYet("ChatPanel::ChangeChannelFriend", Unbuilt::Screen);
      m_chatBubbleCV->SetActive(false);
    });
  }
  m_chatBubbleCV->SetAlpha(0);
  FadeTo(m_chatBubbleCV, 1, 0.5s);
  Restart(m_chatBubbleCo, FadeWhisperBubble());
}

Routine SidePanel::FadeWhisperBubble() {
  // The fade-in of half a second runs within these three seconds, so the bubble stands at full
  // strength for about two and a half.
  co_await RealDelay(3s);
  co_await FadeTo(m_chatBubbleCV, 0, 0.5s);
  co_await RealDelay(1s);
  m_chatBubbleCV->SetActive(false);
}

void SidePanel::ChatPanel(int) { NotYet("ChatPanel::ChangeChannelFriend", Unbuilt::Screen); }

void SidePanel::ActiveNotReadPanel() {
  if (m_notReadyPanel) FlashNotice(m_notReadyPanel);
}

}  // namespace quellin
