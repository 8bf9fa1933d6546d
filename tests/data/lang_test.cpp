#include "data/lang.h"

#include "core/player_prefs.h"
#include "engine/base/format.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using enum Lang::Language;
using testing::Pair;

using LangTest = EngineTest;

TEST_F(LangTest, AMalformedLineOrRepeatedKeyIsSkipped) {
  ExpectError("sample:2: not a key and a text");
  ExpectError("sample exist key : A");
  Lang::Texts texts;
  Lang::ParseTexts("sample", "\"A\",\"one\\ntwo<br>three\"\r\nbroken\n\n\"A\",\"again\"\n\"B\",\"\"\n", texts);
  EXPECT_THAT(texts, testing::ElementsAre(Pair("A", "one\ntwo\nthree"), Pair("B", "")));
}

// The title offers pages before the rest of the texts are loaded, and says so when one cannot be opened.
TEST_F(LangTest, ThePageThatCannotBeOpenedIsExplainedOnTheTitleAndAfterIt) {
  Await(Lang::INIT_PATCHAsync());
  EXPECT_NE(Lang::TryGET_UI("WEBVIEW_UNAVAILABLE"), std::nullopt);
  Await(Lang::INITAsync(true));
  EXPECT_NE(Lang::TryGET_UI("WEBVIEW_UNAVAILABLE"), std::nullopt);
}

// After a sign-out the title starts again over the lobby's menu, which the back key and the title's own pages can
// still show: its texts stay. A language chosen since then still starts with only the start-up check's texts.
TEST_F(LangTest, TheTitleAfterASignOutKeepsTheWholeInterfaceOfItsLanguage) {
  Await(Lang::INITAsync(true));
  Await(Lang::INIT_PATCHAsync());
  EXPECT_EQ(Lang::GET_UI("SETTING_TITLE"), "Settings");
  EXPECT_EQ(Lang::GET_UI("GUIDE_GOT_IT"), "Got it");

  Await(Lang::SET_LANGAsync(kor, false));
  Await(Lang::INIT_PATCHAsync());
  EXPECT_EQ(Lang::TryGET_UI("SETTING_TITLE"), std::nullopt);
  EXPECT_NE(Lang::TryGET_UI("WEBVIEW_UNAVAILABLE"), std::nullopt);
}

TEST_F(LangTest, TheChosenLanguageSurvivesARestartAndAnUnknownKeyShowsItself) {
  Await(Lang::SET_LANGAsync(tha, false));
  RestartEngine();
  Await(Lang::INIT_PATCHAsync());
  EXPECT_EQ(Lang::lang(), tha);
  EXPECT_EQ(Lang::TryGET_UI("ATTENDANCE_REWARD_SILVER"), std::nullopt);
  Await(Lang::INITAsync(true));
  EXPECT_EQ(Lang::GET_UI("ATTENDANCE_REWARD_SILVER"), "Silver");
  ExpectError("desc ui not exist key : NOWHERE");
  EXPECT_EQ(Lang::GET_UI("NOWHERE"), "NOWHERE");
}

TEST_F(LangTest, AnUnusableStoredLanguageGivesWayToTheDevices) {
  for (const char* stored : {"thai", "99"}) {
    PlayerPrefs::SetString(PlayerPrefs::Key::LangKey, stored);
    Await(Lang::INITAsync(true));
    EXPECT_EQ(Lang::lang(), eng);
  }
  ExpectError("Language not supported");
  const std::pair<const char*, Lang::Language> cases[] = {
      {"ko-KR", kor}, {"zh-CN", zhc}, {"zh-TW", zht}, {"de_DE.UTF-8", deu}, {"fi-FI", eng}};
  for (const auto& [culture, language] : cases)
    EXPECT_EQ(Lang::SystemLang(Culture::Named(culture)), language) << culture;
}

TEST_F(LangTest, AServerTextIsFoundUnderTheServersNameForTheLanguage) {
  const ILanguageConvertible record{.eng = "hello", .esp = "hola", .hin = "namaste"};
  EXPECT_EQ(LanguageConverter::GetLangString(record, spa), "hola");
  EXPECT_EQ(LanguageConverter::GetLangString(record, hin), "namaste");
}

}  // namespace
}  // namespace quellin
