#include <algorithm>
#include <utility>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "lobby/profile/main_menu_profile.h"
#include "wallet/client_coin_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

Wallet& MyWallet() { return *GameMaster::Instance()->wallet; }
bool InTournament() { return GameData::Instance()->PlayTournament(); }

}  // namespace

void MainMenuProfile::SetProfileWalletState(ProfileState state) {
  if (state == m_profileWalletState && m_isChangeComplete) return;
  m_profileWalletState = state;
  ChangeWalletToBuyIn(m_profileWalletState);
}

void MainMenuProfile::ChangeWalletToBuyIn() {
  // The wallet that a change of it shows for a moment over the buy-in box: the switch brings the box back at once, as
  // it does from the wallet's row, where the click changed what was stored and nothing that showed.
  if (m_coTempChange.IsRunning()) return StopTempChange();
  m_profileWalletState = m_profileWalletState == ProfileState::BuyIn ? ProfileState::Profile : ProfileState::BuyIn;
  ChangeWalletToBuyIn(m_profileWalletState);
}

// The box in front is the last sibling; the other goes first, behind it.
void MainMenuProfile::ChangeWalletToBuyIn(ProfileState changeState) {
  if (m_coTempChange.IsRunning()) return;
  m_isChangeComplete = false;
  const bool profile = changeState == ProfileState::Profile;
  (profile ? buyINBox : profileInfo)->SetAsFirstSibling();
  UpdateCurrency();
  profileInfo->SetActive(profile);
  m_isChangeComplete = true;
}

void MainMenuProfile::ShowProfileInfo(bool shown) {
  m_isChangeComplete = false;
  (shown ? buyINBox : profileInfo)->SetAsFirstSibling();
  profileInfo->SetActive(shown);
  m_isChangeComplete = true;
}

Routine MainMenuProfile::CoTempChangeBuyInToWallet() {
  if (m_profileWalletState == ProfileState::Profile) co_return;
  ShowProfileInfo(true);
  co_await RealDelay(1.5s);
  m_coTempChange = {};
  // The state may have changed meanwhile, when the player left the table: the view follows what is stored.
  ChangeWalletToBuyIn(m_profileWalletState);
}

void MainMenuProfile::StopTempChange() {
  if (!m_coTempChange.IsRunning()) return;
  m_coTempChange.Stop();
  m_coTempChange = {};
  ChangeWalletToBuyIn(m_profileWalletState);
}

void MainMenuProfile::OpenBuyInBox(bool isCash) {
  // A box that was hidden reads the chips of the last table, or none: its first amount has nothing to follow.
  if (!buyINBox->IsActive()) m_isBuyInStale = true;
  buyINBox->SetActive(true);
  GameUtil::SafeActive(m_changeWalletButton, true);
  GameUtil::SafeActive(m_todayLimitObj, Config::BRINDLE_BUILD() && isCash);
  SetProfileWalletState(ProfileState::BuyIn);
  GameUtil::SafeActive(m_reBuyInIcon, isCash);
}

void MainMenuProfile::InitHoldemBuyIN(Decimal buyIN, bool isFirst) {
  if (buyIN == m_buyINvalue && !isFirst) return;
  if (isFirst) m_buyINvalue = 0;
  // The servers pay the sub coin back out of the chips: of its old part, no more than the chips left is still theirs.
  if (isFirst) {
    m_buyINfromSubCoin = Decimal();
  } else if (m_buyINfromSubCoin) {
    m_buyINfromSubCoin = std::min(*m_buyINfromSubCoin, m_buyINvalue);
  }
  OpenBuyInBox(true);
  const Decimal change = m_buyINvalue - buyIN;
  if (isFirst) {
    PayBuyIn(houseKind, change, true);
  } else if (GameData::Instance()->isKeptRoomAsked) {
    Start(PayTopUpOnceTheTableIsKnown(change, m_figuresAtStack));
  } else {
    PayTopUp(houseKind, change, m_figuresAtStack);
  }
  UpdateBuyINvalue(buyIN);
  SetLimitText();
}

