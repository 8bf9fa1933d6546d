/*
 * Drives the notice line on the profile. InfoMsgInit sets the kind and fades the line in; a click
 * fades it out and ends in InfoMsgFadOut, which opens the matching screen, while CloseInfoMsg
 * hides the line and opens nothing. These paths share m_CurNoticeMsgKind and the routine handle
 * m_NoticeMsgCo, which is stopped before a new fade starts.
 */
#include "app/game_master.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "ui/reddot/reddot_manager.h"

namespace quellin {

// The same kind twice returns at once, so the red dot is not raised again. The paths that hide the
// line therefore also reset the kind to None: otherwise the next notice of that kind would stop
// here and stay hidden.
void MainMenuProfile::SetCurNoticeMsgKind(NoticeKind kind) {
  if (kind == m_CurNoticeMsgKind) return;
  const auto show = [this](std::string_view key) {
    GameUtil::SafeActive(m_NoticeMsgGo, true);
    if (m_NoticeMsgText) m_NoticeMsgText->SetText(Lang::GET_UI(key));
  };
  switch (kind) {
    case NoticeKind::TournamentReconnect:
      show("ROOMLIST_REPLAY_GAME");
      break;
    case NoticeKind::Mail:
      show("NOTICE_MAIL");
      ReddotManager::Instance()->New(ReddotCategory::Mail, 0, -1);
      break;
    case NoticeKind::Friend:
      show("NOTICE_FRIEND");
      ReddotManager::Instance()->New(ReddotCategory::FriendAddRequ, 0, -1);
      break;
    default:
      // Empties the text but leaves the object as it is; hiding it is up to the caller.
      GameUtil::SafeText(m_NoticeMsgText, "");
      break;
  }
  m_CurNoticeMsgKind = kind;
}

void MainMenuProfile::InfoMsgInit(NoticeKind kind, int) {
  m_NoticeMsgCo.Stop();
  for (size_t i = 0; i < m_NoticeMsgKindGos.size(); ++i) {
    // Kinds count from 1 and the objects from 0: kind 2 shows index 1, and kind 0 shows none.
    m_NoticeMsgKindGos[i]->SetActive(ToInt(kind) == static_cast<int>(i) + 1);
  }
  GameUtil::SafeActive(m_noticeMsgCountObj, false);
  SetCurNoticeMsgKind(kind);
  // The game master runs the fade-in, so that a bar put away meanwhile does not keep a half-faded line.
  if (m_NoticeMsgCV && m_NoticeMsgCV->IsActiveInHierarchy()) {
    m_NoticeMsgCo = GameMaster::Instance()->Start(FadeNotice(0, 1, 0.4s, {}));
  }
}

void MainMenuProfile::InfoMsgOnClick() {
  m_NoticeMsgCo.Stop();
  // With nothing to fade, or while inactive, the click takes effect at once.
  if (!m_NoticeMsgCV || !IsActiveInHierarchy()) return InfoMsgFadOut();
  m_NoticeMsgCo = Start(FadeNotice(1, 0, 0.25s, {this, &MainMenuProfile::InfoMsgFadOut}));
}

void MainMenuProfile::InfoMsgFadOut() {
  GameUtil::SafeActive(m_NoticeMsgGo, false);
  // The kind is read here, so it is reset last. A TournamentReconnect notice is hidden and opens
  // nothing.
  if (m_CurNoticeMsgKind == NoticeKind::Mail) MainMenu::Instance()->OnClickBtn_ShowMail();
  if (m_CurNoticeMsgKind == NoticeKind::Friend) MainMenu::Instance()->OnClickBtn_ShowFriendsRequest();
  SetCurNoticeMsgKind(NoticeKind::None);
}

void MainMenuProfile::CloseInfoMsg() {
  m_NoticeMsgCo.Stop();
  SetCurNoticeMsgKind(NoticeKind::None);
  GameUtil::SafeActive(m_NoticeMsgGo, false);
}

void MainMenuProfile::CloseTournamentReconnectMsg() {
  if (m_CurNoticeMsgKind == NoticeKind::TournamentReconnect) CloseInfoMsg();
}

Routine MainMenuProfile::FadeNotice(float from, float to, Seconds duration, Callback<> endAction) {
  co_await FadeAlpha(m_NoticeMsgCV, from, to, duration);
  // Let go before the end action, which may then start or stop a fade without touching the routine
  // that is calling it.
  m_NoticeMsgCo = {};
  endAction();
}

}  // namespace quellin
