/*
 * Defines the records that tell who is in a ground, what they look like and where they stand.
 * Those with a `TOPIC` build on `GroundHeader`, which carries `groundName` and `n64`. A field list
 * in a derived record hides the header's, so each such list has to bring those two in again.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/fields.h"

// Players in the world, in the form of the message bus.
namespace quellin {

struct GroundHeader {
  std::string groundName, n64;
  RECORD_FIELDS(groundName, n64)
};

struct GroundPlayer : GroundHeader {
  static constexpr std::string_view TOPIC = "GP";

  std::string nickname;
  int gender = 0, body = 0, bodyDown = 0, bodyUp = 0, feet = 0, eyebrows = 0, face = 0, hair = 0, mustache = 0,
      ears = 0, glasses = 0, finger_l = 0, finger_r = 0, neck = 0, wrist_l = 0, wrist_r = 0;
  std::string colorEye, colorHair;
  float x = 0, y = 0, z = 0;
  int r = 0;
  bool isMount = false;
  int mountId = 0;

  // The header's own description supplies `groundName` and `n64`; without this call they would be
  // left out.
  void Describe(Fields& fields) {
    GroundHeader::Describe(fields);
    OPTIONAL_FIELDS(nickname, gender, body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache, ears, glasses,
                    finger_l, finger_r, neck, wrist_l, wrist_r, colorEye, colorHair, x, y, z, r, isMount, mountId);
  }
};

struct GroundPlayerList : GroundHeader {
  static constexpr std::string_view TOPIC = "GPL";

  // Each entry is a full `GroundPlayer` with a header of its own, besides the header of the list.
  std::vector<GroundPlayer> infos;
  RECORD_FIELDS(groundName, n64, infos)
};

struct GroundPlayerMove : GroundHeader {
  static constexpr std::string_view TOPIC = "GPM";

  float x = 0, y = 0, z = 0;
  int r = 0;
  bool isMount = false;
  int mountId = 0;
  RECORD_FIELDS(groundName, n64, x, y, z, r, isMount, mountId)
};

// Adds no fields, so the inherited description serves and the topic alone sets it apart.
struct GroundPlayerOut : GroundHeader {
  static constexpr std::string_view TOPIC = "GPO";
};

struct PlayerShortInfo : GroundHeader {
  static constexpr std::string_view TOPIC = "PSI";
  NAMED_ENUM(NAME_COLOR, WHITE, PURPLE, GOLD);

  std::string nickname, badge;
  int grade = 0, index = 0;
  RECORD_FIELDS(groundName, n64, nickname, badge, grade, index)
};

struct StatusMessage {
  std::string status;
  RECORD_FIELDS(status)
};

}  // namespace quellin
