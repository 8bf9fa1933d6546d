/*
 * Turns a list of symbol patterns into lit cells of a grid. Patterns come from the text asset at
 * creation or from `InitPattern`, and both routes pass them through `PrettyStrips`, so
 * `SetPattern` can read them as rows.
 */
#include "slots/features/widgets/ui_symbol_pattern.h"

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/base/json.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

REGISTER_COMPONENT(UISymbolPattern);

void UISymbolPattern::Describe(Fields& fields) { OPTIONAL_FIELDS(txt, obj); }

void UISymbolPattern::OnCreate() {
  if (txt) {
    if (const auto patterns = TryFromJson<std::vector<Pattern>>(txt->Text())) {
      for (const Pattern& pattern : *patterns) symbolPatterns.push_back(SlotUtils::PrettyStrips(pattern, false));
    } else {
      Debug::LogError("{}: the symbol patterns cannot be read", Object()->Name());
    }
  }
  // Still false after the text is read, so the first list given to `InitPattern` replaces the
  // text's patterns.
  isPatternUpdate = false;
  Clear();
}

void UISymbolPattern::InitPattern(const std::vector<Pattern>* patterns) {
  if (!patterns || isPatternUpdate) return;
  symbolPatterns.clear();
  for (const Pattern& pattern : *patterns) symbolPatterns.push_back(SlotUtils::PrettyStrips(pattern, false));
  isPatternUpdate = true;
}

void UISymbolPattern::SetPattern(int index) {
  Clear();
  if (index < 0 || index >= std::ssize(symbolPatterns)) return;
  const Pattern& pattern = symbolPatterns[index];
  for (size_t r = 0; r < pattern.size(); ++r) {
    for (size_t c = 0; c < pattern[r].size(); ++c) {
      // Cells are numbered row by row, which needs rows of equal length: row 1, column 2 of a
      // five-wide grid is cell 7.
      const size_t cell = c + r * pattern[r].size();
      if (pattern[r][c] != "X" && cell < obj.size() && obj[cell]) obj[cell]->SetActive(true);
    }
  }
}

void UISymbolPattern::Clear() { GameUtil::SafeActive(obj, false); }

}  // namespace quellin
