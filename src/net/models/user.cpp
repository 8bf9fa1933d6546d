/*
 * Lists the fields that describe players and seats for serialization, sets a plain avatar and
 * derives a seat's random seed. `Describe` is not virtual in the seat types, so each derived seat
 * calls its base's version first and then adds its own fields.
 */
#include "net/models/user.h"

#include "engine/base/serialize.h"
#include "net/models/joined_room.h"

namespace quellin {

void UserInfo::SetDefaultParts() {
  body = bodyDown = eyebrows = 0;
  hair = 2;
  colorHair = colorEye = "#855100";
  // Gender 0 has one set of parts; any other value gets the second.
  bodyUp = gender == 0 ? 7 : 3;
  feet = gender == 0 ? 0 : 3;
  face = gender == 0 ? 1 : 0;
}

void UserInfo::Describe(Fields& fields) {
  OPTIONAL_FIELDS(uid, userHouseSeq, silver, gold, point, kx_point, buyIn, nickname, gender);
  DescribeLooks(fields);
  OPTIONAL_FIELDS(idle, run, level, emotion, symbol, frame, voice);
}

void BaseUser::Describe(Fields& fields) {
  OPTIONAL_FIELDS(userInfo, reservePos, coin);
  DescribeByName(fields, "state", state);
  OPTIONAL_FIELDS(IsEmpty);
}

int32_t User::GetRandomSeed() const {
  uint32_t seed = JoinedRoom::Get().Number();  // unsigned, as the sum wraps
  for (const int32_t word : coin.Total.Words()) seed += word;
  // Room 5000, coin words adding up to 300 and level 12 give 5312; a seat without a player leaves
  // the level out.
  if (userInfo) seed += userInfo->level;
  return static_cast<int32_t>(seed);
}

void User::Describe(Fields& fields) {
  BaseUser::Describe(fields);
  OPTIONAL_FIELDS(nowTurnBet, nowTurnLastBet, totalBet);
  DescribeByName(fields, "betState", betState);
}

void BlackjackUser::Describe(Fields& fields) {
  User::Describe(fields);
  DescribeByName(fields, "blackjackBetState", blackjackBetState);
}

void MetaUser::Describe(Fields& fields) { OPTIONAL_FIELDS(userInfo, n64, badge, grade, x, y, z, r, isMount, mountId); }

}  // namespace quellin
