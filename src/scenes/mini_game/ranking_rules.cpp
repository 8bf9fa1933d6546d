/*
 * Checks a nickname before it is sent, and finds the player's own record in the list that comes
 * back.
 */
#include "scenes/mini_game/ranking_rules.h"

#include <cmath>

#include "core/text/string_utility.h"
#include "data/csv/text_scripts.h"
#include "engine/base/strings.h"

namespace quellin {

using PatchGame::Ranking;
using PatchGame::Record;

CheckNickNameError CheckNickname(std::string_view name, const ForbiddenWordScript* forbiddenWords) {
  using namespace StringUtility;
  // Comes before the length test, so a name both refused and short is `Forbidden`. A name that
  // `CheckNickName` would alter is refused, not corrected.
  if ((forbiddenWords && forbiddenWords->CheckForbiddenWordInNickname(name)) || CheckNickName(name) != name ||
      WeightedLength(name) > NicknameMaxBytes)
    return CheckNickNameError::Forbidden;
  const size_t length = Utf16Length(name);
  if (length < NICK_NAME_MIN_LENGTH) return CheckNickNameError::Short;
  return length <= NICK_NAME_MAX_LENGTH ? CheckNickNameError::OK : CheckNickNameError::Long;
}

bool IsSameRecord(const Record& a, const Record& b) {
  return a.nickname == b.nickname && std::abs(a.time - b.time) <= 1e-7f;
}

std::optional<Record> FindOwnRecord(const Record& saved, const std::optional<Ranking>& before, const Ranking& after) {
  for (const Record& record : after.records) {
    if (IsSameRecord(record, saved)) return record;
  }
  // A server may round the time. The place by which the list has grown is then the best guess.
  if (before && before->records.size() < after.records.size()) {
    // With 5 records before and 6 after, this looks at index 5. The nickname must still agree, or
    // nothing is returned.
    const Record& added = after.records[before->records.size()];
    if (added.nickname == saved.nickname) return added;
  }
  return std::nullopt;
}

}  // namespace quellin
