/*
 * Each body here only passes its own qualified name to `NotYet` and ignores its arguments, so a
 * renamed method needs its string changed by hand as well.
 */
#include "engine/base/not_yet.h"
#include "slots/features/widgets/ui_stack_progress.h"
#include "slots/features/widgets/ui_symbol_pattern.h"

namespace quellin {

void UIStackProgress::SetActiveStackUI(int, std::vector<int>, eStackType, int) {
  NotYet("UIStackProgress::SetActiveStackUI");
}
void UIStackProgress::UpdateStack(eStackType, int) { NotYet("UIStackProgress::UpdateStack"); }
void UIStackProgress::Clear(eStackType) { NotYet("UIStackProgress::Clear"); }

void UISymbolPattern::InitPattern(const std::vector<std::vector<std::vector<std::string>>>&) {
  NotYet("UISymbolPattern::InitPattern");
}
void UISymbolPattern::SetPattern(int) { NotYet("UISymbolPattern::SetPattern"); }
void UISymbolPattern::Clear() { NotYet("UISymbolPattern::Clear"); }

}  // namespace quellin
