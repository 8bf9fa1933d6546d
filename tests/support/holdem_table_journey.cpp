/*
 * Takes a player from home to a seat at a nine-seat hold'em table and away again, and compares the
 * wallet with the servers' ledger. The table is prepared directly on the server before the client
 * buys in, so the bots and a stacked deck are there when the player sits down. SitDown also sets
 * `m_account`, which the ledger checks read; a test that begins with SitDownFromHome has to set it
 * first.
 */
#include "tests/support/holdem_table_journey.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"

namespace quellin {

practice::HoldemTable& HoldemTableJourney::SitDown(std::string deck) {
  m_account = ArriveHome();
  return SitDownFromHome(std::move(deck));
}

practice::HoldemTable& EmptyNineSeatTableOf(practice::Servers& servers, const SceneObject& entry) {
  const int rule = entry.GetComponentInParent<HoldemMatchRoomItem>()->RoomInfo().betData.id;
  for (const practice::Room& room : servers.Get<practice::Rooms>().All()) {
    if (room.game != GAMETYPE::TEXASHOLDEM || room.rule != rule || room.seats.size() != 9) continue;
    practice::HoldemTable* table = servers.Get<practice::HoldemTables>().TableOf(room.name);
    // A matching room without a table ends the search, and the call throws as if no room had
    // matched.
    if (!table) break;
    // Comes before the seats are emptied, so that bots do not come and go on their own while the
    // test fills them.
    table->SetBotsComeAndGo(false);
    for (int seat = 0; seat < 9; ++seat) table->RemoveBot(seat);
    return *table;
  }
  throw std::runtime_error("no nine-seat room for that rule");
}

HoldemTableJourney::ListedTable HoldemTableJourney::EmptyTableOfTheList() {
  Click("Games/Holdem");
  const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
  RunFor(1s);
  return {entry, EmptyNineSeatTableOf(Servers(), *entry)};
}

practice::HoldemTable& HoldemTableJourney::SitDownFromHome(std::string deck) {
  const auto [entry, table] = EmptyTableOfTheList();
  // Fills seats 0 to 6 and leaves 7 and 8 free.
  for (int seat = 0; seat < kServerSeat; ++seat) table.SeatBot(seat, 200);
  if (!deck.empty()) table.StackDeck(std::move(deck));
  BuyInAtTheMost(entry);
  return table;
}

void HoldemTableJourney::BuyInAtTheMost(const Ref<SceneObject>& entry) { BuyIn(entry, "99999"); }  // the table's most

void HoldemTableJourney::BuyInAsOffered(const Ref<SceneObject>& entry) { BuyIn(entry, {}); }

// An empty amount keeps the box's own.
void HoldemTableJourney::BuyIn(const Ref<SceneObject>& entry, std::string_view amount) {
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  if (!amount.empty()) Fill("buy_in(Clone)/Amount", amount);
  Click(Words("Sit down"));
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));  // the edition's own room
  // A table may exist before the player has a place at it; until then the index is negative.
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
}

void HoldemTableJourney::ExpectTheWalletAsTheLedger(std::optional<int> coin) {
  // The kind is settled once, before the wait, while both balances are read anew at each test of
  // the condition.
  const int kind = coin.value_or(Master()->GetWalletKind());
  WaitUntil(
      "the wallet to follow the ledger",
      [&] { return Master()->GetWalletCoin(kind) == Servers().ledger.Balance(m_account.id, kind); }, 30s);
}

long HoldemTableJourney::Booked(std::string_view reason) {
  // Counts entries whose reason is exactly this one, not those that merely contain it.
  return std::ranges::count_if(Servers().ledger.History(m_account.id),
                               [&](const practice::Ledger::Entry& entry) { return entry.reason == reason; });
}

std::string HoldemTableJourney::BustDeck(const std::vector<int>& bots, int aces) {
  const std::vector<std::string> junk = {"8c3d", "9c4d", "Tc5d", "6c2d", "3h8s", "4s9h", "7d3c"};
  std::string deck;
  // `aces` is a seat number out of `bots`, while junk goes by position in the list. Bots {0, 1}
  // with aces at 1 give "8c3d", "AsAd", then the player's "7h2s" and the board: aces full of kings
  // against two pairs. There are seven junk hands, and `at` throws beyond them.
  for (size_t bot = 0; bot < bots.size(); ++bot) deck += bots[bot] == aces ? "AsAd" : junk.at(bot);
  return deck + "7h2s" + "AcKdKh5s2h";
}

void HoldemTableJourney::Leave(const std::string& choice, FunctionRef<bool()> left) {
  Click("RightTop/Exit");
  WaitFor(Words(choice));
  RunFor(0.5s);  // the popup's fade
  Click(Words(choice));
  WaitUntil(
      "the table left",
      [&] {
        // Folding is part of the condition, so it happens again if another hand gives the player a
        // turn before the leave goes through.
        if (IsClickable("betting_bar(Clone)/Group/Actions/Fold"))
          ClickAt(CenterOf("betting_bar(Clone)/Group/Actions/Fold"));
        return left();
      },
      120s);
}

}  // namespace quellin
