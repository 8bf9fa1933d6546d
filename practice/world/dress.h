#pragma once

#include "engine/base/random.h"
#include "net/models/item_convertible.h"

namespace quellin::practice {

// An outfit of the items that come with an avatar, chosen by chance.
void Dress(IItemConvertible& outfit, uint8_t gender, Random& random);

}  // namespace quellin::practice
