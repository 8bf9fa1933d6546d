#include "scenes/downloads.h"

#include "engine/tasks/cancel.h"
#include "tests/support/served_packs.h"

namespace quellin {
namespace {

using DownloadsServedTest = ServedPacksTest;

// A label has something to download until its packs are in, again once they are removed, and never when the catalog
// does not know it or the asking is cancelled.
TEST_F(DownloadsServedTest, ALabelNeedsADownloadUntilItsPacksAreInAndAgainOnceTheyAreRemoved) {
  const auto needs = [&](std::string label, CancelToken token = {}) {
    return Await(Downloads::CheckDownloadRequiredFilesAsync(token, std::move(label)));
  };
  EXPECT_TRUE(needs("world"));
  EXPECT_FALSE(needs("sky")) << "no such label";
  CancelSource cancelled;
  const CancelToken token = cancelled.Token();
  cancelled.Cancel();
  EXPECT_FALSE(needs("world", token));

  EXPECT_EQ(Await(Downloads::DownloadAsync("world", {this, [](float) {}}, {})), true);
  EXPECT_FALSE(needs("world"));
  Downloads::RemoveAddressable("world");
  EXPECT_TRUE(needs("world"));
}

}  // namespace
}  // namespace quellin
