/*
 * Subscribes to events of the web layer, the message bus and the widgets, and answers them with
 * popups, the wait overlay, red dots or sounds. All of it is wired in OnCreate, and the handlers
 * fetch the popup manager when they run instead of keeping it. An expired session takes one more
 * step: the answer to its popup raises TitleWanted, which hands control back to the game.
 */
#include "ui/ui_connections.h"

#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/not_yet.h"
#include "engine/text/markup.h"
#include "engine/widgets/selectable.h"
#include "fx/sound_manager.h"
#include "net/http/web_events.h"
#include "net/nats/nats_events.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/ui_events.h"

namespace quellin {
namespace {

Ref<PopupManager> Popups() { return PopupManager::GetInstance(); }

// Nothing is awaited here, so the task can end while the popup is still open.
Task<> ShowSignInRejected() {
  Popups()->ShowPopupMsg(Lang::GET_UI("ERROR_REQUEST"));
  co_return;
}

// A control's sound is "click", or the name of a `SOUND_TYPE`.
void PlayControlSound(std::string_view name) {
  // A misspelt name is not reported; it plays the default click.
  SoundManager::PlayFXIfAny(ParseEnum<SOUND_TYPE>(name).value_or(SOUND_TYPE::FX_DefaultClick));
}

}  // namespace

REGISTER_COMPONENT(UiConnections);

UiEvents& UiEvents::Get() { return Service<UiEvents>(); }

void UiConnections::OnCreate() {
  ConnectWeb();
  ConnectBus();
  Selectable::SoundWanted().Add(this, &PlayControlSound);
  NotYetCalled().Add(this, [](std::string_view, Unbuilt what) {
    // Anything unbuilt other than a screen shows no popup.
    if (what == Unbuilt::Screen) Popups()->ShowOnlyOnePopup(POPUP_TYPE::CommingSoon);
  });
}

void UiConnections::ConnectWeb() {
  WebEvents& web = WebEvents::Get();
  web.WaitOverlayWanted.Add(
      this, [](bool shown) { shown ? UIGameWaitPacket::StartWaitPakcet() : UIGameWaitPacket::EndWaitPacket(); });
  web.ServerMessageReceived.Add(this, [](const ServerStateResponse& state) {
    Popups()->ShowErrorPopupMsg(POPUP_TYPE::PopupErrorBase, ERROR_ORDER::Error_2,
                                LanguageConverter::GetLangString(state, Lang::lang()));
  });
  web.RequestRejected.Add(this, [] {
    Popups()->ShowErrorPopupMsg(POPUP_TYPE::PopupErrorBase, ERROR_ORDER::Error_1, Lang::GET_UI("ERROR_REQUEST"));
  });
  // Assigned where the events around it are added to: this is a single callback, so a later
  // assignment would replace it.
  web.ShowSignInRejected = {this, &ShowSignInRejected};
  web.TokenExpired.Add(this, [this] {
    // One delegate fills all three button slots, so whichever of them is used leads to the title.
    const PopupButtonDelegate toTitle{this, [] { UiEvents::Get().TitleWanted(); }};
    // Every request in flight reports the expiry.
    Popups()->ShowOnlyOnePopup(POPUP_TYPE::LoginTokenExpired, toTitle, toTitle, toTitle);
  });
}

void UiConnections::ConnectBus() {
  NatsEvents& bus = NatsEvents::Get();
  bus.RequestFailed.Add(this, [](const std::string& route, int code) { Popups()->ShowPopupError(route, code); });
  bus.InviteTooSoon.Add(this, [] { Popups()->ShowPopup(POPUP_TYPE::InviteFriends_Error); });
  bus.InviteSent.Add(this, [](const std::string& nickname) {
    // The popup can be null, and then no text is set. The nickname is escaped because the message
    // is read as markup, where tags in a name would change how it looks.
    if (const auto popup = Popups()->ShowPopup<PopupMsgBase>(POPUP_TYPE::InviteFriends))
      popup->SetMsgText(FormatText(Lang::GET_UI("POPUP_INVITE_CUSTOMROOM"), EscapeMarkup(nickname)));
  });
  bus.MailNoticed.Add(this, [](int count) { ReddotManager::Instance()->New(ReddotCategory::Mail, 0, count); });
  bus.FriendRequestNoticed.Add(this, [] { ReddotManager::Instance()->New(ReddotCategory::FriendAddRequ); });
}

}  // namespace quellin
