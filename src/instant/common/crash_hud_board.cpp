/*
 * Formats and colours the texts of the past-games board, and opens and closes its windows. Rows
 * pass their values through ShowValue to ShowRowText, which finds each text once and colours it by
 * the result of the game. The detail window prefixes each value with its label. Both windows start
 * hidden and are closed by their own buttons.
 */
#include "instant/common/crash_hud_board.h"

#include "core/scene/game_util.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {

std::string PlainAmount(Decimal value) { return value.ToString(); }

std::string PlainFloat(float value) { return fmt::format("{}", value); }

Color PastRowColor(bool isWin) { return isWin ? Color{0, 1, 0, 1} : kWhite; }

void ShowRowText(Ref<Text>& cached, const SceneObject& row, std::string_view name, const std::string& text,
                 Color color) {
  if (!cached) {
    const Ref<SceneObject> found = row.FindDescendant(name);
    cached = found ? found->GetComponent<Text>() : nullptr;
    // A failed search leaves the cache empty, so it is repeated at the next call.
    if (!cached) return;
  }
  cached->SetText(text);
  cached->SetColor(color);
}

void CrashHudScrollItemBase::ShowValue(Ref<Text>& cached, Component& cell, std::string_view name,
                                       const std::string& text) const {
  // IsWin is asked at every call, so what it reads must be set before the row's values are shown.
  ShowRowText(cached, *cell.Object(), name, text, PastRowColor(IsWin()));
}

void CrashHudBoardDetailBase::Init() {
  Bind<Text, Children>();
  Bind<Button, Children>();
  Get<Button>(Children::ButtonClose)->Clicked.Add(this, [this] { Object()->SetActive(false); });
  Object()->SetActive(false);
}

void CrashHudBoardDetailBase::SetChildText(Children child, const std::string& text) {
  GameUtil::SafeText(Get<Text>(child), text);
}

void CrashHudBoardDetailBase::SetBetMoney(Decimal value) {
  SetChildText(Children::TextBetMoney, "Betting : " + PlainAmount(value));
}
void CrashHudBoardDetailBase::SetReward(Decimal value) {
  SetChildText(Children::TextReward, "Reward : " + PlainAmount(value));
}
void CrashHudBoardDetailBase::SetMultiplier(float value) {
  SetChildText(Children::TextMultiplier, "Multiplier : " + PlainFloat(value));
}
void CrashHudBoardDetailBase::SetClientHash(const std::string& hash) {
  SetChildText(Children::TextClientHash, "Client Hash\n" + hash);
}
void CrashHudBoardDetailBase::SetServerHash(const std::string& hash) {
  SetChildText(Children::TextServerHash, "Server Hash\n" + hash);
}

void CrashHudBoardBase::Init() {
  Bind<SceneObject, Children>();
  Bind<Button, Children>();
  // Hides only Root, whereas the detail hides its whole object.
  Get<Button>(Children::ButtonClose)->Clicked.Add(this, [this] { GetObject(Children::Root)->SetActive(false); });
  GetObject(Children::Root)->SetActive(false);
}

bool CrashHudBoardBase::IsOpen() const {
  const Ref<SceneObject> root = GetObject(Children::Root);
  // A board without a Root counts as closed, and so does one whose parent is hidden.
  return root && root->IsActiveInHierarchy();
}

}  // namespace quellin
