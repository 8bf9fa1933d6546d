/*
 * Pairs a player made of plain fields with a fixture that signs it in against the practice
 * servers. Client code asks the player through its interfaces, and a test sets or reads the same
 * answers directly in its fields.
 */
#pragma once

#include "net/http/routes/player_info.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_executer.h"
#include "profile/player_host.h"
#include "tests/support/driver.h"
#include "tests/support/practice_test.h"
#include "wallet/wallet.h"

namespace quellin {

// Stands in for the game master.
struct TestPlayer final : Component, IPlayerHost, INatsPlayer {
  // Looked up at each call, so the executers may be added to the object after this component, as
  // the fixture's constructor does.
  Ref<WebExecuter> GetWebExecuter() const override { return GetComponent<WebExecuter>(); }
  Ref<NatsExecuter> GetNatsExecuter() const override { return GetComponent<NatsExecuter>(); }
  Ref<RoomSocketHandler> GetRoomSocket() const override { return nullptr; }
  std::string GetPlayerName() const override { return name; }
  Wallet& GetWallet() override { return wallet; }
  int GetWalletKind() const override { return house; }
  WalletKind GetProfileWalletKind() const override { return WalletKind{house}; }
  Whereabouts GetWhereabouts() const override { return place; }
  // Hands out the counter itself, so a caller may change it in place. The value of `draw` is the
  // index and must lie between 0 and 2.
  int& BuyCount(Draw draw) override { return buyCounts[static_cast<int>(draw)]; }
  void Send_PlayerUpdateWallet() override;
  void ChangeWalletKind(WalletKind kind) override { house = ToInt(kind); }
  void EndPurchase() override { isPurchasing = false; }

  std::string GetShownName() const override { return name; }
  NatsRecords::FriendListInfo::State GetPlayerState() const override { return {}; }
  NatsRecords::ConnectPlayer GetLogin() const override { return {"test", {}}; }
  Place GetPlace() const override { return Place::Home; }
  WorldChannel GetWorldChannel() const override { return {}; }
  std::string GetJoinedChannel() const override { return {}; }

  std::string name;
  Wallet wallet;
  int house = Houses::kDefault;
  Whereabouts place{.atHome = true, .isMainMenuActive = true};
  int buyCounts[3] = {10, 10, 10};
  bool isPurchasing = false;
};

// The first seeded player, signed in with their wallet, and the interface's managers; but no game master or lobby.
class PlayerTest : public PracticeTest, public Driver {
 protected:
  PlayerTest();

  // One frame of that length.
  void Skip(Seconds time);
  // The bus is left off unless a test needs it.
  void JoinBus();
  // The reply's type comes from the request: `Ask(PlayerInfo{})` gives the `PlayerInfoResponse`
  // that `m_info` keeps.
  template <class Request>
  Request::Response Ask(const Request& request) {
    return Await(PlayerWeb()->Call(request)).value();
  }

  practice::Account m_account;
  Ref<TestPlayer> m_player;
  // As it stood when the fixture was built; later updates reach `m_player->wallet`, not this.
  PlayerInfoResponse m_info;
};

}  // namespace quellin
