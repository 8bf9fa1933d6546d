/*
 * Builds a signed-in player that client code reaches through `IPlayerHost`. The constructor loads
 * the tables, makes the managers, signs in and makes the player current, then asks for the
 * player's info and fills the wallet from the reply. `JoinBus` later ties wallet changes on the
 * bus to a fresh wallet request.
 */
#include "tests/support/player_test.h"

#include "core/config.h"
#include "data/all_tables.h"
#include "engine/scene/scene.h"
#include "net/http/routes/player.h"
#include "net/nats/nats_events.h"
#include "tests/support/ui_test.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

void TestPlayer::Send_PlayerUpdateWallet() {
  GetWebExecuter()->Request(PlayerUpdateWallet{}, {this, [this](const PlayerUpdateWalletResponse& reply) {
                                                     // Just the houses in the reply are written, so the
                                                     // wallet's other values are left alone.
                                                     for (const PlayerWalletInfo& info : reply.pwil)
                                                       wallet.UpdateValue(info.houseSeq, info.point);
                                                   }});
}

PlayerTest::PlayerTest() {
  Await(LoadAllTables());
  CreateUiManagers();
  m_account = SignIn();

  const Ref<SceneObject> object = Scenes::Persistent()->CreateRoot("Player");
  m_player = object->AddComponent<TestPlayer>();
  m_player->name = m_account.nickname;
  object->AddComponent<WebExecuter>()->Init(Config::WEB_SERVER_URL(), nullptr, {});
  object->AddComponent<NatsExecuter>()->Init(m_player);
  IPlayerHost::SetCurrent(m_player);

  m_info = Ask(PlayerInfo{});
  ClientCoinManager::Instance()->InitClientCoin();
  m_player->wallet.Init(m_info.pwil, m_info.seed, m_info.giveSeedCount, m_info.diamond);
}

void PlayerTest::Skip(Seconds time) { Engine::Get().Step(time.value); }

void PlayerTest::JoinBus() {
  // Subscribed before the network starts, so that no change heard in the first second is missed.
  NatsEvents::Get().WalletChanged.Add(m_player, &TestPlayer::Send_PlayerUpdateWallet);
  m_player->GetNatsExecuter()->StartNetwork();
  RunFor(1s);
}

}  // namespace quellin
