/*
 * Keeps the texts of the current language in three maps and answers look-ups by key. The language
 * has to be set before a load, because the file names are built from it. A load takes the built-in
 * file first and the CSV file otherwise, and passes its text to `ParseTexts`, which fills the map.
 * The shared `State` also remembers whether the interface map is complete, so that the start-up
 * check doesn't replace a full set with its few texts.
 */
#include "data/lang.h"

#include "core/debug.h"
#include "core/player_prefs.h"
#include "data/assets/table_files.h"
#include "engine/assets/asset_store.h"
#include "engine/base/decimal.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"

namespace quellin {
namespace Lang {
namespace {

struct State {
  // Constructing the state hands the translator to `Text`, whose keys are from then on looked up
  // among the interface texts.
  State() { Text::SetTranslator(&Translate); }
  static std::string Translate(std::string_view key) { return GET_UI(key); }

  Language language = Language::eng;
  Texts DESC, DESC_UI, FAQ;
  // The language whose whole interface texts `DESC_UI` holds, rather than only those of the start-up check.
  std::optional<Language> wholeInterface;
};

std::string Find(const Texts& texts, std::string_view key, std::string_view kind) {
  if (key.empty()) return {};
  if (const auto found = texts.find(key); found != texts.end()) return found->second;
  Debug::LogError("{} not exist key : {}", kind, key);
  return std::string(key);
}

// A stored value that is no number, or a number outside the enum, is passed over in favour of the
// device's language. Nothing is written back.
Language GetLanguage() {
  const std::optional<int> stored = TryParse<int>(PlayerPrefs::GetString(PlayerPrefs::Key::LangKey));
  if (stored && IsDefined(Language{*stored})) return Language{*stored};
  return SystemLang(Culture::Current());
}

// Whether the file was there to be read.
Task<bool> LOADAsync(std::string prefix, Texts State::* texts, bool clear) {
  const std::string fileName = prefix + EnumName(lang());
  AssetRef<TextAsset> file = Assets().LoadBuiltIn<TextAsset>("Csv/" + fileName);
  if (!file) file = co_await LoadCsvFile(fileName);
  if (!file || file->Text().empty()) co_return false;
  // Clears only once a new text is in hand, so a file that is absent or empty leaves the old texts
  // in place.
  if (clear) (Service<State>().*texts).clear();
  ParseTexts(fileName, file->Text(), Service<State>().*texts);
  co_return true;
}

}  // namespace

Language lang() { return Service<State>().language; }

std::string GET_UI(std::string_view key) { return Find(Service<State>().DESC_UI, key, "desc ui"); }
std::string GET_DESC(std::string_view key) { return Find(Service<State>().DESC, key, "desc"); }
std::string GET_FAQ(std::string_view key) { return Find(Service<State>().FAQ, key, "desc faq"); }

// An empty key gives the empty text here too, rather than nothing.
std::optional<std::string> TryGET_UI(std::string_view key) {
  if (!key.empty() && !Service<State>().DESC_UI.contains(key)) return std::nullopt;
  return GET_UI(key);
}

std::string AgreeKey(std::string_view key, const Decimal& count) {
  return count == 1 ? std::string(key) + "_ONE" : std::string(key);
}

std::string ConvertLanguageToString(Language language) { return GET_UI("LANGUAGE_" + ToUpper(EnumName(language))); }

Task<> INITAsync(bool reload) {
  Service<State>().language = GetLanguage();
  co_await LOADAsync("desc_", &State::DESC, reload);
  // Only a file that was really read marks the interface as complete.
  if (co_await LOADAsync("desc_ui_", &State::DESC_UI, reload)) Service<State>().wholeInterface = lang();
  co_await LOADAsync("faq_kx_", &State::FAQ, reload);
  // Comes after all three loads, so that texts refreshed by it find the new entries.
  Text::LanguageChanged();
}

// The start-up check's texts are among the interface's own. Once those are loaded in the language, the title that
// comes back after a sign-out keeps them: the lobby menu that waits beneath it, and the pages the title opens, show
// them before the tables load again.
Task<> INIT_PATCHAsync() {
  State& state = Service<State>();
  state.language = GetLanguage();
  if (state.wholeInterface == state.language) co_return;
  // The mark goes before the load, since the load replaces the full set with a partial one.
  state.wholeInterface.reset();
  co_await LOADAsync("desc_patch_", &State::DESC_UI, true);
}

Task<> SET_LANGAsync(Language language, bool reload) {
  Service<State>().language = language;
  // Stored before the reload, because `INITAsync` reads the language back from the settings.
  // Without a reload the maps keep the texts they have, although `lang()` already gives the new
  // language.
  PlayerPrefs::SetString(PlayerPrefs::Key::LangKey, std::to_string(ToInt(language)));
  if (reload) co_await INITAsync(true);
}

Language SystemLang(const Culture& culture) {
  if (&culture == &Culture::Invariant()) return Language::eng;  // the device has not chosen
  // The enum's names double as three-letter codes, so "kor" is found directly. Chinese has two
  // members, neither named by the plain code, and is told apart below.
  if (const auto language = ParseEnum<Language>(culture.threeLetterLanguage)) return *language;
  if (culture.language == "zh") {
    // "zh-Hant-HK" and "zh-TW" give `zht`; "zh-CN" gives `zhc`.
    static const Regex traditional("Hant|^zh-(TW|HK|MO)");
    return traditional.IsMatch(culture.name) ? Language::zht : Language::zhc;
  }
  Debug::LogError("[Lang] Language not supported. ISO639-Lang Name : {}, Culture : {}", culture.threeLetterLanguage,
                  culture.name);
  return Language::eng;
}

void ParseTexts(std::string_view fileName, std::string_view content, Texts& texts) {
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  for (const std::string& line : Split(ReplaceAll(content, "\r", ""), '\n')) {
    ++lineNumber;
    if (line.empty()) continue;
    // The line "a","b" splits into a piece with a leading quote and a piece with a trailing one,
    // which are cut off below. Pieces after the second are ignored.
    std::vector<std::string> pieces = Split(line, "\",\"");
    if (pieces.size() < 2 || pieces[0].empty() || pieces[1].empty()) {
      Debug::LogError("{}:{}: not a key and a text", fileName, lineNumber);
      continue;
    }
    const std::string key = pieces[0].substr(1);
    pieces[1].pop_back();
    // The first text of a key wins, also over a later file. When a map isn't cleared before a
    // load, its old texts therefore stay and each repeat is logged.
    if (!texts.try_emplace(key, ReplaceAll(ReplaceAll(pieces[1], "\\n", "\n"), "<br>", "\n")).second) {
      Debug::LogError("{} exist key : {}", fileName, key);
    }
  }
}

}  // namespace Lang

std::string LanguageConverter::GetLangString(const ILanguageConvertible& from, Lang::Language language) {
  // In the order of `Language`, eight of whose members the server spells differently.
  const std::string* texts[] = {&from.eng, &from.kor, &from.zhc, &from.zht, &from.tha, &from.jpn, &from.mng,
                                &from.idn, &from.esp, &from.vnm, &from.rus, &from.deu, &from.fra, &from.tur,
                                &from.ita, &from.mys, &from.bgd, &from.prt, &from.phl, &from.hin};
  // The number of the language is the index, so the list above must match the enum in order and
  // length. `rus` is 10 and finds the eleventh entry; `are`, `irn` and `pak` have no language and
  // are left out.
  if (IsDefined(language)) return *texts[ToInt(language)];
  Debug::LogError("[LanguageConverter] Invalid Language! {}", EnumName(language));
  return {};
}

// Copies just the texts. The other fields of a record that derives from the type stay as they
// were.
void LanguageConverter::SetLangProperties(ILanguageConvertible& to, const ILanguageConvertible& from) { to = from; }

}  // namespace quellin
