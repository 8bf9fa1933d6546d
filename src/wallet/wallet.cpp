/*
 * Keeps the player's balances in one list of coins, which `Init` fills at sign-in from the coin
 * table and then from the server's own figures. Later changes come by two paths: a balance told by
 * a server through `UpdateValue`, and an amount reckoned here through `AddValue`. Both end in
 * `Write`, which refuses a negative balance, stores the rest and tells the coin's listeners. Each
 * path keeps its own counts, so that others can see whether a balance has moved since they asked.
 * `Init` has to run first, because `AddCoin` takes only coins that it has enabled.
 */
#include "wallet/wallet.h"

#include "core/config.h"
#include "core/debug.h"
#include "engine/base/strings.h"
#include "net/http/routes/player.h"
#include "net/http/routes/tournament.h"
#include "net/http/web_executer.h"
#include "profile/player_host.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

// Null when the table is not there or has no such row; a coin built from that stays blank, with
// `coinSeq` 0.
const CoinMultipleScriptData* RowOf(int houseSeq) {
  const auto* table = GetScript<CoinMultipleScript>();
  return table ? table->Find(houseSeq) : nullptr;
}

void LogRefused(Decimal balance) { Debug::LogError("Unable Value {} Don't Update Wallet", balance); }

}  // namespace

Coin::Coin(const CoinMultipleScriptData* row) : data(row) {
  if (!row) return;
  coinName = ToUpper(row->coin);
  coinSeq = row->houseSeq;
  subCoinSeq = row->subCoin;
  isCoin = !Contains(row->blockchain, "Point");
}

Coin::Coin(const PlayerWalletInfo& info)
    : data(RowOf(info.houseSeq)),
      coinName(ToUpper(info.houseName)),
      coinSeq(info.houseSeq),
      subCoinSeq(info.subCoinSeq),
      isCoin(false) {
  Set(info);
}

// The name, the sub coin and `isCoin` stay as they were, so a coin made from the table keeps what
// its row gave it.
void Coin::Set(const PlayerWalletInfo& info) {
  value = info.point;
  payback = info.payback;
  chargeCount = info.chargeCount;
}

// Unlike the coin table's icon, the wallet's shows only the house coin as gold in the Apple edition.
AssetRef<Sprite> Coin::GetCoinIcon() const {
  if (!data) return nullptr;
  return coinSeq == Houses::kDefault ? data->Icon() : data->BlockchainIcon();
}

void Wallet::Init(std::span<const PlayerWalletInfo> walletInfo, int64_t initSeed, int initSeedCount, int initDia) {
  houseWalletList.assign(walletInfo.begin(), walletInfo.end());
  enableCoinList.clear();
  m_myCoinList.clear();
  isMaxChargeCountView = false;
  for (const CoinMultipleScriptData* row : GetScript<CoinMultipleScript>()->GET_LIST()) {
    // Each row enables its coin, but only an active one is held from the start, at 0. The others
    // join the list when a balance for them turns up.
    enableCoinList[row->houseSeq] = row;
    if (row->active) AddCoin(Coin(row), 0);
  }
  for (const PlayerWalletInfo& info : houseWalletList) {
    // A coin already held keeps its place in the list and only takes the new figures; if a house
    // comes twice, the later entry wins.
    if (Coin* held = Find(info.houseSeq)) {
      held->Set(info);
    } else {
      AddCoin(Coin(info), info.point);
    }
    ++m_figuresTold[info.houseSeq];
    ++m_allFiguresTold;
    Notify(info.houseSeq, info.point);
  }
  m_seed = initSeed;
  m_seedGiveCount = initSeedCount;
  // The diamonds come as a figure of their own, which replaces any point that the loop above has
  // set.
  if (Coin* diamonds = Find(Houses::kDiamond)) diamonds->value = initDia;

  const Ref<WebExecuter> web = PlayerWeb();
  web->AddNetworkResponse<GiveSeedResponse>({this, &Wallet::OnGiveSeed});
  web->AddNetworkResponse<PlayerChargeGoldResponse>({this, &Wallet::OnChargeGold});
  web->AddNetworkResponse<WatchADData::WatchADRewardResponse>({this, &Wallet::OnWatchAd});
}

