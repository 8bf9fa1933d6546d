#pragma once

#include <array>

#include "data/csv/script.h"
#include "data/ui_kinds.h"

// Which parts of the lobby show on each screen and in each kind of scene. These files have no header: 0 is a real key.
namespace quellin {

struct UIStateTableScriptData {
  NAMED_ENUM(EXECUTE_STATE, True, False, Nothing);
  // Flags: bit i stands for column i.
  NAMED_ENUM(GAME_UI_STATE, None, RightIcon, LeftIcon, GoButton = 4, ClickBackGround = 8, EventBanner = 16,
             SystemMessage = 32, RightTop = 64, RightBottom = 128, AllState = 255, Disable = 1 << 30);

  GAME_UI_MODE Key{};
  bool OnOff = false;
  EXECUTE_STATE RightIcon{}, LeftIcon{}, GoButton{}, ClickBackGround{}, EventBanner{}, SystemMessage{}, RightTop{},
      RightBottom{};

  RECORD_FIELDS(Key, OnOff, RightIcon, LeftIcon, GoButton, ClickBackGround, EventBanner, SystemMessage, RightTop,
                RightBottom)
  GAME_UI_MODE GetKey() const { return Key; }
  std::array<EXECUTE_STATE, 8> AllGetState() const {
    return {RightIcon, LeftIcon, GoButton, ClickBackGround, EventBanner, SystemMessage, RightTop, RightBottom};
  }
};

class UIStateTableScript final : public Script_MapData<GAME_UI_MODE, UIStateTableScriptData> {
 public:
  using EXECUTE_STATE = UIStateTableScriptData::EXECUTE_STATE;
  using GAME_UI_STATE = UIStateTableScriptData::GAME_UI_STATE;

  // The parts that are in that state; `Disable` when the mode's row is missing or switched off.
  GAME_UI_STATE AllGetState(GAME_UI_MODE key, EXECUTE_STATE findTarget) const;
  // The state of each part; none when the mode's row is missing or switched off.
  std::map<GAME_UI_STATE, EXECUTE_STATE> AllGetState(GAME_UI_MODE key) const;
};

struct UIGoButtonStateTableScriptData {
  NAMED_ENUM(TYPE, Home, HomeKor, HomeHoldemPub, Street, TableGame, Slot, HomePC, StreetPC, TableGamePC, SlotPC,
             StreetKor, TableGameKor, HoldemPub, TableGamePub, HomeKX, StreetKX, TableGameKX);
  NAMED_ENUM(GO_SIZE, Deactive, Large, Small);
  NAMED_ENUM(STATE, Deactive, Top, Bottom);

  TYPE type{};
  GO_SIZE goSize{};
  STATE world{}, home{}, exit{}, tournament{}, holdem{}, blackjack{}, baccara{}, slot{}, ticket{}, lotto{}, wheel{},
      club{};

  RECORD_FIELDS(type, goSize, world, home, exit, tournament, holdem, blackjack, baccara, slot, ticket, lotto, wheel,
                club)
  TYPE GetKey() const { return type; }
  STATE GetState(GoButtonMenuType button) const;
};

class UIGoButtonStateTableScript final
    : public Script_MapData<UIGoButtonStateTableScriptData::TYPE, UIGoButtonStateTableScriptData> {
 public:
  // Null, with a warning, for a kind without a row.
  const UIGoButtonStateTableScriptData* GET(UIGoButtonStateTableScriptData::TYPE type) const;
};

// What about the player decides whether a side button shows.
struct SideButtonFacts {
  bool observing = false;
  bool inTournament = false;
  bool korean = false;
  bool blockedAddress = false;
  bool withdrawalRestricted = false;
  bool agentStateNormal = true;
  bool isAgent = false;
  bool hasAgent = false;
  bool agentSlot = false;
};

struct UISideButtonStateTableScriptData {
  NAMED_ENUM(TYPE, Home, Street, TableGame, TournamentWin, Street_T, Slot, WN_Home, WN_TableGame, WaitTournament);
  NAMED_ENUM(STATE, Deactive, Left, Right, RightTop, RightBottom);

  TYPE type{};
  STATE chat{}, emotion{}, item{}, sideMenu{}, channel{}, deposit{}, withdraw{}, supportGame{}, home{}, exit{}, agent{},
      freeTicket{}, goIndoor{}, goIndoorTournament{}, toggleSideButton{}, slotButton{}, ranking{}, observeButton{},
      timeEvent{};

  RECORD_FIELDS(type, chat, emotion, item, sideMenu, channel, deposit, withdraw, supportGame, home, exit, agent,
                freeTicket, goIndoor, goIndoorTournament, toggleSideButton, slotButton, ranking, observeButton,
                timeEvent)
  TYPE GetKey() const { return type; }
  STATE GetState(SidePanelType button, const SideButtonFacts& player) const;
};

class UISideButtonStateTableScript final
    : public Script_MapData<UISideButtonStateTableScriptData::TYPE, UISideButtonStateTableScriptData> {
 public:
  // Null, with a warning, for a kind without a row.
  const UISideButtonStateTableScriptData* GET(UISideButtonStateTableScriptData::TYPE type) const;
};

}  // namespace quellin
