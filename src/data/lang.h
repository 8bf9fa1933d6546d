#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/language_convertible.h"
#include "engine/base/enum.h"
#include "engine/tasks/task.h"

namespace quellin {

class Decimal;
struct Culture;

// Every text that the player reads, by key, in the current language.
namespace Lang {

// The number is stored in the settings; the name ends the names of the language's files.
NAMED_ENUM(Language, eng, kor, zhc, zht, tha, jpn, mon, ind, spa, vie, rus, deu, fra, tur, ita, msa, ben, por, fil,
           hin);

Language lang();

// An unknown key is logged as an error and stands in for its text. An empty key gives the empty text.
std::string GET_UI(std::string_view key);
std::string GET_DESC(std::string_view key);
std::string GET_FAQ(std::string_view key);
// Nothing for an unknown key, and no error.
std::optional<std::string> TryGET_UI(std::string_view key);
// The key of the text that agrees with `count`: `key`_ONE, in the singular, under a count of one, and `key` under any
// other.
std::string AgreeKey(std::string_view key, const Decimal& count);

std::string ConvertLanguageToString(Language language);

// Loads the stored language, or else the device's. Without `reload` the texts already loaded are kept.
Task<> INITAsync(bool reload);
// Loads only the few interface texts that are needed before the download check.
Task<> INIT_PATCHAsync();
Task<> SET_LANGAsync(Language language, bool reload);

// English for a culture that has no texts.
Language SystemLang(const Culture& culture);

using Texts = std::map<std::string, std::string, std::less<>>;
// Adds the lines `"key","value"` of a language file. A malformed line or a repeated key is logged and skipped.
void ParseTexts(std::string_view fileName, std::string_view content, Texts& texts);

}  // namespace Lang

namespace LanguageConverter {

std::string GetLangString(const ILanguageConvertible& from, Lang::Language language);
void SetLangProperties(ILanguageConvertible& to, const ILanguageConvertible& from);

}  // namespace LanguageConverter
}  // namespace quellin
