#pragma once

#include <string>

#include "engine/base/ref.h"
#include "net/models/game_kinds.h"

namespace quellin {

class NatsExecuter;
class RoomSocketHandler;
class Wallet;
class WebExecuter;

// What the player's models (wallet, limits, chat, friends, symbols, history) need of the game master, which owns most
// of them and implements this.
class IPlayerHost {
 public:
  struct Whereabouts {
    bool atHome = false, inStreet = false, inGame = false;  // by the background's game type
    bool isTableGameScene = false, isSlotScene = false;
    bool isMainMenuActive = false;
    bool onIndoorMain = false;  // the lobby's ground is "Indoor-Main"
    bool playsTournament = false;
  };

  // The join context's `ticketLottoBuyCount`, `machineWheelBuyCount` and `machineLottoBuyCount`.
  enum class Draw { TicketLotto, MachineWheel, MachineLotto };

  // Empty while there is no game master.
  static Ref<IPlayerHost> Current();
  static void SetCurrent(Ref<IPlayerHost> host);

  virtual Ref<WebExecuter> GetWebExecuter() const = 0;
  virtual Ref<NatsExecuter> GetNatsExecuter() const = 0;
  virtual Ref<RoomSocketHandler> GetRoomSocket() const = 0;
  virtual std::string GetPlayerName() const = 0;
  virtual Wallet& GetWallet() = 0;
  // The house that the profile bar has selected, and its kind.
  virtual int GetWalletKind() const = 0;
  virtual WalletKind GetProfileWalletKind() const = 0;
  virtual Whereabouts GetWhereabouts() const = 0;
  virtual int& BuyCount(Draw draw) = 0;

  // Has the profile bar select another, and reconnect its socket.
  virtual void ChangeWalletKind(WalletKind kind) = 0;
  virtual void Send_PlayerUpdateWallet() = 0;
  // Clears `IsApplyPurchase`.
  virtual void EndPurchase() = 0;

 protected:
  ~IPlayerHost() = default;
};

// The current host's. Throws without one.
Ref<WebExecuter> PlayerWeb();
// Nowhere, without a host.
IPlayerHost::Whereabouts PlayerWhereabouts();

}  // namespace quellin
