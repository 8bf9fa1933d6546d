/*
 * Announces played hours in a banner and in the chat. The hourly call reaches NoticePlayTime,
 * which restarts the one banner routine, so a new notice takes the place of one still showing.
 */
#include "wallet/views/play_time_board.h"

#include "app/game_master.h"
#include "core/time/time_manager.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/render/canvas.h"
#include "engine/text/text.h"
#include "net/nats/messages.h"
#include "social/chat_manager.h"

namespace quellin {

REGISTER_COMPONENT(PlayTimeBoard);

void PlayTimeBoard::Describe(Fields& fields) { REQUIRED_FIELDS(m_playTimeText, m_playTimeBoxObj); }

void PlayTimeBoard::OnCreate() {
  // May be null: the banner then appears and goes without fading.
  m_boxCg = GetComponent<CanvasGroup>();
  if (!GameMaster::KOR()) return;
  // Held by the board, the hour's call goes with it.
  TimeManager::Instance()->ActionAdd(TimeActionType::Every_Hour, {this, &PlayTimeBoard::NoticePlayTime});
}

void PlayTimeBoard::NoticePlayTime(int hour) { Restart(m_banner, ShowBanner(hour)); }

// With a canvas group the banner takes five seconds: one to fade in, three at rest, one to fade
// out.
Routine PlayTimeBoard::ShowBanner(int hour) {
  m_playTimeBoxObj->SetActive(true);
  if (m_boxCg) m_boxCg->SetAlpha(0);
  m_playTimeText->SetText(FormatText(Lang::GET_UI("WARNING_PLAYTIME_KOR"), hour));
  const SystemChat notice{.kind = SystemChatScriptData::Id::PlayTimeNotice_KOR, .v1 = std::to_string(hour)};
  PlayerChat line{.kind = PlayerChat::TOPIC_KIND::SYSTEM,
                  .nickname = "",
                  .value = EncodeBase64(ToJson(notice)),
                  .time = DateTime::UtcNow().Ticks()};
  line.IsMyChat = false;
  // Sent before the first wait, so a restart during the banner can't drop the chat line.
  if (const Ref<ChatManager> chats = ChatManager::Instance()) chats->UpdateChatText(line);
  if (m_boxCg) co_await FadeTo(m_boxCg, 1, 1s);
  co_await Delay(3s);
  if (m_boxCg) co_await FadeTo(m_boxCg, 0, 1s);
  m_playTimeBoxObj->SetActive(false);
}

}  // namespace quellin
