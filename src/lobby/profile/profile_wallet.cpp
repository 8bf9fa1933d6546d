#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/csv/script_data_loader.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/socket/socket_handlers.h"
#include "ui/overlays/wait_overlay.h"
#include "wallet/client_coin_manager.h"
#include "wallet/exchange_rate_for_coin.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/views/coin_widgets.h"
#include "wallet/wallet.h"
#include "world/background.h"

namespace quellin {
namespace {

Wallet& MyWallet() { return *GameMaster::Instance()->wallet; }

std::vector<int> SlideCoins() {
  std::vector<int> coins;
  for (const Coin* coin : MyWallet().GetSlideCoins()) coins.push_back(coin->coinSeq);
  return coins;
}

}  // namespace

int MainMenuProfile::ConvertWalletKind(WalletKind kind) const {
  if (kind == WalletKind::None) kind = walletKind;
  if (kind == WalletKind::Club || kind == WalletKind::Blockchain) return houseKind;
  return ToInt(kind);
}

std::pair<const CoinMultipleScriptData*, bool> MainMenuProfile::IsNotBlockchain(int houseSeq) {
  const CoinMultipleScriptData* row = GetScript<CoinMultipleScript>()->Find(houseSeq);
  return {row, !row || row->houseSeq < Houses::kDefault};
}

void MainMenuProfile::InitWalletKind() {
  if (MyWallet().MyCoinList().empty()) return;
  const ClientCoinManager::CoinData* coin = ClientCoinManager::Instance()->GetDefaultCoin();
  if (coin && coin->script) ChangeWalletKind(WalletKind::None, coin->script->houseSeq, true);
  if (!m_slideTween.IsAlive()) StartSlideWallet();
}

bool MainMenuProfile::ChangeWalletKind(WalletKind kind, int houseSeq, bool isConnectSocket) {
  // A call without a house names a kind. The coin is tested before anything changes, so that a refused switch leaves
  // the selection as it was.
  if (houseSeq == 0) houseSeq = ConvertWalletKind(kind);
  if (!MyWallet().TryGetCoin(houseSeq)) return false;
  houseKind = houseSeq;
  GameMaster::Instance()->playerGoldStatusInfo->ChangeWalletLimit(houseKind);
  if (!IsNotBlockchain(houseSeq).second) {
    walletKind = WalletKind::Blockchain;
  } else {
    walletKind = houseSeq < 3 ? WalletKind(houseSeq) : WalletKind::Club;
  }
  StopChangeText();
  if (isConnectSocket && revertWalletKind == WalletKind::None) {
    UIGameWaitPacket::StartWaitPakcet();
    if (const auto rooms = GameMaster::Instance()->RoomSocketHandler()) rooms->Disconnect();
    CallLater(this, "IndoorRoomSocketConnect", 1s, [this] { IndoorRoomSocketConnect(); });
  }
  return true;
}

void MainMenuProfile::IndoorRoomSocketConnect() {
  // The list of watched tables, opened meanwhile, holds the socket on the spectators' server: moved to the room server,
  // it would send its request there.
  using State = RoomSocketHandler::SocketState;
  const auto rooms = GameMaster::Instance()->RoomSocketHandler();
  const State state = rooms ? rooms->CurrentSocketState() : State::None;
  const bool watching = rooms && rooms->SocketType() == RoomSocketHandler::SOCKET_TYPE::RELAY &&
                        (state == State::Connent || state == State::Ready || rooms->IsConnect());
  if (rooms && !watching) rooms->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  UIGameWaitPacket::EndWaitPacket();
}

void MainMenuProfile::FakeChangeWalletKind(WalletKind kind) {
  m_houseBeforeFake = houseKind;
  ChangeWalletKind(kind, 0, true);
  revertWalletKind = walletKind;
}

void MainMenuProfile::RevertWalletKind() {
  if (revertWalletKind == WalletKind::None) return;
  // Still pending during the call, so the room socket is left alone.
  ChangeWalletKind(WalletKind::None, m_houseBeforeFake, true);
  revertWalletKind = WalletKind::None;
}

void MainMenuProfile::FakeChangeHouseKind(int houseSeq) {
  ChangeWalletKind(WalletKind::None, houseSeq, true);
  revertHouseKind = Houses::kGold;
}

void MainMenuProfile::RevertHouseKind(bool isConnectSocket) {
  if (revertHouseKind == 0) return;
  ChangeWalletKind(WalletKind::None, revertHouseKind, isConnectSocket);
  revertHouseKind = 0;
}

void MainMenuProfile::ShowCoin(WalletCoin& widget, int houseSeq) {
  const Coin* coin = MyWallet().TryGetCoin(houseSeq);
  widget.SetActive(true);
  widget.PlayerCoin(houseSeq, GetWalletCoinIcon(houseSeq), coin ? coin->value : Decimal(), WalletCoin::kNoKxp);
}

void MainMenuProfile::PutWorthAt(float y) const {
  if (const Ref<RectTransform> rect = currencyValueRect()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void MainMenuProfile::ShowFirstCoins(const std::vector<int>& coins) {
  m_repeatingWallet_1->Rectangle()->SetAnchoredPosition({0, 0});
  const float h = m_repeatingWallet_1->Rectangle()->Size().y;
  m_repeatingWallet_2->Rectangle()->SetAnchoredPosition({0, -h});
  PutWorthAt(0);
  m_repeatingWallet_1->SetActive(!coins.empty());
  m_repeatingWallet_2->SetActive(coins.size() > 1);
  if (!coins.empty()) ShowCoin(*m_repeatingWallet_1, coins[0]);
  if (coins.size() > 1) ShowCoin(*m_repeatingWallet_2, coins[1]);
  repeatingWalletCoin = coins.empty() ? houseKind : coins[0];
  UpdateCurrency();
}

void MainMenuProfile::StopSlide() {
  if (!m_slideTween.IsAlive()) return;
  m_slideTween.Kill();
  ShowFirstCoins(SlideCoins());
}

// Two widgets take turns: one leaves upward as the other rises from below, every 2.5 s. With one coin it stands
// still, and with none the row is empty. The first coin stands for a whole turn before the first slide: the row starts
// afresh wherever the player comes back from a table, and would otherwise take the coin just played with away at once.
void MainMenuProfile::StartSlideWallet() {
  m_slideTween.Kill();
  const std::vector<int> coins = SlideCoins();
  ShowFirstCoins(coins);
  if (coins.size() < 2) return;

  // Each step advances before it shows, so the pair starts one behind the first two coins: the first slide then takes
  // out the coin that is on show and brings in the second with its own worth.
  struct Turn {
    size_t currentCoin, nextCoin;
  };
  auto turn = std::make_shared<Turn>(Turn{coins.size() - 1, 0});
  const float h = m_repeatingWallet_1->Rectangle()->Size().y;
  const auto advance = [this, coins, turn](bool firstLeaves) {
    turn->currentCoin = (turn->currentCoin + 1) % coins.size();
    turn->nextCoin = (turn->nextCoin + 1) % coins.size();
    WalletCoin& leaving = firstLeaves ? *m_repeatingWallet_1 : *m_repeatingWallet_2;
    WalletCoin& arriving = firstLeaves ? *m_repeatingWallet_2 : *m_repeatingWallet_1;
    ShowCoin(leaving, coins[turn->currentCoin]);
    ShowCoin(arriving, coins[turn->nextCoin]);
    repeatingWalletCoin = coins[turn->nextCoin];
    UpdateCurrency();
  };
  Tween sequence = Sequence(this).SetId(std::string(MAIN_MENU_EXCLUDE_KEY)).SetLoops(kEndless);
  sequence.AppendCallback(this, [this, advance, h] {
    advance(true);
    m_repeatingWallet_1->Rectangle()->SetAnchoredPosition({0, 0});
    m_repeatingWallet_2->Rectangle()->SetAnchoredPosition({0, -h});
    PutWorthAt(-h);
  });
  sequence.Append(SlideYTo(m_repeatingWallet_1, h, 0.5s).SetEase(Ease::InOutQuad));
  sequence.Join(SlideYTo(m_repeatingWallet_2, 0, 0.5s).SetEase(Ease::InOutQuad));
  if (currencyValueRect()) sequence.Join(SlideYTo(currencyValueRect(), 0, 0.5s).SetEase(Ease::InOutQuad));
  sequence.AppendInterval(2s);
  sequence.AppendCallback(this, [this, advance, h] {
    advance(false);
    m_repeatingWallet_2->Rectangle()->SetAnchoredPosition({0, 0});
    m_repeatingWallet_1->Rectangle()->SetAnchoredPosition({0, -h});
    PutWorthAt(-h);
  });
  sequence.Append(SlideYTo(m_repeatingWallet_2, h, 0.5s).SetEase(Ease::InOutQuad));
  sequence.Join(SlideYTo(m_repeatingWallet_1, 0, 0.5s).SetEase(Ease::InOutQuad));
  if (currencyValueRect()) sequence.Join(SlideYTo(currencyValueRect(), 0, 0.5s).SetEase(Ease::InOutQuad));
  sequence.AppendInterval(2s);
  sequence.OnKill(this, [this, coins] { ShowFirstCoins(coins); });
  m_slideTween = sequence.SetDelay(kFirstCoinStands);
}

void MainMenuProfile::UpdateProfileWallet(int houseSeq, Decimal value, int count) {
  m_repeatingWallet_1->UpdateCoin(houseSeq, value);
  m_repeatingWallet_2->UpdateCoin(houseSeq, value);
  // The value beside the coin on show is worth its new balance now, not at the next turn of the row.
  if (houseSeq == repeatingWalletCoin) UpdateCurrency();
  if (houseSeq == Houses::kGold && count != -1) chargeCount = MAX_CHARGE_COUNT - count;
  Debug::Log("houseSeq : {} value : {}", houseSeq, value);
  SetLimitText();
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master->background && !master->background->IsInGame()) GameMaster::CheckNoChips();
}

void MainMenuProfile::UpdateCurrency() {
  ExchangeRateForCoin& rates = *GameMaster::Instance()->exchangeCoin;
  Decimal amount;
  int coin = repeatingWalletCoin;
  if (m_profileWalletState == ProfileState::Profile) {
    amount = MyWallet().GetWalletCoin(coin, false);
    GameUtil::SafeActive(walletCurrency, rates.IsEnableExchangeRate());
  } else if (m_profileWalletState == ProfileState::BuyIn) {
    // The chips at the table are in the selected coin, whatever the wallet row shows.
    amount = m_buyINvalue;
    coin = houseKind;
    if (walletCurrency) {
      walletCurrency->SetActive(rates.IsEnableExchangeRate() && !GameData::Instance()->PlayTournament());
    }
  }
  if (currencyValue) currencyValue->SetText(rates.GetCurrencyValue(coin, amount, 5));
  if (currencySymbol) currencySymbol->SetText(rates.SelectCurrencySymbol());
  // The row places its texts for their new widths at once, rather than as the frame is drawn, where it would also put
  // the value back on its middle: the value keeps the height that the slide gives it.
  if (const Ref<RectTransform> rect = currencyValueRect();
      rect && walletCurrency && walletCurrency->IsActiveInHierarchy()) {
    const float y = rect->AnchoredPosition().y;
    Layout::RebuildNow(walletCurrency);
    PutWorthAt(y);
  }
}

void MainMenuProfile::UpdateWalletActive(bool isActive) {
  if (m_nameBox) m_nameBox->SetHeight(NAME_BOX_HEIGHT[isActive ? 0 : 1]);
  walletCoinParent->SetActive(isActive);
}

}  // namespace quellin
