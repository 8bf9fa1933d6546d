/*
 * Exercises the settings store through what it leaves on disk: values are set and saved, or
 * carried over a restart, and then read by a fresh Settings on the same file, so that memory
 * cannot answer for the file. Failures are made by writing damaged text, by putting a directory
 * where the file belongs and by killing the process during a write.
 */
#include "engine/base/settings.h"

#include <csignal>

#include <sys/resource.h>

#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class SettingsTest : public EngineTest {
 protected:
  const std::filesystem::path m_file = DataFolder() / "settings.json";
};

TEST_F(SettingsTest, ValuesKeepTheirNamesAndTypesAcrossARestart) {
  // A name holds one type at a time: the number set next takes the place of this text, which then
  // reads as the fallback.
  Settings::Shared().SetString("level,1 ", "first a text");
  Settings::Shared().SetInt("level,1 ", INT32_MIN);
  Settings::Shared().SetFloat("volume", 1.f / 3);
  Settings::Shared().SetFloat("limit", INFINITY);
  Settings::Shared().SetString("name", "가\"\n");
  Settings::Shared().SetInt("gone", 1);
  RestartEngine();
  // The first restart has already carried "gone" over, so the removal has to reach the file as
  // well.
  Settings::Shared().Remove("gone");
  RestartEngine();

  const Settings stored(m_file);
  EXPECT_EQ(stored.GetInt("level,1 "), INT32_MIN);
  EXPECT_EQ(stored.GetString("level,1 ", "fallback"), "fallback");
  EXPECT_EQ(stored.GetFloat("volume"), 1.f / 3);
  EXPECT_EQ(stored.GetFloat("limit"), INFINITY);
  EXPECT_EQ(stored.GetString("name"), "가\"\n");
  EXPECT_FALSE(stored.Has("gone"));
}

TEST_F(SettingsTest, EachCorruptFileIsSetAside) {
  ExpectError("is kept as");
  int number = 0;
  // The last text is valid JSON with a good "a" beside a bad float; the file is refused as a
  // whole, so "a" is absent too.
  for (const char* text : {"", R"({"ints":{"a":1)", "null", R"({"ints":{"a":1},"floats":{"b":"x"},"texts":{}})"}) {
    WriteFileAtomically(m_file, text);
    Settings settings(m_file);
    EXPECT_FALSE(settings.Has("a"));
    settings.SetInt("fresh", 1);
    EXPECT_TRUE(settings.Save());
    // The counter goes up before it is formatted, so the copies run from corrupt-1 to corrupt-4
    // and none replaces an earlier one.
    EXPECT_EQ(ReadFileIfPresent(fmt::format("{}.corrupt-{}", m_file.string(), ++number)), text);
  }
}

TEST_F(SettingsTest, AFailedSaveSaysSoAndIsTriedAgain) {
  ExpectError("were not saved");
  Settings settings(m_file);
  settings.SetInt("a", 1);
  std::filesystem::create_directory(m_file);
  EXPECT_FALSE(settings.Save());
  EXPECT_EQ(settings.SaveError(), m_file.string() + " (Is a directory)");
  std::filesystem::remove(m_file);
  // Nothing is set in between, so the failed save must have kept "a" as still to be written.
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(settings.SaveError(), "");
  EXPECT_EQ(Settings(m_file).GetInt("a"), 1);
}

// A save beside the frame: a change made while it writes waits for the next save, a later save comes after it, and
// its failure is told once it is waited for, its changes going to the next save.
TEST_F(SettingsTest, ASaveBesideTheFrameKeepsTheChangesMadeMeanwhile) {
  ExpectError("were not saved");
  Settings settings(m_file);
  settings.SetInt("a", 1);
  settings.SaveBeside();
  settings.SetInt("b", 1);
  EXPECT_TRUE(settings.Saved());
  EXPECT_EQ(Settings(m_file).GetInt("a"), 1);
  EXPECT_FALSE(Settings(m_file).Has("b"));
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(Settings(m_file).GetInt("b"), 1);
  settings.SetInt("a", 2);
  settings.SaveBeside();
  settings.SetInt("a", 3);
  // Were this save overtaken by the one still writing, the file would end with 2.
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(Settings(m_file).GetInt("a"), 3);

  std::filesystem::remove(m_file);
  std::filesystem::create_directory(m_file);
  settings.SetInt("c", 1);
  settings.SaveBeside();
  EXPECT_FALSE(settings.Saved());
  EXPECT_EQ(settings.SaveError(), m_file.string() + " (Is a directory)");
  std::filesystem::remove(m_file);
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(Settings(m_file).GetInt("c"), 1);
}

using SettingsDeathTest = SettingsTest;

TEST_F(SettingsDeathTest, AKillInTheMiddleOfASaveLosesNothingSavedBefore) {
  Settings settings(m_file);
  settings.SetString("token", "old");
  settings.Save();
  const auto dieWhileSaving = [&] {
    // A write past 10 bytes raises SIGXFSZ, which the handler turns into SIGKILL, so the process
    // dies with no chance to tidy up. EXPECT_EXIT runs this in a child process, and the test
    // itself goes on to read the file.
    const rlimit tenBytes{10, 10};
    setrlimit(RLIMIT_FSIZE, &tenBytes);
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    settings.SetString("token", "new");
    settings.Save();
  };
  EXPECT_EXIT(dieWhileSaving(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(Settings(m_file).GetString("token"), "old");
}

}  // namespace
}  // namespace quellin
