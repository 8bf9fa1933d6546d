#pragma once

#include <optional>
#include <string>

#include "net/models/chips.h"
#include "net/models/item_convertible.h"
#include "net/models/player_emotion_info.h"

// Players as the table and world servers describe them.
namespace quellin {

struct UserInfo : IItemConvertible {
  std::string uid;
  int userHouseSeq = 0;  // the coin that the player plays with
  Decimal silver, gold, point, kx_point;
  Decimal buyIn;
  std::string nickname;
  uint8_t gender = 0;
  uint8_t idle = 0, run = 0;  // choices of animation
  int level = 0;
  std::optional<PlayerEmotionInfo> emotion;
  int symbol = 0, frame = 0;

  // The plain avatar of the player's gender. Accessories stay.
  void SetDefaultParts();
  void Describe(Fields& fields);
};

// A seat.
struct BaseUser {
  NAMED_ENUM(STATE, EMPTY, READY, GAME, END, NEW_USER);

  std::optional<UserInfo> userInfo;
  int reservePos = -1;
  Chips coin;
  STATE state = STATE::EMPTY;
  bool IsEmpty = false;

  bool IsNewAndReadyState() const { return state == STATE::READY || state == STATE::NEW_USER; }
  void Describe(Fields& fields);
};

// A seat of a betting game.
struct User : BaseUser {
  NAMED_ENUM(BETSTATE, NO, DIE, ONE, DOUBLE, ANTE, CHECK, CALL, BET, RAISE, MAX, ALLIN);  // DIE is a fold

  Chips nowTurnBet, nowTurnLastBet, totalBet;
  BETSTATE betState = BETSTATE::NO;

  // Chooses the seat's emotions. It is made of what every client at the table knows, so all show the same one.
  int32_t GetRandomSeed() const;
  void Describe(Fields& fields);
};

struct BlackjackUser : User {
  NAMED_ENUM(BLACKJACK_STATE, NO, PASS, BET);
  NAMED_ENUM(ACTION_STATE, NO, PASS, BET, DOUBLEDOWN, HIT, SPLIT, INSURANCE, EVENMONEY, NOEVENMONEY, PAIR, SURRENDER,
             STAND, STAND_FORCE, CANCEL, SAME_BET, BUST);

  BLACKJACK_STATE blackjackBetState = BLACKJACK_STATE::NO;

  void Describe(Fields& fields);
};

// A player in the world.
struct MetaUser {
  std::optional<UserInfo> userInfo;
  std::string n64;  // the player's key: Base64 of the nickname
  std::string badge;
  int grade = 0;
  float x = 0, y = 0, z = 0;
  int r = 0;  // yaw in degrees
  bool isMount = false;
  int mountId = 0;

  bool IsExistUID(std::string_view uid) const { return userInfo && userInfo->uid == uid; }
  void Describe(Fields& fields);
};

}  // namespace quellin
