/*
 * Checks the lists of items and mounts that a player owns, and the end times of items lent for a
 * while. Lent items join the owned list of their slot until their time runs out, and an expired
 * one can then be taken off an avatar that wears it.
 */
#include "avatar/owned_items.h"

#include "core/config.h"
#include "core/deployment.h"
#include "tests/avatar/avatar_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointee;

// The row of the one item that is lent for a time: see tests/content/avatar/rows.yaml.
constexpr int kLentRow = 990001, kLentItem = 40;

using OwnedItemsTest = AvatarTest;

TEST_F(OwnedItemsTest, ReadsTheSignInAnswer) {
  PlayerItemInfo items;
  // Blank and unreadable entries are dropped, so "3,,7,x" leaves 3 and 7.
  items.Init(FromJson<OwnItem>(R"({"hair":"3,,7,x","finger_l":"2",
      "limitedItemList":[{"id":990001,"endTime":"2026-03-02 13:00:00"},{"id":5,"endTime":"soon"}]})"));
  EXPECT_THAT(items.GetOwnItemList(Kind::Hair), Pointee(ElementsAre(3, 7)));
  EXPECT_THAT(items.GetOwnItemList(Kind::Body), Pointee(IsEmpty()));
  // An empty list and no list differ: Body has an empty one, Skate has none.
  EXPECT_EQ(items.GetOwnItemList(Kind::Skate), nullptr);
  EXPECT_TRUE(items.IsOwnItem(Kind::FingersL, 2));
  EXPECT_TRUE(items.IsOwnItem(Kind::Neck, kLentItem));
  EXPECT_FALSE(items.CheckLimit(kLentRow));
  // An end time that cannot be read counts as expired.
  EXPECT_TRUE(items.CheckLimit(5));

  PlayerMountItemInfo mounts;
  mounts.Init({.own = "2,4"});
  mounts.AddMountItem(PlayerMountItemInfo::Kind::WorldMove, 1);
  EXPECT_THAT(mounts.GetMountItemList(PlayerMountItemInfo::Kind::WorldMove), Pointee(ElementsAre(2, 4, 1)));
  EXPECT_FALSE(mounts.IsMountItem(PlayerMountItemInfo::Kind::SceneMove, 1));
}

TEST_F(OwnedItemsTest, RenewsFromTheLaterOfNowAndTheOldEnd) {
  Config::Current().APPLE_PLATFORM_KX = true;
  PlayerItemInfo items;
  items.Init({.limitedItemList = {{kLentRow, "2020-01-01 00:00:00"}}});
  items.AddLimitItem(kLentRow, 2);
  items.AddLimitItem(kLentRow, 3);
  // The old end has passed, so the first 2 seconds count from now; the next 3 follow that end,
  // which makes 5.
  EXPECT_EQ(items.GetLimitTimeItme(kLentRow), DateTime::UtcNow().AddSeconds(5));
  EXPECT_THAT(items.GetOwnItemList(Kind::Neck), Pointee(ElementsAre(kLentItem)));
  RunFor(6s);
  EXPECT_THAT(items.GetOwnItemList(Kind::Neck), Pointee(IsEmpty()));
}

TEST_F(OwnedItemsTest, TakesAnExpiredItemOffTheAvatar) {
  const auto avatar = Assemble(R"({"neck":40,"hair":3})");
  PlayerItemInfo items;
  items.AddLimitItem(kLentRow, 1);
  EXPECT_FALSE(items.CheckEquipItemTime(avatar));
  RunFor(2s);
  EXPECT_TRUE(items.CheckEquipItemTime(avatar));
  // Only the expired slot is cleared to 0.
  EXPECT_EQ(avatar->GetPartsInfo(Kind::Neck)->id, 0);
  EXPECT_EQ(avatar->GetPartsInfo(Kind::Hair)->id, 3);
  EXPECT_FALSE(items.IsOwnItem(Kind::Neck, kLentItem));
}

}  // namespace
}  // namespace quellin
