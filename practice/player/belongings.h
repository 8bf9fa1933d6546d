/*
 * What an account owns and wears, with the defaults of a new account.
 */
#pragma once

#include <optional>
#include <vector>

#include "net/models/player_items.h"

// Records for `Accounts::Load` and `Store`.
namespace quellin::practice {

struct OwnedSymbols {
  int icon = 1, frame = 0;
  // Includes the icon and frame worn by default, so that equipping them again passes the ownership
  // check.
  std::vector<int> symbols{1}, frames{0};
  std::vector<LimitedSymbol> limited;
  DateTime updatedAt;
  RECORD_FIELDS(icon, frame, symbols, frames, limited, updatedAt)
};

struct OwnedEmotions {
  PlayerEmotionInfo owned = PlayerEmotionInfo::GetDefault();
  // Empty until the player first equips a set.
  std::optional<PlayerEmotionInfo> equipped;
  RECORD_FIELDS(owned, equipped)
};

}  // namespace quellin::practice
