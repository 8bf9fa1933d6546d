/*
 * Checks sequence helpers, a two-key dictionary and a priority queue against small literal inputs.
 * The sequence cases compare the order of a result as well as its contents. The container cases
 * drive one object through several calls, so a line there depends on the state left by those
 * before it.
 */
#include "core/collections.h"

#include <list>
#include <map>
#include <set>

#include <gmock/gmock.h>

namespace quellin {
namespace {

using namespace SequenceUtil;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(SequenceUtil, JoinsAndFiltersInOrder) {
  const std::vector<int> some{1, 2};
  const std::vector<int>* absent = nullptr;
  // The null pointer adds nothing, and the set yields 4 before 5 because it is sorted.
  EXPECT_THAT(Concat<int64_t>(&some, absent, Yield(3), std::set{5, 4}), ElementsAre(1, 2, 3, 4, 5));
  // The keys are 1, 0, 1, 0, 2, so 11 and 30 go as later duplicates.
  EXPECT_THAT(DistinctBy(std::vector{21, 10, 11, 30, 2}, [](int n) { return n % 10; }), ElementsAre(21, 10, 2));
  EXPECT_THAT(NotNull(std::vector{absent, &some}), ElementsAre(&some));
}

TEST(SequenceUtil, ReadOnlyFormsCopyOnlyWhenTheyMust) {
  std::vector<int> row{1, 2};
  std::list<int> chain{1, 2};
  const auto sameRow = AsReadOnlyList(row);
  // A list cannot be indexed, so this form holds a copy that the later write of 9 does not reach.
  const auto copiedChain = AsReadOnlyList(chain);
  const auto sameChain = AsReadOnlyCollection(chain);
  row.front() = chain.front() = 9;
  EXPECT_EQ(sameRow[0], 9);
  EXPECT_EQ(copiedChain[0], 1);
  EXPECT_EQ(sameChain.front(), 9);
}

TEST(SequenceUtil, IntersectsEveryGroup) {
  using Groups = std::vector<std::vector<int>>;
  EXPECT_THAT(IntersectAll(Groups{}), IsEmpty());
  EXPECT_THAT(IntersectAll(Groups{{3, 1, 3}}), ElementsAre(3, 1));
  // 3 is absent from the second group and 2 from the third; the rest keep the first group's order.
  EXPECT_THAT(IntersectAll(Groups{{4, 3, 2, 1}, {1, 2, 4}, {4, 1, 3}}), ElementsAre(4, 1));
}

TEST(SequenceUtil, WalksGraphs) {
  std::map<char, std::string> edges{{'a', "cd"}, {'b', "e"}, {'c', "f"}, {'d', "f"}};
  const auto next = [&](char node) { return edges[node]; };
  const auto order = [&](bool throwOnCycle) {
    std::set<char> visited;
    std::vector<char> sorted;
    OrderByDependenciesVisit('a', visited, sorted, next, throwOnCycle);
    return sorted;
  };
  // Siblings come out together before the walk descends into each in turn. Nothing marks visited
  // nodes, so f appears under both c and d.
  EXPECT_THAT(Flatten(std::string("ab"), next), ElementsAre('a', 'b', 'c', 'd', 'f', 'f', 'e'));
  EXPECT_THAT(order(true), ElementsAre('f', 'c', 'd', 'a'));

  // This closes the cycle a, c, f, a. Without throwing, the edge back to a is skipped and the
  // order stays as before.
  edges['f'] = "a";
  EXPECT_THAT(order(false), ElementsAre('f', 'c', 'd', 'a'));
  EXPECT_THAT([&] { order(true); }, testing::ThrowsMessage<std::logic_error>("Cyclic dependency."));
}

TEST(MultiKeyDictionary, OnlyIndexingAddsAnInnerMap) {
  MultiKeyDictionary<int, std::string, float> map;
  EXPECT_FALSE(map.ContainsKey(1, "a"));
  EXPECT_TRUE(map.empty());
  map[1]["a"] = 2;
  EXPECT_TRUE(map.ContainsKey(1, "a"));
  EXPECT_FALSE(map.ContainsKey(1, "b"));
}

TEST(PriorityQueue, GivesTheLeastFirst) {
  PriorityQueue<int> queue;
  for (const int item : {5, 1, 3, 1}) queue.Enqueue(item);
  EXPECT_EQ(*queue.Peek(), 1);
  for (const int item : {1, 1, 3, 5}) EXPECT_EQ(queue.Dequeue(), item);
  EXPECT_EQ(queue.Peek(), nullptr);
  EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

}  // namespace
}  // namespace quellin
