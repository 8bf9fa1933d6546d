#include "data/csv/text_scripts.h"

#include <algorithm>

#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/text/markup.h"

namespace quellin {

std::string NoticeScript::GetMessage(int index) const {
  const NoticeScriptData* notice = GET(index);
  if (!notice) return {};
  return Lang::lang() == Lang::Language::kor ? notice->kor : notice->eng;
}

std::string SystemChatScriptData::desc() const { return Lang::GET_DESC(fmt::format("SYSTEMCHAT_DESC_{}", ToInt(id))); }

std::string SystemChatScriptData::colorDesc() const {
  return Lang::GET_DESC(fmt::format("SYSTEMCHAT_COLOR_DESC_{}", ToInt(id)));
}

std::string SystemChatScript::GET_MSG(SystemChatScriptData::Id id, Part v1, Part v2, Part v3, Part v4, Part v5) const {
  const SystemChatScriptData* row = GET(id);
  return row ? FormatText(row->desc(), v1, v2, v3, v4, v5) : "";
}

std::string SystemChatScript::GET_COLOR_MSG(SystemChatScriptData::Id id, Part v1, Part v2, Part v3, Part v4,
                                            Part v5) const {
  const SystemChatScriptData* row = GET(id);
  // The coloured texts are markup, and the values include players' nicknames.
  return row ? FormatText(row->colorDesc(), EscapeMarkup(v1), EscapeMarkup(v2), EscapeMarkup(v3), EscapeMarkup(v4),
                          EscapeMarkup(v5))
             : "";
}

void ForbiddenWordScript::AddRow(RowReader read) {
  Script_ListData::AddRow(read);
  const ForbiddenWordScriptData& row = GetList().back();
  m_words[ToUpper(row.forbiddenWord)] |= row.sort != ForbiddenWordScriptData::SORT_TYPE::NICKNAME;
}

bool ForbiddenWordScript::CheckForbiddenWordInNickname(std::string_view nickname) const {
  return std::ranges::any_of(Split(ToUpper(nickname), ' '), [&](const auto& piece) { return m_words.contains(piece); });
}

std::string ForbiddenWordScript::ChangeForbiddenWordInChat(std::string_view word) const {
  std::vector<std::string> pieces = Split(ReplaceAll(ReplaceAll(word, "\n", " "), "\r", " "), ' ');
  for (std::string& piece : pieces) {
    const auto found = m_words.find(ToUpper(piece));
    if (found != m_words.end() && found->second) piece.assign(Utf16Length(piece), '*');
  }
  return Join(pieces, " ");
}

const CountryScriptData* CountryScript::GET_BY_CODE(std::string_view code) const {
  return First([&](const auto& row) { return row.code == code; });
}

}  // namespace quellin
