/*
 * Keeps the player's bar up to date: name, icon, level, experience, wallet and the rakeback
 * button. Init fills it and subscribes to the sources that change later, among them one wallet
 * listener per coin, the exchange rate, the equipped icon and the rakeback reply; OnDestroy takes
 * the wallet, rate and reply listeners off again. Init may run again after another sign-in, so
 * ListenToWallet, Rewire and the list of coin images start from empty. Other code reaches the bar
 * through Instance, which is null while there is no MasterCanvas.
 */
#include "lobby/profile/main_menu_profile.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/time/time_manager.h"
#include "data/csv/emotion_scripts.h"
#include "data/csv/reward_scripts.h"
#include "data/csv/script_data_loader.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "net/http/routes/player.h"
#include "net/http/web_executer.h"
#include "profile/player_symbol_info.h"
#include "wallet/exchange_rate_for_coin.h"
#include "wallet/views/coin_widgets.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

// The buttons are optional fields, so a missing one is passed over. Dropping the old handlers
// keeps one click from acting twice after another Init.
void Rewire(Ref<Button> button, const Callback<>& action) {
  if (!button) return;
  button->Clicked.actions.clear();
  button->Clicked.Clear();
  button->Clicked.Add(action);
}

Wallet& MyWallet() { return *GameMaster::Instance()->wallet; }

}  // namespace

REGISTER_COMPONENT(MainMenuProfile);

void MainMenuProfile::ChagneWalletCoin::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_changeWalletCoin, m_changeWalletRect, m_changeCoinIcon, m_targetCoinIcon, m_changeCoinText);
}

void MainMenuProfile::ChangeIngameCoin::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_changeIngameCoin, m_getCoinObj, m_getCoinTitle, m_getCoinText, m_getRakebackObj, m_getRakebackTitle,
                  m_getRakebackText);
}

Ref<MainMenuProfile> MainMenuProfile::Instance() {
  const Ref<MasterCanvas> canvas = MasterCanvas::Instance();
  return canvas ? canvas->profile : nullptr;
}

void MainMenuProfile::Describe(Fields& fields) {
  REQUIRED_FIELDS(profileInfo, levelText, playerName, walletCoinParent, m_repeatingWallet_1, m_repeatingWallet_2,
                  buyINBox, buyinValueText);
  OPTIONAL_FIELDS(profileIcon, profileFrame, expGauge, m_nameBox, m_ShowProfileBtn, m_profileBtn, m_buyInBtn,
                  m_NoticeMsgBtn, m_receiveRakeBack, walletCurrency, currencyValue, currencySymbol, m_ticketIcons,
                  m_tournamentCoinIcon, diaIcon, m_reBuyInIcon, m_changeWalletButton, m_todayLimitObj, m_todaylimitText,
                  buyINCoinIcon, m_buyInChangeCoin, m_changeWalletCoin, m_flyingCoinAnim, _goGoldStatus,
                  _textGoldStatus, m_NoticeMsgGo, m_NoticeMsgKindGos, m_NoticeMsgCV, m_NoticeMsgText,
                  m_noticeMsgCountObj);
  // The cast picks the overload without parameters, since the name alone would not say which one
  // is meant.
  fields.Action("ChangeWalletToBuyIn", static_cast<void (MainMenuProfile::*)()>(&MainMenuProfile::ChangeWalletToBuyIn));
  fields.Action("InfoMsgOnClick", &MainMenuProfile::InfoMsgOnClick);
  fields.Action("OnClickReceivableRakeBack", &MainMenuProfile::OnClickReceivableRakeBack);
}

