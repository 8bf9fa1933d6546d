/*
 * Defines the requests with which a signed-in player reads or changes their own state: wallets,
 * gold top-ups, worn items, emotions, profile, name, gender, settings and self-exclusion. Each
 * request type names its path and its reply type through Route, and the RECORD_FIELDS list beside
 * the members says what is carried. Error codes belong to the reply that declares them, so the
 * same number means different things in different replies. Two records hold logic as well:
 * PlayerProfile is built from a profile reply, and DateUseWalletInfo can net its own figures.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/player_items.h"

// Reading and changing the signed-in player. "Player/Info" is in player_info.h.
namespace quellin {

struct PlayerUpdateWalletResponse : ResponseHeader {
  std::vector<PlayerWalletInfo> pwil;
  RECORD_FIELDS(pwil)
};
struct PlayerUpdateWallet : Route<"Player/UpdateWallet", PlayerUpdateWalletResponse> {};

// Because gold is the balance after the top-up, a client replaces its figure with it; adding it to
// the old balance would count that balance twice.
struct PlayerChargeGoldResponse : ResponseHeader {
  enum { ERROR_REQUEST = 1, ERROR_DB = 2, ERROR_OVER_CHARGE_COUNT = 3, ERROR_OVER_MIN_VALUE = 4 };
  int64_t gold = 0;  // the new balance
  int count = 0;     // top-ups used
  RECORD_FIELDS(gold, count)
};
struct PlayerChargeGold : Route<"Player/ChargeGold", PlayerChargeGoldResponse> {};

// The worn items are a base class and not a member, so their fields are read straight from the
// reply. The request below does the same with EquipItem: the fields to send are those it inherits.
struct PlayerItemResponse : ResponseHeader, WornItems {
  enum { ERROR_NOT_OWN_ITEM = 1 };
};
struct PlayerItem : EquipItem, Route<"Player/Item", PlayerItemResponse> {};

// The reply has a field of the same name as the request, so the client can take the equipped mount
// from the answer instead of assuming that its wish was met.
struct PlayerEquipMountResponse : ResponseHeader {
  int equip = 0;
  RECORD_FIELDS(equip)
};
struct PlayerEquipMount : Route<"Player/EquipMount", PlayerEquipMountResponse> {
  int equip = 0;
  RECORD_FIELDS(equip)
};

struct PlayerSetEmotionResponse : ResponseHeader {};
// The texts of the equipped PlayerEmotionInfo, in the same order.
struct PlayerSetEmotion : Route<"Player/SetEmotion", PlayerSetEmotionResponse> {
  // The order of these texts is part of the agreement with PlayerEmotionInfo. A new text has to be
  // added at the same place in both, and in the RECORD_FIELDS list as well.
  std::string w_e, w_i, w_r;
  std::string t_e, t_i, t_w, t_l;
  std::string t_b_ba, t_b_bl, t_b_h;
  std::string t_s_b, t_s_h;
  std::string t_s, t_ex;
  RECORD_FIELDS(w_e, w_i, w_r, t_e, t_i, t_w, t_l, t_b_ba, t_b_bl, t_b_h, t_s_b, t_s_h, t_s, t_ex)
};

// Spells out the worn parts as separate members of one flat record, unlike PlayerItemResponse,
// which gets them from WornItems. A new kind of wearable therefore has to be added here by hand.
struct SlotPlayer {
  std::string nickname;
  uint8_t gender = 0;
  int body = 0, bodyDown = 0, bodyUp = 0, feet = 0, eyebrows = 0, face = 0, hair = 0;
  int mustache = 0;
  int ears = 0, glasses = 0, fingerL = 0, fingerR = 0, neck = 0, wristL = 0, wristR = 0;
  int helmet = 0;
  std::string colorEye, colorHair;
  int64_t silver = 0, gold = 0;
  int symbolIcon = 0, frameIcon = 0;
  DateTime symbolLastUpdatedAt;
  int level = 0, exp = 0;
  RECORD_FIELDS(nickname, gender, body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache, ears, glasses, fingerL,
                fingerR, neck, wristL, wristR, helmet, colorEye, colorHair, silver, gold, symbolIcon, frameIcon,
                symbolLastUpdatedAt, level, exp)
};

struct PlayerGetSlotPlayersResponse : ResponseHeader {
  // May be shorter than the number asked for, so go by its size and not by the request.
  std::vector<SlotPlayer> s_p_l;
  RECORD_FIELDS(s_p_l)
};
struct PlayerGetSlotPlayers : Route<"Player/GetSlotPlayers", PlayerGetSlotPlayersResponse> {
  int c = 0;  // players wanted
  RECORD_FIELDS(c)
};

struct PlayerNickNameProfileResponse : ResponseHeader {
  int item = 0, mount = 0, friends = 0, seed = 0, mail = 0, symbol = 0;  // counts
  int64_t mileage = 0;
  float baccaraWinPercent = 0, blackWinPercent = 0, holdemWinPercent = 0;
  std::vector<PlayerWalletInfo> pwil;

  // Written by hand because the field is called "friend" in the reply. That is a C++ keyword and
  // cannot name a member, so friends is bound to the name explicitly while the others use their
  // own names.
  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(item, mount);
    fields.Optional("friend", friends);
    OPTIONAL_FIELDS(seed, mail, symbol, mileage, baccaraWinPercent, blackWinPercent, holdemWinPercent, pwil);
  }
};
struct PlayerNickNameProfile : Route<"Player/Profile", PlayerNickNameProfileResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

// The profile in the form the client keeps, separate from the reply it is built from. From copies
// the values over, including the wallet list, so the reply need not outlive the profile.
struct PlayerProfile {
  static PlayerProfile From(const PlayerNickNameProfileResponse& reply);

  int Item = 0, Mount = 0, Friend = 0, Seed = 0, Symbol = 0, Mail = 0;
  int64_t Mileage = 0;
  float BaccaraWinPercent = 0, BlackWinPercent = 0, HoldemWinPercent = 0;
  // From leaves this at its default, so code that needs it has to set it afterwards.
  Decimal GoldStatus;  // not in the reply
  std::vector<PlayerWalletInfo> CoinWalletList;
};

struct PlayerUseGoldInfoResponse : ResponseHeader {
  int64_t todayGoldPlus = 0, todayGoldMinus = 0;
  DateTime exStartDate, exEndDate;
  RECORD_FIELDS(todayGoldPlus, todayGoldMinus, exStartDate, exEndDate)
};
struct PlayerUseGoldInfo : Route<"Player/UseGoldInfo", PlayerUseGoldInfoResponse> {
  int day = 0, houseSeq = 0;
  RECORD_FIELDS(day, houseSeq)
};

// What one wallet won and lost in one day.
struct DateUseWalletInfo {
  std::string nickname;
  DateTime date;
  int houseSeq = 0;
  // Each game has a plus and a minus, and the minus is a positive amount that gets subtracted. A
  // new game needs its pair here, in RECORD_FIELDS and in GetCalculateAllValue; left out of the
  // last, it would silently be missing from the net result.
  Decimal baccaraPlus, baccaraMinus, blackjackPlus, blackjackMinus, holdemPlus, holdemMinus, slotPlus, slotMinus;
  Decimal bigWheelPlus, bigWheelMinus, lottoPlus, lottoMinus, tournamentPlus, tournamentMinus;
  RECORD_FIELDS(nickname, date, houseSeq, baccaraPlus, baccaraMinus, blackjackPlus, blackjackMinus, holdemPlus,
                holdemMinus, slotPlus, slotMinus, bigWheelPlus, bigWheelMinus, lottoPlus, lottoMinus, tournamentPlus,
                tournamentMinus)

  // The day's net result.
  Decimal GetCalculateAllValue() const;
};

struct UseWalletAllCoinInfoResponse : ResponseHeader {
  // A record covers one wallet on one day, so a day can occur more than once when the player has
  // several wallets. Add up the records with the same date to get that day's total.
  std::vector<DateUseWalletInfo> list;
  DateTime nowDate;
  RECORD_FIELDS(list, nowDate)
};
struct UseWalletAllCoinInfoRequest : Route<"Player/UseWalletAllCoinInfo", UseWalletAllCoinInfoResponse> {
  int day = 0;  // how many
  RECORD_FIELDS(day)
};

// The numbers are not shared with the nickname change below: ERROR_PARTICIPATING_TOURNAMENT is 4
// here and 5 there, so check a result against its own reply type.
struct PlayerChangeGenderResponse : ResponseHeader {
  enum {
    ERROR_ERROR_GENDER = 1,
    ERROR_SAME_GENDER = 2,
    ERROR_NOT_FOUND_PLAYER = 3,
    ERROR_PARTICIPATING_TOURNAMENT = 4
  };
};
struct PlayerChangeGender : Route<"Player/ChangeGender", PlayerChangeGenderResponse> {
  int gender = 0;
  RECORD_FIELDS(gender)
};

struct PlayerChangeNicknameResponse : ResponseHeader {
  enum {
    ERROR_FORMAT = 1,
    ERROR_NICKNAME = 2,
    ERROR_NOT_FOUND_PLAYER = 3,
    ERROR_NOT_ENOUGH_CASH = 4,
    ERROR_PARTICIPATING_TOURNAMENT = 5,
  };
};
struct PlayerChangeNickname : Route<"Player/ChangeNickname", PlayerChangeNicknameResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

// The request gives a length and the reply an absolute end. For example, 86400 seconds asks for
// one day, and exclusionDateTime then says when that day is over, so the client need not work it
// out from its own clock.
struct PlayerSelfExclusionResponse : ResponseHeader {
  enum { ERROR_SELFEXCLUSION_ALREADY = 1, ERROR_INVALID_USER = 2 };
  DateTime exclusionDateTime;  // its end
  RECORD_FIELDS(exclusionDateTime)
};
struct PlayerSelfExclusion : Route<"Player/SelfExclusion", PlayerSelfExclusionResponse> {
  int64_t seconds = 0;
  RECORD_FIELDS(seconds)
};

struct PlayerGetSeamlessWalletPointResponse : ResponseHeader {
  int64_t point = 0;
  RECORD_FIELDS(point)
};
struct PlayerGetSeamlessWalletPoint : Route<"Player/GetSeamlessWalletPoint", PlayerGetSeamlessWalletPointResponse> {};

struct PlayerSetReBuyInResponse : ResponseHeader {
  enum { ERROR_NOT_ENOUGH_CASH = 1, ERROR_OVER_VALUE = 2, ERROR_DB = 3 };
};
struct PlayerSetReBuyIn : Route<"Player/SetReBuyIn", PlayerSetReBuyInResponse, kFullJson> {
  int houseSeq = 0;
  Decimal value;
  int refill = 0;
  RECORD_FIELDS(houseSeq, value, refill)
};

// One house's share. The amounts stay apart by houseSeq because each house has its own wallet.
struct RakebackInfo {
  int houseSeq = 0;
  Decimal rakeback;
  RECORD_FIELDS(houseSeq, rakeback)
};

struct PlayerCheckReceiveBuyinRakebackResponse : ResponseHeader {
  std::vector<RakebackInfo> rakebackList;
  int buyinMessageCount = 0;
  RECORD_FIELDS(rakebackList, buyinMessageCount)
};
struct PlayerCheckReceiveBuyinRakeback
    : Route<"Player/CheckReceiveBuyinRakeback", PlayerCheckReceiveBuyinRakebackResponse> {};

struct PlayerSetSettingResponse : ResponseHeader {};
struct PlayerSetSetting : Route<"Player/SetSetting", PlayerSetSettingResponse> {
  // Travels as a single text inside the request, and comes back at sign-in as
  // PlayerInfoResponse::setting. A change to its form has to keep texts that were stored earlier
  // readable.
  std::string json;  // see PlayerChatSettingData::Encode
  RECORD_FIELDS(json)
};

}  // namespace quellin
