#include "engine/render/screen.h"

#include <gtest/gtest.h>

namespace quellin {
namespace {

TEST(ScreenTest, AWindowTooLargeForTheDisplayTakesTheLargestSizeOfItsProportionsThatFits) {
  struct Case {
    Vec2i size, room, fitted;
  };
  for (const Case& fit : {
           Case{{1600, 900}, {1280, 720}, {1280, 720}},    // a screen of the same proportions
           Case{{1600, 900}, {1366, 738}, {1312, 738}},    // less a panel: the height decides
           Case{{1920, 1080}, {1280, 1024}, {1280, 720}},  // a squarer screen: the width decides
           Case{{1600, 900}, {1920, 1050}, {1600, 900}},   // room enough: never made larger
           Case{{1600, 900}, {0, 0}, {1600, 900}},         // a display that tells nothing
       }) {
    const Vec2i fitted = Screen::FitWithin(fit.size, fit.room);
    EXPECT_EQ(fitted.x, fit.fitted.x) << fit.size.x << "x" << fit.size.y << " in " << fit.room.x << "x" << fit.room.y;
    EXPECT_EQ(fitted.y, fit.fitted.y) << fit.size.x << "x" << fit.size.y << " in " << fit.room.x << "x" << fit.room.y;
  }
}

}  // namespace
}  // namespace quellin
