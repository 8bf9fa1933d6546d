/*
 * Declares a component that stands between the game master and the code below it, answering two
 * interfaces: one for the message network, one for the player's profile. Callers need only those
 * interfaces, and the game master appears here as nothing more than a forward declared name held
 * by reference.
 */
#pragma once

#include "engine/scene/component.h"
#include "net/nats/nats_executer.h"
#include "profile/player_host.h"

namespace quellin {

class GameMaster;

// Everything that the layers below ask of the game master: it answers their interfaces and listens to their events.
class GameMasterLinks final : public Component, public INatsPlayer, public IPlayerHost {
 public:
  std::string GetPlayerName() const override;
  Ref<WebExecuter> GetWebExecuter() const override;

  std::string GetShownName() const override;
  NatsRecords::FriendListInfo::State GetPlayerState() const override;
  NatsRecords::ConnectPlayer GetLogin() const override;
  Place GetPlace() const override;
  WorldChannel GetWorldChannel() const override;
  std::string GetJoinedChannel() const override;

  Ref<NatsExecuter> GetNatsExecuter() const override;
  Ref<RoomSocketHandler> GetRoomSocket() const override;
  // A reference, as with BuyCount, so callers work on the live object and not on a copy, and there
  // is no way to answer that none exists.
  Wallet& GetWallet() override;
  int GetWalletKind() const override;
  WalletKind GetProfileWalletKind() const override;
  Whereabouts GetWhereabouts() const override;
  int& BuyCount(Draw draw) override;
  void Send_PlayerUpdateWallet() override;
  void ChangeWalletKind(WalletKind kind) override;
  void EndPurchase() override;

 private:
  void OnCreate() override;
  void ConnectWeb();
  void ConnectSockets();
  void ConnectBus();
  void ConnectScenes();
  void ConnectInterface();
  void ConnectModels();

  void SignOut();
  void EndSession(Callback<> explain);

  Ref<GameMaster> m_master;
};

}  // namespace quellin