// From the coin at the table. By kind, every club and blockchain coin would be taken from coin 101. The sub coin pays
// first, as the servers take it, except at a friends' table, which is bought into with the coin alone, and for the
// seat at a club's level, which its buy-in shows bought with the coin alone.
void MainMenuProfile::PayBuyIn(int kind, Decimal change, bool isSitDown) {
  const auto subCoin = [kind] {
    const Coin* sub = MyWallet().GetSubCoin(kind);
    return sub ? sub->value : Decimal();
  };
  const GameData& join = *GameData::Instance();
  const auto rule = join.BetRuleScript.GET(join.JoinRoomBetRuleID);
  const bool isClubSeat = isSitDown && rule && rule->type == ToInt(WalletKind::Club);
  const Decimal before = subCoin();
  MyWallet().AddValue(kind, change, !join.IsFriendRoom && !isClubSeat);
  if (const Decimal paid = before - subCoin(); paid > 0) m_buyINfromSubCoin = m_buyINfromSubCoin.value_or(0) + paid;
}

// The servers top a seat up between hands, paying for it then, and the table tells the new stack later: figures that
// they have told the wallet since the stack was last shown may already have the top-up taken off.
void MainMenuProfile::PayTopUp(int kind, Decimal change, int figuresAtStack) {
  if (!GameMaster::Instance()->AskWalletAgainIfToldSince(kind, figuresAtStack)) return PayBuyIn(kind, change, false);
  m_buyINfromSubCoin.reset();
}

// At a seat given back at another table than the one asked for, whether it is a friends' table, and the coin that pays,
// are that table's, which the servers may still be telling. A table left meanwhile settles its own wallet.
Task<> MainMenuProfile::PayTopUpOnceTheTableIsKnown(Decimal change, int figuresAtStack) {
  const std::string table = GameData::Instance()->JoinGameChannel;
  const int seat = m_seatsLeft, kind = houseKind;
  co_await Until([] { return !GameData::Instance()->isKeptRoomAsked; });
  if (m_seatsLeft != seat || GameData::Instance()->JoinGameChannel != table) co_return;
  // The word turned the bar to the seat's own coin, whose figures were not the ones kept with the stack: what it paid
  // is the servers' to tell.
  if (houseKind != kind) {
    m_buyINfromSubCoin.reset();
    GameMaster::Instance()->Send_PlayerUpdateWallet();
    co_return;
  }
  PayTopUp(kind, change, figuresAtStack);
}

void MainMenuProfile::ShowKeptHoldemSeat(Decimal chips) {
  m_buyINfromSubCoin.reset();
  OpenBuyInBox(true);
  UpdateBuyINvalue(chips);
  SetLimitText();
}

void MainMenuProfile::InitTournamentBuyIN(Decimal buyIN) {
  OpenBuyInBox(false);
  UpdateBuyINvalue(buyIN);
}

void MainMenuProfile::HideHoldemBuyIN() {
  ++m_seatsLeft;
  m_buyINvalue = 0;
  m_buyINfromSubCoin = Decimal();
  buyINBox->SetActive(false);
  GameUtil::SafeActive(m_changeWalletButton, false);
  SetProfileWalletState(ProfileState::Profile);
}

void MainMenuProfile::UpdateBuyINvalue(Decimal value) {
  buyinValueText->SetActive(true);
  if (buyINCoinIcon) {
    buyINCoinIcon->SetActive(true);
    buyINCoinIcon->SetSprite(GetWalletCoinIcon(houseKind, InTournament()));
  }
  m_buyINvalue = value;
  m_figuresAtStack = MyWallet().FiguresTold(houseKind);
  if (std::exchange(m_isBuyInStale, false)) {
    WriteBuyIn();
    if (m_profileWalletState == ProfileState::BuyIn) UpdateCurrency();
  } else {
    Start(WriteBuyInLater());
  }
  SetLimitText();
}

