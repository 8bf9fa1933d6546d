// The instant games against the practice servers: each game's scene with the player signed in, the wallet following
// the servers' pushes.
#include "data/csv/coin_script.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "instant/airplane/airplane_hud.h"
#include "instant/airplane/airplane_main.h"
#include "instant/airplane/airplane_server.h"
#include "instant/common/provably_fair.h"
#include "instant/dice/dice_game.h"
#include "instant/dice/dice_server.h"
#include "instant/mines/mines_game.h"
#include "instant/mines/mines_server.h"
#include "instant/tower/tower_game.h"
#include "instant/tower/tower_rules.h"
#include "instant/tower/tower_server.h"
#include "tests/support/player_test.h"

namespace quellin {
namespace {

constexpr int kCoin = Houses::kDefault;

class InstantGames : public PlayerTest {
 protected:
  // The game's scene, playing against the servers.
  template <class Manager>
  Ref<SceneObject> Enter(const std::string& game) {
    JoinBus();
    m_start = Servers().ledger.Balance(m_account.id, kCoin);
    const Ref<SceneObject> scene = Instantiate(LoadTemplate(game), Scenes::Active()->CreateRoot("Game"));
    scene->GetComponentInChildren<Manager>(Inactive::Include)->SetServerType(eServerType::Server);
    RunFor(1s);
    return scene;
  }

  void ExpectWalletIsTheLedgers() {
    WaitUntil("the wallet to follow the ledger",
              [&] { return m_player->wallet.GetWalletCoin(kCoin) == Servers().ledger.Balance(m_account.id, kCoin); });
  }

  // Two presses before any reply can come.
  void DoubleClick(const Target& target) {
    const Vec2 point = CenterOf(target);
    ClickAt(point);
    ClickAt(point);
  }

  Decimal Ledger() { return Servers().ledger.Balance(m_account.id, kCoin); }

  Decimal m_start;
};

// The trap of each row of the next Tower game, read from the server's source before it draws the game's hash.
std::vector<int> NextTraps(practice::Servers& servers, const std::string& clientHash, Tower::eGameType type) {
  Random copy = servers.random;
  const std::vector<bool> board = Tower::BoardTraps(ProvablyFair::MakeServerHash(copy), clientHash, type);
  const int size = Tower::GameTypeSize(type).size;
  std::vector<int> traps;
  for (int row = 0; row < Tower::kTowerRowCount; ++row) {
    for (int x = 0; x < size; ++x) {
      if (board[static_cast<size_t>(row * size + x)]) traps.push_back(x);
    }
  }
  return traps;
}

std::string CellName(int x, int y) { return fmt::format("Cell({},{})", x, y); }

TEST_F(InstantGames, tower) {
  ExpectError("GameStart Error");
  ExpectError("ServerError : 3");
  ExpectError("Betting Error");
  ExpectError("Error");  // what the executer says of a lost reply
  Enter<TowerServerManager>("instant/tower/tower");
  WaitFor("Machine/" + CellName(0, 0));
  Screenshot("idle");
  const Ref<TowerMain> tower = Scenes::FindComponent<TowerMain>();
  const Ref<TowerHud> hud = Scenes::FindComponent<TowerHud>();
  const auto idle = [&] { return !tower->IsBusy() && IsClickable("ButtonBetting"); };

  // A refused start leaves the bet panel as it was.
  Servers().faults.Fail("api/tower/Start", 3);
  Click("ButtonBetting");
  WaitUntil("the refusal", idle);
  EXPECT_EQ(Ledger(), m_start);

  // Climb two rows on Easy, avoiding the traps that the hashes give, and collect.
  const Decimal bet = 10;
  std::vector<int> traps = NextTraps(Servers(), hud->ClientHash(), Tower::eGameType::Easy);
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  for (int row = 0; row < 2; ++row) {
    DoubleClick("Machine/" + CellName(traps[static_cast<size_t>(row)] == 0 ? 1 : 0, row));
    WaitUntil("the pick", [&] { return !tower->IsBusy(); });
    EXPECT_EQ(Received("api/tower/Betting").size(), static_cast<size_t>(row + 1));
  }
  Screenshot("climbed");
  Click("ButtonCollect");
  RunFor(1.5s);
  Screenshot("collected");
  WaitUntil("the end of the game", idle);
  // Easy pays 4/3 squared, less 3%: 1.72.
  EXPECT_EQ(Ledger(), m_start - bet + 17.2_dec);
  ExpectWalletIsTheLedgers();

  // Fall on the first row's trap: the whole board shows, and nothing is paid.
  traps = NextTraps(Servers(), hud->ClientHash(), Tower::eGameType::Easy);
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  Click("Machine/" + CellName(traps[0], 0));
  RunFor(0.5s);
  Screenshot("fell");
  WaitUntil("the end of the game", idle);
  EXPECT_EQ(Ledger(), m_start - 2 * bet + 17.2_dec);

  // The history's detail draws the lost game again from its two hashes.
  Click("ButtonBoard");
  WaitFor("Board/Root/List");
  RunFor(0.5s);
  Screenshot("history");
  const auto rows = Scenes::FindComponents<TowerHudBoardScrollItem>();
  ASSERT_FALSE(rows.empty());
  const auto newest = std::ranges::find_if(rows, [](const auto& row) { return row->Index() == 0; });
  ASSERT_NE(newest, rows.end());
  const Tower::PastInfo lost = (*newest)->ItemData();
  EXPECT_EQ(lost.reward, 0);
  Click(Target("ButtonProvablyFair").In((*newest)->Object()->Name()));
  RunFor(0.5s);
  Screenshot("detail");
  const std::vector<bool> board = Tower::BoardTraps(lost.serverHash, lost.clientHash, Tower::eGameType::Easy);
  const auto detail = Scenes::FindComponent<TowerHudBoardDetail>();
  for (int i = 0; i < static_cast<int>(board.size()); ++i) {
    const auto cell = detail->Object()->FindDescendant(CellName(i % 4, i / 4))->GetComponent<TowerMachineCell>();
    EXPECT_EQ(cell->Type(),
              board[static_cast<size_t>(i)] ? TowerMachineCell::eType::Lose : TowerMachineCell::eType::Win)
        << i;
  }
  Click("Detail/ButtonClose");
  Click("Board/ButtonClose");

  // A lost pick leaves the game; the next start settles it, and the game goes on.
  traps = NextTraps(Servers(), hud->ClientHash(), Tower::eGameType::Easy);
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  Servers().faults.LoseReply("api/tower/Betting");
  Click("Machine/" + CellName(traps[0] == 0 ? 1 : 0, 0));
  WaitUntil("the lost pick", idle);
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  // The row it cleared pays 1.29.
  WaitUntil("the settled game", [&] { return Ledger() == m_start - 4 * bet + 17.2_dec + 12.9_dec; });
  ExpectWalletIsTheLedgers();
}

}  // namespace
}  // namespace quellin
