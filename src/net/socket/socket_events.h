#pragma once

#include <string>

#include "engine/base/event.h"
#include "net/models/game_kinds.h"
#include "net/models/user.h"

namespace quellin {

// What the socket handlers ask of the layers above them, which connect themselves at start-up. See also `JoinedRoom`.
struct SocketEvents {
  // The join context, from `GameData` unless noted.
  struct Join {
    GAMETYPE SelectGameType = GAMETYPE::TEXASHOLDEM;
    bool isObserver = false;         // IsInGamePlayerState(Observer_Start)
    bool isTournament = false;       // PlayTournament()
    int tournamentHouseSeq = 0;      // the `houseSeq` of the tournament being played
    std::string houseRoomServerUrl;  // a club's own table server, if it has one
    int walletKind = 0;              // GameMaster::GetWalletKind()
    int holdemArea = 0;              // GetAreaNumberByGame(TEXASHOLDEM)
    int JoinRoomBetRuleID = 0;
    std::string JoinGameChannel;
    bool IsUnableCreateRoom = true;
  };

  static SocketEvents& Get();

  Callback<Join()> CurrentJoin;
  // `GameMaster::GetMyUserInfo`.
  Callback<UserInfo()> MyUserInfo;
  // Whether `UI_Tournament` is the top screen.
  Callback<bool()> IsTournamentScreen;
  // `GameMaster::IsTournamentScene`; false without a scene manager.
  Callback<bool()> IsTournamentScene;

  // The hold'em connection is over: for `MainMenuProfile::HideHoldemBuyIN`. May come twice.
  Event<> HoldemSocketEnded;
  // The table cannot be restored: for `GameMaster::NetworkError`.
  Event<> RestoreFailed;
};

}  // namespace quellin
