/*
 * Pins that entries stay in insertion order: assigning keeps a key's place, while erasing and
 * adding it again moves it to the end.
 */
#include "engine/base/ordered_map.h"

#include <gmock/gmock.h>

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsInsertionOrderThroughEditsAndCopies) {
  OrderedMap<int, std::string> map{{9, "a"}, {1, "b"}, {5, "c"}};
  map[1] = "B";
  map.erase(9);
  map[9] = "again";
  auto copy = map;
  // Clearing the original shows that the copy holds its own entries.
  map.clear();
  copy.at(5) = "C";
  EXPECT_THAT(copy, ElementsAre(Pair(1, "B"), Pair(5, "C"), Pair(9, "again")));
  EXPECT_THROW(map.at(5), std::out_of_range);
  EXPECT_THAT((OrderedSet<int>{3, 1, 3, 2}), ElementsAre(3, 1, 2));
}

}  // namespace
}  // namespace quellin
