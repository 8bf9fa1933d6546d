#pragma once

#include "engine/base/event.h"

namespace quellin {

class WebExecuter;

// What the interface asks of the game master, which connects itself at start-up. See also `LobbyChrome`.
struct UiEvents {
  static UiEvents& Get();

  // The player has answered the popup about an expired session: `SceneToIntro(true)`.
  Event<> TitleWanted;

  // For the red dots. While there is no executer they are not refreshed.
  Callback<Ref<WebExecuter>()> Executer;
  // `Get_ReceiveRequestList`, whose answer goes to `ReddotManager::ConvertFriendRequest`.
  Event<> FriendRequestsWanted;
  // How many hold'em invitations are stored.
  Callback<int()> InviteCount;
};

}  // namespace quellin
