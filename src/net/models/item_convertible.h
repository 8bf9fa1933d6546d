#pragma once

#include <string>

#include "engine/base/fields.h"

namespace quellin {

// Base of the records that carry an avatar's nineteen slots. An id of 0 is an empty slot. A record that orders or
// spells them otherwise on the wire describes them itself.
struct IItemConvertible {
  int body = 0, bodyDown = 0, bodyUp = 0, feet = 0, eyebrows = 0, face = 0, hair = 0, mustache = 0;
  std::string colorEye, colorHair;  // "#RRGGBB", or the id of a colour
  int ears = 0, fingerL = 0, fingerR = 0, glasses = 0, neck = 0, wristL = 0, wristR = 0, helmet = 0, voice = 0;

  void Describe(Fields& fields) {
    DescribeLooks(fields);
    OPTIONAL_FIELDS(voice);
  }
  // All but the voice.
  void DescribeLooks(Fields& fields) {
    OPTIONAL_FIELDS(body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache, colorEye, colorHair, ears, fingerL,
                    fingerR, glasses, neck, wristL, wristR, helmet);
  }
};

namespace ItemConverter {

inline void SetItem(IItemConvertible& to, const IItemConvertible& from) { to = from; }

template <class T>
T ConvertTo(const IItemConvertible& from) {
  T to{};
  SetItem(to, from);
  return to;
}

}  // namespace ItemConverter
}  // namespace quellin
