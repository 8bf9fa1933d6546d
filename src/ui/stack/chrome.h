#pragma once

#include "ui/stack/game_ui_sequence.h"

namespace quellin {

// What the screen stack asks of the lobby, whose parts connect themselves as they come up:
//
//   LobbyChrome::Get().GoButton.Add(this, &GoButtonPanel::ActiveGoPanel);
struct LobbyChrome {
  static LobbyChrome& Get();

  // Show or hide that part: the four icon groups of the side panel, the go buttons, the bottom banners, and the
  // system notice board, which `MessageManager` connects.
  Event<bool> RightIcon, LeftIcon, RightTop, RightBottom, GoButton, EventBanner, SystemMessage;

  // A click on the background has led back to the bottom screen: the go buttons deselect their icons, animated.
  Event<> ReturnedToRoot;

  // The event scheduler's `OpenNextEvent`, which an `EventUISequence` awaits before it closes.
  Callback<Task<>()> OpenNextEvent;
};

// While it is registered with `GameUIManager`, no change of screen switches the parts that it names.
class IGameUIAction {
 public:
  virtual GAME_UI_STATE GetBlockUIState() const = 0;

 protected:
  ~IGameUIAction() = default;
};

}  // namespace quellin
