/*
 * Wraps the buttons of the betting bar: click handling with a press animation, the dimmed state
 * and the selected mark. BettingButton is a plain struct that tolerates a missing button, while
 * BetCustomButton is a component that relies on its button and label and also works out the amount
 * of its quick bet.
 */
#include "tables/common/betting/betting_buttons.h"

#include "core/scene/game_util.h"
#include "engine/animation/animator.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {
namespace {

constexpr std::string_view kPress = "Orl-Button-0";

}  // namespace

REGISTER_COMPONENT(BetCustomButton);

// BettingButton

void BettingButton::Describe(Fields& fields) {
  REQUIRED_FIELDS(button);
  OPTIONAL_FIELDS(buttonText, dim, selected);
}

bool BettingButton::activeSelf() const { return button && button->Object()->IsActive(); }

void BettingButton::AddListener(AnyRef owner, Callback<> action) {
  if (!button) return;
  // The handler keeps its own reference to the button rather than a pointer to this struct, so it
  // does not depend on where the struct lives.
  const Ref<Button> self = button;
  button->Clicked.Add(owner, [self, action] {
    if (const Ref<Animator> animator = self->GetComponent<Animator>()) animator->Play(kPress);
    if (action) action();
  });
}

void BettingButton::RemoveAllListener() {
  if (button) button->Clicked.Clear();
}

void BettingButton::SetActive(bool isActive) const { GameUtil::SafeActive(button, isActive); }

void BettingButton::SetDim(bool isDim) const {
  GameUtil::SafeActive(dim, isDim);
  if (button) button->SetInteractable(!isDim);
}

// The cover decides where there is one. Without it a button that cannot be pressed counts as dim,
// which matches what SetDim leaves behind; with neither, the answer is false.
bool BettingButton::IsDim() const { return dim ? dim->IsActive() : button && !button->IsInteractable(); }

void BettingButton::OnClickButtonAnimation() const {
  if (const Ref<Animator> animator = button ? button->GetComponent<Animator>() : nullptr) animator->Play(kPress);
}

void BettingButton::ResetScale() const {
  if (button) button->Object()->SetLocalScale(1);
}

// BetCustomButton

void BetCustomButton::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_button, m_betCustomTxt);
  OPTIONAL_FIELDS(betType, multiplyValue, selected, m_betCustomDim);
}

void BetCustomButton::AddListener(Callback<> action) {
  m_button->Clicked.Add(this, [this, action] {
    OnClickButtonAnimation();
    if (action) action();
  });
}

void BetCustomButton::RemoveAllListener() { m_button->Clicked.Clear(); }
void BetCustomButton::SetActive(bool isActive) { Object()->SetActive(isActive); }

void BetCustomButton::OnClickButtonAnimation() {
  if (const Ref<Animator> animator = GetComponent<Animator>()) animator->Play(kPress);
}

void BetCustomButton::UpdateBetCustomState(bool isDisable) {
  // The label keeps the colour of its plate's design and only fades, so that an amount out of reach still reads.
  m_betCustomTxt->SetAlpha(isDisable ? 0.5f : 1.0f);
  GameUtil::SafeActive(m_betCustomDim, isDisable);
  m_button->SetInteractable(!isDisable);
  // This comes last so that the action already sees the new IsDisabled. It raises the same event
  // as a press, so the animation plays too, and an action that calls this method again while the
  // button is selected would never end.
  if (IsSelected()) m_button->Clicked();
}

Decimal BetCustomButton::Multiple() const { return Decimal(multiplyValue); }

// A multiple of 0.5 on a pot of 300 gives 150; a multiple of 3 in BB with a blind of 20 gives 60.
// The result is not rounded or held to a limit here.
Decimal BetCustomButton::Amount(Decimal bigBlind, Decimal pot) const {
  return Multiple() * (betType == BET_TYPE::BB ? bigBlind : pot);
}

// The mark itself is the state, so a button without one never reads as selected.
bool BetCustomButton::IsSelected() const { return selected && selected->IsActive(); }
bool BetCustomButton::IsDisabled() const { return !m_button->IsInteractable(); }

void BetCustomButton::SetSelected(bool isSelected) { GameUtil::SafeActive(selected, isSelected); }

}  // namespace quellin