// Null when the edition does not list the coin. Growing a deque at its end leaves references to
// its elements valid, so coins handed out earlier stay good until `Init` clears the list.
Coin* Wallet::AddCoin(Coin coin, Decimal value) {
  if (!IsEnableCoin(coin.coinSeq)) return nullptr;
  Debug::Log("NewCoin: seq:{}, value:{}", coin.coinSeq, value);
  coin.value = value;
  return &m_myCoinList.emplace_back(std::move(coin));
}

std::vector<const Coin*> Wallet::GetSlideCoins() const {
  std::vector<const Coin*> coins;
  for (const Coin& coin : m_myCoinList) {
    if (coin.data->walletSlide) coins.push_back(&coin);
  }
  return coins;
}

bool Wallet::IsContainCoin(int coinSeq) const {
  const Coin* coin = TryGetCoin(coinSeq);
  return coin && coin->data->kor == Config::BRINDLE_BUILD();
}

Coin& Wallet::GetCoin(int coinSeq) {
  if (Coin* held = Find(coinSeq)) return *held;
  const Coin fresh(RowOf(coinSeq));
  Coin* added = AddCoin(fresh, 0);
  // The assignment belongs to the last branch alone: `m_unlistedCoin` is overwritten only when the
  // coin could not be added.
  return added ? *added : m_unlistedCoin = fresh;
}

const Coin* Wallet::TryGetCoin(int coinSeq) const {
  const auto found = std::ranges::find(m_myCoinList, coinSeq, &Coin::coinSeq);
  return found == m_myCoinList.end() ? nullptr : &*found;
}

const Coin* Wallet::GetSubCoin(int coinSeq) const {
  const Coin* coin = TryGetCoin(coinSeq);
  return coin && coin->subCoinSeq != 0 ? TryGetCoin(coin->subCoinSeq) : nullptr;
}

// Creates nothing: a coin that is not held counts as 0. With 500 in the coin and 200 in its sub
// coin, the answer is 700 with `withSubCoin` and 500 without.
Decimal Wallet::GetWalletCoin(int coinSeq, bool withSubCoin) const {
  const Coin* coin = TryGetCoin(coinSeq);
  if (!coin) return 0;
  const Coin* sub = withSubCoin ? GetSubCoin(coinSeq) : nullptr;
  return sub ? coin->value + sub->value : coin->value;
}

void Wallet::UpdateValue(int coinSeq, Decimal value) {
  if (value >= 0) {
    // Counted before the write, so that listeners, which `Write` calls, already see the new count.
    // A negative figure is not counted, because `Write` will refuse it.
    ++m_figuresTold[coinSeq];
    ++m_allFiguresTold;
  }
  Write(coinSeq, value);
}

int Wallet::FiguresTold(int coinSeq) const {
  if (coinSeq == 0) return m_allFiguresTold;
  const auto of = [this](int seq) {
    const auto told = m_figuresTold.find(seq);
    return told == m_figuresTold.end() ? 0 : told->second;
  };
  const Coin* coin = TryGetCoin(coinSeq);
  // With 3 figures told for the coin and 2 for its sub coin, this gives 5. The sub coin is known
  // only through a held coin; otherwise the coin's own count stands alone.
  return of(coinSeq) + (coin && coin->subCoinSeq != 0 ? of(coin->subCoinSeq) : 0);
}

void Wallet::Write(int coinSeq, Decimal value) {
  if (value < 0) return LogRefused(value);
  if (Coin* held = Find(coinSeq)) {
    held->value = value;
    Debug::Log("SetCoin: seq:{}, value:{}", coinSeq, value);
  } else {
    // `AddCoin` keeps nothing for an unlisted coin, yet its listeners are still told the value
    // below.
    AddCoin(Coin(RowOf(coinSeq)), value);
  }
  Notify(coinSeq, value);
}

