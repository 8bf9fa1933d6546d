/*
 * Checks the small conversions between text and lists, vectors, colours, enums and records, and
 * the identity of the device. They treat bad input differently, and callers rely on which is
 * which: list parsing skips it, Base64 and vectors throw, and enum names and colours log an error
 * and return a fallback. The last tests write to or lock the data folder, since the device
 * identity may be kept there.
 */
#include "core/text/conversions.h"

#include "core/text/color_util.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "platform/device_id.h"
#include "tests/support/engine_test.h"
#include "tests/support/read_only_folder.h"

namespace quellin {
namespace {

using Conversions = EngineTest;
using testing::ElementsAre;

// The gap between Home and Pub leaves values such as 1 without a name.
NAMED_ENUM(Place, Home, Pub = 4);

TEST_F(Conversions, ListsSkipWhatIsNotAnInteger) {
  // 4294967296 is 2^32 and does not fit an int, so it is skipped like the empty entry and the x;
  // the long list below accepts it. Spaces around a number do no harm.
  EXPECT_THAT(Extension::SplitToIntList("3,,x, -2 ,4294967296"), ElementsAre(3, -2));
  EXPECT_THAT(Extension::ToLongList(std::vector<std::string>{"4294967296", "1.5"}), ElementsAre(4294967296));
  EXPECT_EQ(Extension::Join(std::vector{1000, -2}, ';'), "1000;-2");
}

TEST_F(Conversions, Base64CarriesUtf8) {
  EXPECT_EQ(Extension::ToBase64("가"), "6rCA");
  // The part after the slash decodes to the byte FF, which is not valid UTF-8 and is replaced by
  // U+FFFD instead of failing.
  EXPECT_EQ(Extension::FromBase64("6rCA/w=="), "가\uFFFD");
  EXPECT_EQ(Extension::FromBase64(""), "");
  EXPECT_THROW(Extension::FromBase64("6r!A"), DataError);
}

TEST_F(Conversions, Vectors) {
  // Missing components become 0 and anything after the third is ignored, even if it is no number.
  // An empty one among the first three throws.
  EXPECT_EQ(GameUtil::CommaStringToVector3("1.5"), Vec3(1.5, 0, 0));
  EXPECT_EQ(GameUtil::CommaStringToVector3("1, -2,3,x"), Vec3(1, -2, 3));
  EXPECT_EQ(GameUtil::Vector3ToCommaString({0.1f, -2, 1000}), "0.1,-2,1000");
  EXPECT_THROW(GameUtil::CommaStringToVector3("1,,3"), DataError);
}

TEST_F(Conversions, WhatHasNoNameOrColourIsLogged) {
  ExpectError("Cannot Convert Enum To String");
  ExpectError("invalid hex code - 855100");
  EXPECT_EQ(GameUtil::ConvertString(Place::Pub), "Pub");
  EXPECT_EQ(GameUtil::ConvertString(Place{1}), "");
  EXPECT_EQ(ColorUtil::HexColor("#000000B2"), ColorUtil::KX_BLACK_ALPHA_178);
  // Without the leading # the code is refused, and white is returned after the error is logged.
  EXPECT_EQ(ColorUtil::HexColor("855100"), kWhite);
}

TEST_F(Conversions, ADestroyedTargetIsNotAMissingOne) {
  auto target = std::make_unique<Tracked>();
  const Ref<Tracked> ref = target.get();
  EXPECT_FALSE(EngineObjectUtility::IsDestroyed(ref));
  target.reset();
  // The Ref still knows that it once had a target, so it counts as destroyed; a plain null never
  // had one and does not.
  EXPECT_TRUE(EngineObjectUtility::IsDestroyed(ref));
  EXPECT_TRUE(Extension::IsEngineNull(ref));
  EXPECT_FALSE(EngineObjectUtility::IsDestroyed(nullptr));
}

TEST_F(Conversions, DeepCopyMatchesFieldsByName) {
  struct Received {
    int round = 7, extra = 1;
    RECORD_FIELDS(round, extra)
  };
  struct Kept {
    int own = 2, round = 0;
    RECORD_FIELDS(own, round)
  } kept;
  struct Clashing {
    int64_t round = 0;
    RECORD_FIELDS(round)
  } clashing;
  GameUtil::DeepCopy(Received(), kept);
  // own has no counterpart in the source and keeps its 2, and extra is ignored because the target
  // lacks it.
  EXPECT_EQ(std::pair(kept.own, kept.round), std::pair(2, 7));
  // The same name with another type, int against int64_t, throws; the value is not converted.
  EXPECT_THROW(GameUtil::DeepCopy(Received(), clashing), std::logic_error);
}

TEST_F(Conversions, TheDeviceIdIsStableAndHidesItsSource) {
  const std::string id = GameUtil::GetUniqueDeviceID();
  EXPECT_EQ(GameUtil::GetUniqueDeviceID(), id);
  // Giving the machine another identity must change the id, which shows that the id is derived
  // from it.
  WriteFileAtomically(DataFolder() / "machine-id", "0123456789abcdef");
  EXPECT_THAT(GameUtil::GetUniqueDeviceID(),
              testing::AllOf(testing::Ne(id), testing::SizeIs(40), Not(testing::HasSubstr("0123456789abcdef"))));
}

// A machine without an identity of its own, whose data folder takes no files either, as in a bare container.
TEST_F(Conversions, AMadeMachineIdentityLastsTheRunWhereTheDataFolderTakesNoFiles) {
  const ReadOnlyFolder readOnly(DataFolder());
  const std::string made = MachineIdentity({});
  EXPECT_FALSE(IsBlank(made));
  // The empty folder checked below shows that the second call got the same identity from memory,
  // not from a file.
  EXPECT_EQ(MachineIdentity({}), made);
  EXPECT_TRUE(std::filesystem::is_empty(DataFolder()));
}

}  // namespace
}  // namespace quellin