void MainMenuProfile::Init(int initLevel, int initExp, int symbolId, int frameid) {
  TimeManager::Instance()->ActionSafeAdd(TimeActionType::Every_Day_0Clock,
                                         {this, &MainMenuProfile::UpdateBankruptcyGrant});
  ListenToWallet();
  SetLevelValue(initLevel);
  m_expValue = initExp;
  // The gauge runs to the experience of the next level, so both values have to be set before
  // ShowExp.
  m_maxExp = GetScript<PlayerExpScript>()->GetExp(initLevel + 1);
  ShowExp();
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master->playerParts) playerName->SetText(master->playerParts->nickname);
  UpdateProfileIcon(symbolId, frameid);
  master->playerSymbolInfo->Equipped.AddOnce(this, &MainMenuProfile::UpdateProfileIcon);
  InitWalletKind();
  HideHoldemBuyIN();
  master->exchangeCoin->AddUpdateExchangeRate({this, &MainMenuProfile::UpdateCurrency});
  SetProfileWalletState(ProfileState::Profile);

  m_flyingCoinAnimList.clear();
  if (m_flyingCoinAnim) {
    for (const Ref<SceneObject>& child : m_flyingCoinAnim->Children()) {
      if (const Ref<Image> image = child->GetComponent<Image>()) m_flyingCoinAnimList.push_back(image);
    }
  }

  Rewire(m_ShowProfileBtn, {this, [] { MainMenu::Instance()->OnClickBtn_ShowProfileMainMenu(); }});
  Rewire(m_profileBtn, {this, &MainMenuProfile::OnClickShowProfile});
  Rewire(m_buyInBtn, {this, &MainMenuProfile::OnClickShowProfile});
  Rewire(m_NoticeMsgBtn, {this, &MainMenuProfile::InfoMsgOnClick});

  GameUtil::SafeActive(_goGoldStatus, false);
  master->webExecuter->AddNetworkResponse<PlayerCheckReceiveBuyinRakebackResponse>(
      {this, &MainMenuProfile::CheckReceiveRakeBack});
  SetCouponInit();
}

void MainMenuProfile::OnDestroy() {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    if (master->webExecuter) {
      master->webExecuter->RemoveNetworkResponse<PlayerCheckReceiveBuyinRakebackResponse>(
          {this, &MainMenuProfile::CheckReceiveRakeBack});
    }
    master->exchangeCoin->RemoveUpdateExchangeRate({this, &MainMenuProfile::UpdateCurrency});
    if (master->wallet) {
      for (const auto& [coin, listener] : m_walletListeners) master->wallet->RemoveWalletUpdateAction(coin, listener);
    }
  }
  CacheObjectTweener::OnDestroy();
}

// A listener of each coin, which passes the charges used at the time of the change. A second sign-in replaces them.
void MainMenuProfile::ListenToWallet() {
  Wallet& wallet = MyWallet();
  for (const auto& [coin, listener] : m_walletListeners) wallet.RemoveWalletUpdateAction(coin, listener);
  m_walletListeners.clear();
  for (const Coin& coin : wallet.MyCoinList()) {
    // Captured as a number, because the reference to the loop's coin does not outlive the loop.
    const int seq = coin.coinSeq;
    Callback<void(Decimal)> listener(this, [this, seq](Decimal value) {
      // Looked up at the time of the change; -1 stands for a coin no longer held.
      const Coin* held = MyWallet().TryGetCoin(seq);
      UpdateProfileWallet(seq, value, held ? held->chargeCount : -1);
    });
    wallet.AddWalletUpdateAction(seq, listener);
    // Kept for the later removal, and moved after the wallet has had it, since a moved-from
    // callback could no longer be relied on.
    m_walletListeners.emplace_back(seq, std::move(listener));
  }
}

void MainMenuProfile::SetLevelValue(int level) {
  m_levelValue = level;
  levelText->SetText(FormatText("Lv.{0}", level));
}

void MainMenuProfile::ShowExp() {
  // With 30 of 120 the gauge stands at 0.25. The casts keep the fraction, and a maximum of 0 or
  // less shows an empty gauge.
  if (expGauge) expGauge->SetValue(m_maxExp > 0 ? static_cast<float>(m_expValue) / static_cast<float>(m_maxExp) : 0);
}

void MainMenuProfile::UpdateProfileIcon(int id, int frame) {
  if (profileIcon) {
    // An id without an icon keeps the picture that is already there.
    if (const AssetRef<Sprite> symbol = GetScript<SymbolScript>()->GET_SYMBOL_ICON(id)) profileIcon->SetSprite(symbol);
  }
  if (profileFrame) {
    if (const AssetRef<Sprite> border = GetScript<FrameScript>()->GET_FRAME_ICON(frame))
      profileFrame->SetSprite(border);
  }
}

