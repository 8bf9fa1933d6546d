#include "lobby/rooms/holdem_buy_in.h"

#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/web_executer.h"
#include "scenes/scene_manager.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"

namespace quellin::HoldemBuyIn {

Task<bool> Set(PlayerSetReBuyIn request) {
  UIGameWaitPacket::StartWaitPakcet();
  const Finally hide([] { UIGameWaitPacket::EndWaitPacket(); });
  const uint64_t loads = SceneManager::Instance()->LoadsBegun();
  const auto reply = co_await GameMaster::Instance()->webExecuter->Call(request);
  // A move begun meanwhile, such as a sign-out's or a return to the title, wins: the answer seats nobody, or its
  // table would take the place of the scene that the player was sent to.
  if (!reply || SceneManager::Instance()->LoadsBegun() != loads) co_return false;
  if (reply->IsDone()) co_return true;
  if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg()) {
    popup->SetMsgText(Lang::GET_UI(fmt::format("ERROR_BUYIN_SET_{}", reply->error)));
  }
  co_return false;
}

void Remember(int level, Decimal value) {
  const WalletKind kind = MainMenuProfile::Instance()->walletKind;
  PlayerPrefs::SetString(fmt::format("HOLDEM_BUYIN_VALUE_{}_{}", ToInt(kind), level), value.ToString());
  PlayerPrefs::SetInt(PlayerPrefs::Key::HoldemRebuyinAuto, 1);
}

}  // namespace quellin::HoldemBuyIn
