#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/browser/webgl_start_scene.h"
#include "data/csv/bet_rule_scripts.h"
#include "lobby/rooms/room_list_panel.h"
#include "net/http/routes/player.h"
#include "net/models/room_info.h"

// The states that would sign a player in and seat the player at a cash hold'em table without the lobby. The start
// scene registers none of them; a machine that does enters them in this order, with its board holding the choices.
namespace quellin {

struct GameServerDataRoomInfoResponse;
struct ROOMADD;

// What the four states leave on the board for the next.
struct QuickSeat {
  std::optional<RoomData> roomData;
  std::optional<PlayerSetReBuyIn> reBuyIN;
  std::optional<BetRule2ScriptData> betRuleData;
};

// Waits at the title until a login token is stored.
class WebGlState_AutoLogin final : public WebGlState {
 public:
  Task<> Enter(StateParameters parameters) override;
  Task<> LoginIdPW(std::string id, std::string pw);
  Task<> LoginAuthResult(bool result);
  void SetUserInfo();
};

class WebGlState_FindHoldemRoom final : public WebGlState {
 public:
  Task<> Enter(StateParameters parameters) override;
  void RequestRoom();
  void Receive_WebRoom(const GameServerDataRoomInfoResponse& response);
  void RequsetBettingRule2();

  // The first room with a free place among the hold'em rooms that may be joined; in the Korean edition no dummy.
  static std::optional<RoomData> ChooseRoom(const std::vector<GameServerData::RoomInfo>& list, bool skipDummies);
};

class WebGlState_HoldemSetBuyIn final : public WebGlState {
 public:
  Task<> Enter(StateParameters parameters) override;
  void RequestHoldemBuyInSetting();
  // As much of the rule's highest buy-in as the gold allows, and no more than the balance of house 0.
  static PlayerSetReBuyIn GetBuyInValue(const BetRule2ScriptData& rule, Decimal gold, Decimal houseZero, int houseKind);
  void ResponseHoldemBuyInSetting(const PlayerSetReBuyInResponse& response);
};

class WebGlState_HoldemJoin final : public WebGlState {
 public:
  Task<> Enter(StateParameters parameters) override;
  void RequestJoinRoom();
  void Receive_RoomAdd(const ROOMADD& packet);
};

}  // namespace quellin