Routine MainMenuProfile::WriteBuyInLater() {
  co_await Delay(setBuyInDelay);
  WriteBuyIn();
  // The chips' worth beside the box follows their amount, as the wallet row's follows its balance.
  if (m_profileWalletState == ProfileState::BuyIn) UpdateCurrency();
  SetLimitText();
}

void MainMenuProfile::WriteBuyIn() {
  buyinValueText->SetText(m_isBBState ? ClientCoinManager::ConvertCoinToBBString(m_buyINvalue / m_currentBBValue)
                                      : ClientCoinManager::ConvertCoinToString(m_buyINvalue, InTournament()));
}

void MainMenuProfile::UpdateBBState(bool isShowBB) {
  m_isBBState = isShowBB;
  WriteBuyIn();
}

void MainMenuProfile::SetLimitText() {
  if (!Config::BRINDLE_BUILD() || !m_todaylimitText) return;
  const Decimal used = GameMaster::Instance()->playerGoldStatusInfo->currentLimitCoin();
  const std::string sign = used == 0 ? "" : used > 0 ? "-" : "+";
  m_todaylimitText->SetText(FormatText(Lang::GET_UI("POKER_LIMIT_BUYIN"), sign,
                                       ClientCoinManager::ConvertCoinToString(used < 0 ? -used : used)));
}

void MainMenuProfile::SlideShowBuyIN(Decimal getvalue, Decimal getPayback) {
  if (getvalue == 0 && getPayback == 0) return;
  StopTempChange();
  SetProfileWalletState(ProfileState::BuyIn);
  Start(ShowWinnings(getvalue, getPayback));
}

Routine MainMenuProfile::ShowWinnings(Decimal coins, Decimal rakeback) {
  // stays valid: a part of this bar, whose routines stop with it
  const ChangeIngameCoin& display = m_buyInChangeCoin;
  if (display.m_changeIngameCoin) FadeTo(display.m_changeIngameCoin, 1, 0.25s);
  for (const Ref<Text>& text :
       {display.m_getCoinText, display.m_getRakebackText, display.m_getCoinTitle, display.m_getRakebackTitle}) {
    if (!text) continue;
    text->Object()->SetLocalScale(Vec3(1.1f));
    ScaleTo(text, 1.0f, 0.1s);
    FadeTo(text, 1, 0.1s);
  }
  GameUtil::SafeActive(display.m_getCoinObj, coins > 0);
  if (display.m_getCoinText) display.m_getCoinText->SetText("+" + ClientCoinManager::ConvertCoinToString(coins));
  GameUtil::SafeActive(display.m_getRakebackObj, rakeback > 0);
  if (display.m_getRakebackText) {
    display.m_getRakebackText->SetText("+" + ClientCoinManager::ConvertCoinToString(rakeback));
  }
  co_await RealDelay(1.9s);
  for (const Ref<Text>& text :
       {display.m_getCoinText, display.m_getRakebackText, display.m_getCoinTitle, display.m_getRakebackTitle}) {
    if (text) FadeTo(text, 0, 0.15s);
  }
  co_await RealDelay(0.6667s);
  GameUtil::SafeActive(display.m_getCoinObj, false);
  GameUtil::SafeActive(display.m_getRakebackObj, false);
}

Routine MainMenuProfile::CoCountEffectValue(Decimal addValue) {
  Decimal shown = m_buyINvalue - addValue;
  const Decimal target = shown + addValue;
  const Decimal step = addValue / 100;
  while (shown < target) {
    buyinValueText->SetText(ClientCoinManager::ConvertCoinToString(shown));
    shown += step;
    co_await NextFrame();
  }
  buyinValueText->SetText(ClientCoinManager::ConvertCoinToString(target));
}

}  // namespace quellin