void Wallet::AddValue(int coinSeq, Decimal addValue, bool useSubCoin) {
  Debug::Log("Wallet.AddValue: coinSeq:{}, addValue:{}, useSubCoin:{}", coinSeq, addValue, useSubCoin);
  const Decimal balance = GetCoin(coinSeq).value;
  // Only a cost looks for the sub coin; a gain takes the simple path below.
  const Coin* sub = useSubCoin && addValue < 0 ? GetSubCoin(coinSeq) : nullptr;
  if (!sub) {
    if (balance + addValue >= 0) ++m_amountsAdded[coinSeq];
    return Write(coinSeq, balance + addValue);
  }

  const int subSeq = sub->coinSeq;
  // With 30 in the sub coin and a cost of 50, this is -20, the part that the coin has to pay: 100
  // there becomes 80. With only 10 there, the sum would be -10, and neither balance is touched.
  const Decimal subLeft = sub->value + addValue;
  if (subLeft >= 0) {
    ++m_amountsAdded[subSeq];
    return Write(subSeq, subLeft);
  }
  if (balance + subLeft < 0) return LogRefused(balance + subLeft);
  // Both counts go up before the first write, since its listeners may look at either. An empty sub
  // coin takes this path too and is written as 0 again.
  ++m_amountsAdded[subSeq];
  ++m_amountsAdded[coinSeq];
  Write(subSeq, 0);
  Write(coinSeq, balance + subLeft);
}

void Wallet::Notify(int coinSeq, Decimal value) {
  const auto chain = UpdateCoinAction.find(coinSeq);
  if (chain == UpdateCoinAction.end()) return Debug::LogWarning("Not exist coin action to coinSeq:{}", coinSeq);
  chain->second(value);
}

void Wallet::RemoveWalletUpdateAction(int coinSeq, const Listener& listener) {
  if (const auto chain = UpdateCoinAction.find(coinSeq); chain != UpdateCoinAction.end())
    chain->second.Remove(listener);
}

void Wallet::RemoveWalletUpdateAction(int coinSeq) { UpdateCoinAction.erase(coinSeq); }

int Wallet::ConvertWalletKind(WalletKind kind) {
  // The other kinds have the number of their house as their value.
  return kind == WalletKind::Club || kind == WalletKind::Blockchain ? Houses::kDefault : ToInt(kind);
}

PlayerWalletInfo Wallet::ConvertToPlayerWalletInfo(const Coin& coin) {
  return {.houseName = coin.coinName,
          .houseSeq = coin.coinSeq,
          .subCoinSeq = coin.subCoinSeq,
          .point = coin.value,
          .payback = coin.payback,
          .chargeCount = coin.chargeCount};
}

void Wallet::OnGiveSeed(const GiveSeedResponse& response) {
  m_seedGiveCount = response.giveCount;
  m_seed = response.lastSeed;
}

void Wallet::OnChargeGold(const PlayerChargeGoldResponse& response) {
  if (response.IsDone()) {
    // The response carries the new balance, not the amount gained, so it replaces the old one.
    UpdateValue(Houses::kGold, response.gold);
    return SetChargeCount(Houses::kGold, response.count);
  }
  // The notice about too many charges is shown once, until `Init` clears the flag. Other errors
  // never reach the exchange and are shown each time.
  if (response.error == response.ERROR_OVER_CHARGE_COUNT && std::exchange(isMaxChargeCountView, true)) return;
  PopupManager::Instance()->ShowPopupError(PlayerChargeGold::GetRoute(), response.error);
}

void Wallet::OnWatchAd(const WatchADData::WatchADRewardResponse& response) {
  // Here the response carries an amount, which is added to the balance.
  if (response.IsDone()) AddValue(Houses::kGold, response.r_s);
}

}  // namespace quellin
