/*
 * Serves notices, system chat lines, forbidden words and countries. A notice carries its texts in
 * its row, while a chat row only proves that the id exists: its words come from Lang under a key
 * built from the id, and the caller's values are then put in. Forbidden words are indexed in upper
 * case as the rows load, and both checks compare whole pieces between spaces with that index.
 */
#include "data/csv/text_scripts.h"

#include <algorithm>

#include "data/lang.h"
#include "engine/base/decimal.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/text/markup.h"

namespace quellin {

std::string NoticeScript::GetMessage(int index) const {
  const NoticeScriptData* notice = GET(index);
  if (!notice) return {};
  return Lang::lang() == Lang::Language::kor ? notice->kor : notice->eng;
}

namespace {

// The words of a kind, in agreement with the number of other winners where its text counts them ({2}, its third
// value).
std::string Words(std::string_view prefix, SystemChatScriptData::Id id, std::string_view others = {}) {
  using enum SystemChatScriptData::Id;
  // The enum's number ends the key: LottoWinnder is 3, which gives SYSTEMCHAT_DESC_3.
  std::string key = fmt::format("{}{}", prefix, ToInt(id));
  if (id == LottoWinnder || id == BigWheelTopAmount || id == LottoTopAmount)
    if (const auto count = Decimal::TryParse(others)) key = Lang::AgreeKey(key, *count);
  return Lang::GET_DESC(key);
}

}  // namespace

// The text as stored, with its places for values unfilled.
std::string SystemChatScriptData::desc() const { return Words("SYSTEMCHAT_DESC_", id); }

std::string SystemChatScriptData::colorDesc() const { return Words("SYSTEMCHAT_COLOR_DESC_", id); }

std::string SystemChatScript::GET_MSG(SystemChatScriptData::Id id, Part v1, Part v2, Part v3, Part v4, Part v5) const {
  // v3 is used twice: as the count that selects the wording and as the value shown at {2}.
  return GET(id) ? FormatText(Words("SYSTEMCHAT_DESC_", id, v3), v1, v2, v3, v4, v5) : "";
}

std::string SystemChatScript::GET_COLOR_MSG(SystemChatScriptData::Id id, Part v1, Part v2, Part v3, Part v4,
                                            Part v5) const {
  // The coloured texts are markup, and the values include players' nicknames.
  return GET(id) ? FormatText(Words("SYSTEMCHAT_COLOR_DESC_", id, v3), EscapeMarkup(v1), EscapeMarkup(v2),
                              EscapeMarkup(v3), EscapeMarkup(v4), EscapeMarkup(v5))
                 : "";
}

void ForbiddenWordScript::AddRow(RowReader read) {
  Script_ListData::AddRow(read);
  const ForbiddenWordScriptData& row = GetList().back();
  // A word listed under both sorts is forbidden in chat whichever row comes first: a new entry
  // starts as false, and |= can turn it true but not back.
  m_words[ToUpper(row.forbiddenWord)] |= row.sort != ForbiddenWordScriptData::SORT_TYPE::NICKNAME;
}

bool ForbiddenWordScript::CheckForbiddenWordInNickname(std::string_view nickname) const {
  // Both sorts count for nicknames, so being in the index is enough. With BAD listed, "Big bad" is
  // caught and "Bigbad" is not.
  return std::ranges::any_of(Split(ToUpper(nickname), ' '), [&](const auto& piece) { return m_words.contains(piece); });
}

std::string ForbiddenWordScript::ChangeForbiddenWordInChat(std::string_view word) const {
  // Breaks become spaces first, so that a word beside one is a piece of its own; "\r\n" leaves two
  // spaces.
  std::vector<std::string> pieces = Split(ReplaceAll(ReplaceAll(word, "\n", " "), "\r", " "), ' ');
  for (std::string& piece : pieces) {
    const auto found = m_words.find(ToUpper(piece));
    // A word forbidden in nicknames only is found but left as it is. The stars follow the length
    // in UTF-16 units, not in bytes.
    if (found != m_words.end() && found->second) piece.assign(Utf16Length(piece), '*');
  }
  return Join(pieces, " ");
}

const CountryScriptData* CountryScript::GET_BY_CODE(std::string_view code) const {
  return First([&](const auto& row) { return row.code == code; });
}

}  // namespace quellin
