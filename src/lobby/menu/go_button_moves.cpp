#include <functional>
#include <string>
#include <string_view>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "data/csv/script_data_loader.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "lobby/menu/go_button.h"
#include "lobby/profile/main_menu_profile.h"
#include "scenes/downloads.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/scene_manager.h"
#include "ui/popups/choice_popups.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/client_coin_manager.h"
#include "world/background.h"

namespace quellin {
namespace {

using enum SceneType;

Ref<GameMaster> Master() { return GameMaster::Instance(); }

// The note on the chips that a hold'em table gives back, now or when the hand that the player is in ends.
std::string HoldemNote(bool isWaitingForHand) {
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  std::string coin;
  if (Config::APPLE_PLATFORM_KX()) {
    coin = std::string(ClientCoinManager::APPLE_POINT_NAME);
  } else if (Config::DOZODUR_BUILD()) {
    const CoinMultipleScriptData* row = GetScript<CoinMultipleScript>()->Find(profile->houseKind);
    coin = row ? row->coin : "";
  } else {
    coin = EnumName(profile->walletKind);
  }
  // As the profile bar shows the same chips: one decimal would round a wallet's cents away.
  const std::string chips = ClientCoinManager::ConvertCoinToString(profile->buyINchips());
  // All in, every chip is in the pot: what goes back is what the hand leaves the player, which no figure can tell yet.
  const bool isAllIn = isWaitingForHand && profile->buyINchips() <= 0;
  // Where the sub coin paid for the chips, they go back into it as far as it paid for them, and the coin's own balance
  // need not change: the note says so, or the chips would seem lost. Where it paid nothing, the note says nothing of
  // it, or the chips would seem held back.
  const ClientCoinManager::CoinData* sub = ClientCoinManager::Instance()->GetSubCoin(profile->houseKind);
  if (sub && sub->script && !GameData::Instance()->IsFriendRoom && profile->IsBuyInFromSubCoin()) {
    if (isAllIn) return FormatText(Lang::GET_UI("POPUP_HOLDEM_EXIT_BONUS_ALL_IN"), sub->script->coin);
    return FormatText(Lang::GET_UI(isWaitingForHand ? "POPUP_HOLDEM_EXIT_BONUS_1" : "POPUP_HOLDEM_EXIT_BONUS_NOW"),
                      chips, coin, sub->script->coin);
  }
  if (isAllIn) return Lang::GET_UI("POPUP_HOLDEM_EXIT_ALL_IN");
  return FormatText(Lang::GET_UI(isWaitingForHand ? "POPUP_HOLDEM_EXIT_1" : "POPUP_HOLDEM_EXIT_NOW"), chips, coin);
}

// The question with its note on the chips, where the player has chips in the hand of a hold'em table.
std::string ExitQuestion(const std::string& question, bool isWaitingForHand) {
  const bool noteChips = GameMaster::IsPaidToMailboxtScene() && GameData::Instance()->IsHoldemBetting;
  // Filled as the selector fills it: unfilled, the note would show its placeholders.
  return noteChips ? question + "\n" + HoldemNote(isWaitingForHand) : question;
}

bool IsWaiting(const Callback<bool()>& isLeaveWaitingForHand) {
  return isLeaveWaitingForHand && isLeaveWaitingForHand();
}

// The question may stay open while the table plays on: a hand dealt meanwhile keeps the player until it ends and
// takes its blinds and ante from the chips, so what it says of them follows the table until it is answered.
Routine FollowTheTable(Ref<PopupBase> popup, std::string question, Callback<bool()> isLeaveWaitingForHand,
                       std::function<void(std::string_view)> show) {
  std::string shown = ExitQuestion(question, IsWaiting(isLeaveWaitingForHand));
  while (popup && !popup->IsClosed()) {
    if (std::string now = ExitQuestion(question, IsWaiting(isLeaveWaitingForHand)); now != shown) {
      show(shown = std::move(now));
    }
    co_await NextFrame();
  }
}

std::string MoveText(SceneType exitLocation) {
  const std::string name = ExtraContentsManager::GetLocalizeContentsName(CONTENTS_TYPE::Scene, EnumName(exitLocation));
  if (Master()->IsMapDownload(exitLocation)) return FormatText(Lang::GET_UI("MOVE_TO_X_LOCATION"), name);
  const int64_t missing =
      ExtraContentsManager::Instance()->GetCanDownloadBytes(CONTENTS_TYPE::Scene, EnumName(exitLocation));
  return FormatText(Lang::GET_UI("MOVE_TO_DESTINATION"), name, Downloads::FormatBytes(missing));
}

}  // namespace

void GoButton::OnClickWorldButton() {
  isShowMainMenu = false;
  ActiveMenu(false);
  DeactiveAllSelectedIcon(false);
  const Ref<GameMaster> master = Master();
  switch (SceneManager::Instance()->CurrentSceneType()) {
    case Indoor_Main:
      return master->TryMoveWorldMap(Indoor_Main, {master, [master] { master->SceneToIndoor(); }});
    case Indoor_KX_1F:
      return master->TryMoveWorldMap(Indoor_KX_1F, {master, [master] { master->SceneToKX_1F(-1); }});
    case Indoor_KX_3F:
      return master->TryMoveWorldMap(Indoor_KX_3F, {master, [master] { master->SceneToKX_3F(-1, -1); }});
    default:
      return master->TryMoveWorldMap(Street_Main, {master, [master] { master->SceneToStreet(-1); }});
  }
}

void GoButton::OnClickHomeButton() {
  isShowMainMenu = false;
  DeactiveAllSelectedIcon(false);
  Master()->SceneToHome(true, {}, false);
}

void GoButton::TryMoveScene(SceneType type) {
  isShowMainMenu = false;
  ActiveMenu(false);
  GameData::Instance()->IsHoldemBetting = false;
  DeactiveAllSelectedIcon(false);
  const Ref<Background> background = Master()->background;
  const bool atCardTable = background && background->IsInGame() && background->gameType != Background::GameType::Slot;
  if (!atCardTable) return MoveScene(type, {this, [] { GameMaster::CheckNoChips(); }});
  LeaveGameAction(type);
}

void GoButton::MoveScene(SceneType type, Callback<> action) {
  Debug::Log("MoveScene = {}", EnumName(type));
  DeactiveAllSelectedIcon(true);
  GameMaster::KillAllTweens(false);
  const Ref<GameMaster> master = Master();
  switch (type) {
    case Home:
      return master->SceneToHome(true,
                                 {this,
                                  [action] {
                                    GameUIManager::GetInstance()->PopSequence(GAME_UI_MODE::UI_Main);
                                    action();
                                  }},
                                 false);
    case Street_Main:
      return master->SceneToStreet(-1);
    case Indoor_Main:
      return master->SceneToIndoor(action);
    case Indoor_Stadium:
      return master->SceneToStadium(action);
    case Game_Holdem_Tournament_WIN:
      return master->SceneToTournamentWinner(action);
    case Indoor_KX_1F:
      return master->TryMoveWorldMap(Indoor_KX_1F, {master, [master, action] { master->SceneToKX_1F(-1, action); }});
    case Indoor_KX_2F:
      return master->SceneToKX_2F(-1, -1, action);
    case Indoor_KX_3F:
      return master->TryMoveWorldMap(Indoor_KX_3F,
                                     {master, [master, action] { master->SceneToKX_3F(-1, -1, action); }});
    case Indoor_Paradise:
      return master->SceneToParadise(action);
    case Indoor_Holdem_Pub_1:
      return master->SceneToPub(MainMenuProfile::Instance()->houseKind, action, 0, nullptr);
    case Street_Holdem_Pub:
      return master->SceneToPubStreet();
    default:
      return;
  }
}

void GoButton::OnClickExitButton(bool isNotAvailableBackKey) { Start(OnClickExitButtonAsync(isNotAvailableBackKey)); }

Task<> GoButton::OnClickExitButtonAsync(bool isNotAvailableBackKey) {
  const SceneType exitLocation = GameMaster::KOR() ? Home : GameData::Instance()->entranceTableLocation;
  const std::string moveText = MoveText(exitLocation);
  const Ref<PopupManager> popups = PopupManager::Instance();
  const auto leave = [this, exitLocation](const Parameters&) { TryMoveScene(exitLocation); };

  if (exitLocation == Home) {
    const std::string question = Lang::GET_UI("POPUP_EXIT_GAME_3");
    const auto popup = popups->ShowPopup<PopupMsg>(POPUP_TYPE::TableGameExitQ, {this, leave});
    if (!popup) co_return;
    popup->SetMsgText(ExitQuestion(question, IsWaiting(IsLeaveWaitingForHand)));
    popup->SetYesText(moveText);
    popup->Start(FollowTheTable(popup, question, IsLeaveWaitingForHand,
                                [popup](std::string_view text) { popup->SetMsgText(text); }));
    co_return;
  }

  const std::string question = Lang::GET_UI("POPUP_EXIT_GAME_1");
  const auto selector = popups->ShowPopup<PopupMsgMultiSelector>(POPUP_TYPE::TableGameExit);
  if (!selector) co_return;
  selector->isNotAvailableBackKey = isNotAvailableBackKey;
  selector->SetDesc(ExitQuestion(question, IsWaiting(IsLeaveWaitingForHand)));
  selector->SetBtn(moveText, {this, [this, exitLocation] { TryMoveScene(exitLocation); }}, Lang::GET_UI("MOVE_TO_HOME"),
                   {this, [this] { TryMoveScene(Home); }});
  selector->SetIcon(POPUP_ICON::Move_0, POPUP_ICON::Home_0, POPUP_ICON::None);
  selector->Start(FollowTheTable(selector, question, IsLeaveWaitingForHand,
                                 [selector](std::string_view text) { selector->SetDesc(text); }));
}

}  // namespace quellin
