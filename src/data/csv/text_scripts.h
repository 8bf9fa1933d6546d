#pragma once

#include "data/csv/script.h"

namespace quellin {

struct NoticeScriptData {
  int index = 0;
  // `id` is the Indonesian text.
  std::string kor, eng, es, jp, id, th, tw, vn;

  RECORD_FIELDS(index, kor, eng, es, jp, id, th, tw, vn)
  int GetKey() const { return index; }
};

class NoticeScript final : public Script_MapData<int, NoticeScriptData> {
 public:
  const NoticeScriptData* Get(int index) const { return Find(index); }
  // In Korean or else English; empty, and logged, for an unknown notice.
  std::string GetMessage(int index) const;
};

struct SystemChatScriptData {
  NAMED_ENUM(Id, LottoNoWinnerExist = 1, LottoWinnderSolo, LottoWinnder, BigWheelTopAmountSolo = 11, BigWheelTopAmount,
             LottoTopAmountSolo = 21, LottoTopAmount, LottoWinNumber = 98, BigWheelWinNumber, PlayTimeNotice_KOR = 301,
             ServerMaintence = 100000);

  Id id{};
  std::string temp;  // a note for whoever edits the table

  RECORD_FIELDS(id, temp)
  Id GetKey() const { return id; }
  std::string desc() const;
  std::string colorDesc() const;
};

class SystemChatScript final : public Script_MapData<SystemChatScriptData::Id, SystemChatScriptData> {
 public:
  using Part = std::string_view;

  // Empty, and logged, for an unknown id.
  std::string GET_MSG(SystemChatScriptData::Id id, Part v1 = {}, Part v2 = {}, Part v3 = {}, Part v4 = {},
                      Part v5 = {}) const;
  std::string GET_COLOR_MSG(SystemChatScriptData::Id id, Part v1 = {}, Part v2 = {}, Part v3 = {}, Part v4 = {},
                            Part v5 = {}) const;
};

struct ForbiddenWordScriptData {
  // Where it is forbidden: in chat and nicknames, or in nicknames only.
  NAMED_ENUM(SORT_TYPE, COMMON, NICKNAME);

  SORT_TYPE sort = SORT_TYPE::COMMON;
  std::string forbiddenWord;

  RECORD_FIELDS(sort, forbiddenWord)
};

// A word counts in any letter case, but only where it stands between spaces.
class ForbiddenWordScript final : public Script_ListData<ForbiddenWordScriptData> {
 public:
  bool CheckForbiddenWordInNickname(std::string_view nickname) const;
  // Stars the words out, and turns line breaks into spaces.
  std::string ChangeForbiddenWordInChat(std::string_view word) const;

 private:
  void AddRow(RowReader read) override;

  // By the word in upper case: whether it is forbidden in chat too.
  std::map<std::string, bool> m_words;
};

struct CountryScriptData {
  int id = 0;
  std::string code, country;

  RECORD_FIELDS(id, code, country)
  int GetKey() const { return id; }
};

class CountryScript final : public Script_MapData<int, CountryScriptData> {
 public:
  const std::vector<CountryScriptData>& GET_ALL() const { return GetList(); }
  const CountryScriptData* GET_BY_CODE(std::string_view code) const;
};

}  // namespace quellin
