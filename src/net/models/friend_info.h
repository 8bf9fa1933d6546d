/*
 * Holds a friend's entry as plain values, every one of them listed in `RECORD_FIELDS`.
 */
#pragma once

#include <string>

#include "engine/base/fields.h"

namespace quellin {

struct FriendInfo {
  std::string nickname, lastLogin;
  int icon = 0, level = 0;
  bool isFavorite = false;
  int frame = 0;
  RECORD_FIELDS(nickname, lastLogin, icon, level, isFavorite, frame)
};

}  // namespace quellin