void MainMenuProfile::UpdateLevel(int level, int exp, Decimal newValue, Callback<> levelUpAction) {
  // A level above 0 reports a level-up: the action runs first, then newValue is added to the gold
  // and shown floating. With 0 the gold stays and just the experience changes.
  if (level > 0) {
    SetLevelValue(level);
    m_maxExp = GetScript<PlayerExpScript>()->GetExp(level + 1);
    levelUpAction();
    MyWallet().AddValue(WalletKind::Gold, newValue);
    FloatingCoin(newValue, WalletKind::Gold);
  }
  m_expValue = exp;
  ShowExp();
}

// Slides the bar out to the left and back to where it rested before it first slid.
void MainMenuProfile::ShowProfile(bool isShow) {
  // Recorded once, so a call in the middle of a slide does not take a passing position for the
  // resting one. From a rest at 40 the bar slides out to -960.
  if (!m_shownX) m_shownX = MyRT()->AnchoredPosition().x;
  TweenAnchorPosX(MyRT(), isShow ? *m_shownX : *m_shownX - 1000.0f, 0.1s, Ease::InOutCubic);
}

AssetRef<Sprite> MainMenuProfile::GetWalletCoinIcon(int houseSeq, bool isTournament) const {
  // The tournament flag wins over the house, and the diamond is answered from a field of its own
  // before the wallet is asked.
  if (isTournament) return m_tournamentCoinIcon;
  if (houseSeq == Houses::kDiamond) return diaIcon;
  return MyWallet().GetCoin(houseSeq).GetCoinIcon();
}

AssetRef<Sprite> MainMenuProfile::GetTicketIcon(int index) const {
  if (m_ticketIcons.empty()) return nullptr;
  // These two share the first icon. With 3 icons, 1001 gives min(4, 2) = 2, the last one, while 7
  // and negative numbers fall back to icon 0.
  if (index == 254 || index == 255) index = 0;
  if (index > 1000) return m_ticketIcons[std::min<size_t>(4, m_ticketIcons.size() - 1)];
  if (index < 0 || index >= std::ssize(m_ticketIcons)) return m_ticketIcons[0];
  return m_ticketIcons[index];
}

int MainMenuProfile::GetGrade(Decimal value) {
  // The higher limit is tested first, as a value that reaches it passes the lower one too.
  if (value >= Decimal(ToInt(STANDARD_AMOUNT::ONE_BILLION))) return 2;
  if (value >= Decimal(ToInt(STANDARD_AMOUNT::HUNDRED_MILLION))) return 1;
  return 0;
}

int MainMenuProfile::GetGradeValue(Decimal value) {
  // -1 stands for the gold in the wallet instead of an amount.
  return GetGrade(value == -1 ? MyWallet().GetWalletCoin(WalletKind::Gold, false) : value);
}

void MainMenuProfile::SetSlotGoldStatus(bool, bool) { GameUtil::SafeActive(_goGoldStatus, false); }

void MainMenuProfile::UpdateSlotGoldStatus(Decimal value) {
  _slotGoldStatus = value;
  if (_textGoldStatus) _textGoldStatus->SetText(Format("N0", value));
}

void MainMenuProfile::ActiveReceiveRakeBack(bool isActive) { GameUtil::SafeActive(m_receiveRakeBack, isActive); }

void MainMenuProfile::CheckReceiveRakeBack(const PlayerCheckReceiveBuyinRakebackResponse& response) {
  // A failed reply leaves the button and the stored amounts as they were.
  if (!response.IsDone()) return;
  bool wanted = false;
  Wallet& wallet = MyWallet();
  for (const RakebackInfo& entry : response.rakebackList) {
    if (!wallet.IsContainCoin(entry.houseSeq)) continue;
    wallet.GetCoin(entry.houseSeq).payback = entry.rakeback;
    // One positive amount is enough: 0, 5, 0 gives true, and the later 0 does not take it back.
    wanted = wanted || entry.rakeback > 0;
  }
  if (m_receiveRakeBack) m_receiveRakeBack->SetInteractable(wanted);
  ActiveReceiveRakeBack(wanted);
}

void MainMenuProfile::OnClickReceivableRakeBack() {
  OnClickShowProfile();
  // The button goes once the profile is opened; the next reply with an amount brings it back.
  ActiveReceiveRakeBack(false);
}

void MainMenuProfile::OnClickShowProfile() { MainMenu::Instance()->OnClickBtn_ShowProfile("", m_profileWalletState); }

}  // namespace quellin
