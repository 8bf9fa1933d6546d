#pragma once

#include <string>

#include "engine/base/random.h"
#include "net/models/item_convertible.h"

namespace quellin::practice {

// An outfit of the items that come with an avatar, chosen by chance.
void Dress(IItemConvertible& outfit, uint8_t gender, Random& random);

// A bot of the tables as every server shows it, on the floor and at its table alike: chosen by its nickname.
struct BotLooks {
  uint8_t gender = 0;
  int level = 0;
  IItemConvertible outfit;
};
BotLooks LooksOfBot(const std::string& nickname);

}  // namespace quellin::practice
