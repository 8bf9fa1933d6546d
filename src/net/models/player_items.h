/*
 * Holds the records of what a player owns, wears, has saved and has bought, with hardly any logic
 * of their own. Owned things are texts of ids, while worn ones are one number for each slot.
 * WornItems extends EquipItem so that replies can use further names for the same slots, and
 * Items() then hands them on in the form of the table packets. A new member has to be added to its
 * record's field list too, or it is not described.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "engine/base/fields.h"
#include "net/models/item_convertible.h"
#include "net/models/player_emotion_info.h"

// What a player owns and wears.
namespace quellin {

struct PlayerWalletInfo {
  std::string houseName;
  int houseSeq = 0, subCoinSeq = 0;
  Decimal point, payback;
  int chargeCount = 0;
  RECORD_FIELDS(houseName, houseSeq, subCoinSeq, point, payback, chargeCount)
};

struct LimitedItem {
  int id = 0;
  // Kept as text, unlike the DateTime in LimitedSymbol, so whoever compares it has to parse it
  // first.
  std::string endTime;
  RECORD_FIELDS(id, endTime)
};

struct LimitedSymbol {
  int id = 0;
  DateTime endTime;
  RECORD_FIELDS(id, endTime)
};

// Each text lists item ids between commas.
struct OwnItem {
  std::string body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache;
  std::string ears, glasses, finger_l, finger_r, neck, wrist_l, wrist_r, voice;
  std::vector<LimitedItem> limitedItemList;
  // Has the element type that PlayerEmotionInfo::InitLimitedEmotion takes.
  std::vector<LimitedEmotionItem> limitedEmotionList;
  std::string voicepack;
  RECORD_FIELDS(body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache, ears, glasses, finger_l, finger_r, neck,
                wrist_l, wrist_r, voice, limitedItemList, limitedEmotionList, voicepack)
};

struct EquipItem {
  int body = 0, bodyDown = 0, bodyUp = 0, feet = 0, eyebrows = 0, face = 0, hair = 0;
  int mustache = 0;
  int ears = 0, glasses = 0, finger_l = 0, finger_r = 0, neck = 0, wrist_l = 0, wrist_r = 0;
  std::string colorEye, colorHair;
  int voice = 0;
  RECORD_FIELDS(body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache, ears, glasses, finger_l, finger_r, neck,
                wrist_l, wrist_r, colorEye, colorHair, voice)

  // What a new avatar of the gender (0 a man) wears.
  static EquipItem Default(uint8_t gender) {
    // Every gender but 0 takes the second values: 0 gives bodyUp 7, feet 0, face 1, and 1 gives
    // bodyUp 3, feet 3, face 0. Slots not named here stay 0.
    const bool isMan = gender == 0;
    return {.bodyUp = isMan ? 7 : 3,
            .feet = isMan ? 0 : 3,
            .face = isMan ? 1 : 0,
            .hair = 2,
            .colorEye = "#855100",
            .colorHair = "#855100"};
  }
};

// The equipped parts as replies tell them: with the helmet, and with fingers and wrists under either spelling.
struct WornItems : EquipItem {
  int helmet = 0;

  // The nineteen slots, as the table packets carry them.
  IItemConvertible Items() const {
    // The names must keep the order in which IItemConvertible declares them, or this does not
    // compile.
    return {.body = body,
            .bodyDown = bodyDown,
            .bodyUp = bodyUp,
            .feet = feet,
            .eyebrows = eyebrows,
            .face = face,
            .hair = hair,
            .mustache = mustache,
            .colorEye = colorEye,
            .colorHair = colorHair,
            .ears = ears,
            .fingerL = finger_l,
            .fingerR = finger_r,
            .glasses = glasses,
            .neck = neck,
            .wristL = wrist_l,
            .wristR = wrist_r,
            .helmet = helmet,
            .voice = voice};
  }

  // Hides the base method without being virtual, so a call through an EquipItem reference leaves
  // out the helmet and the second spellings.
  void Describe(Fields& fields) {
    EquipItem::Describe(fields);
    OPTIONAL_FIELDS(helmet);
    fields.Optional("fingerL", finger_l);
    fields.Optional("fingerR", finger_r);
    fields.Optional("wristL", wrist_l);
    fields.Optional("wristR", wrist_r);
  }
};

// An outfit that the player has saved on this device.
struct PlayerItemPreset {
  int presetNumber = 0;
  int body = 0, bodyDown = 0, bodyUp = 0, feet = 0, eyebrows = 0, face = 0, hair = 0;
  int mustache = 0;
  int ears = 0, glasses = 0, finger_l = 0, finger_r = 0, neck = 0, wrist_l = 0, wrist_r = 0;
  // A preset has a mount but no voice or helmet, so those cannot be restored from it.
  int mount = 0;
  std::string colorEye, colorHair;
  RECORD_FIELDS(presetNumber, body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache, ears, glasses, finger_l,
                finger_r, neck, wrist_l, wrist_r, mount, colorEye, colorHair)
};

struct Symbol {
  int icon = 0;
  std::string own;  // ids between commas
  int frame = 0;
  std::string frameOwn;
  DateTime lastUpdatedAt;
  RECORD_FIELDS(icon, own, frame, frameOwn, lastUpdatedAt)
};

struct PlayerMountItem {
  std::string own;  // ids between commas
  int equip = 0;
  RECORD_FIELDS(own, equip)
};

struct ProductPurchaseInfo {
  int id = 0;
  int count = 0;  // times bought
  DateTime endTime;
  RECORD_FIELDS(id, count, endTime)
};

struct UserPigBankInfo {
  int64_t point = 0, count = 0;
  // The level starts at 1, not 0, when nothing has been read.
  int level = 1, ticket = 0;
  RECORD_FIELDS(point, count, level, ticket)
};

}  // namespace quellin
