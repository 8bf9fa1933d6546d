#pragma once

#include "engine/base/decimal.h"
#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace quellin {

class Button;
class Text;

// One button of the bar, with its cover and its mark.
struct BettingButton {
  Ref<Button> button;
  Ref<Text> buttonText;
  Ref<SceneObject> dim, selected;

  void Describe(Fields& fields);
  bool activeSelf() const;
  // Behind the action, the press animation.
  void AddListener(AnyRef owner, Callback<> action);
  void RemoveAllListener();
  void SetActive(bool isActive) const;
  void SetDim(bool isDim) const;
  bool IsDim() const;
  void OnClickButtonAnimation() const;
  void ResetScale() const;
};

// A quick bet: a share of the pot or a number of big blinds.
class BetCustomButton final : public Component {
 public:
  NAMED_ENUM(BET_TYPE, POT, BB);

  void Describe(Fields& fields) override;

  void AddListener(Callback<> action);
  void RemoveAllListener();
  void SetActive(bool isActive);
  void OnClickButtonAnimation();
  // A chosen quick bet clicks itself again, so that it follows the pot or the blind at once.
  void UpdateBetCustomState(bool isDisable);
  // The amount it stands for. The multiple counts as the seven digits that it is written with: a third is 0.3333333.
  Decimal Amount(Decimal bigBlind, Decimal pot) const;
  Decimal Multiple() const;
  bool IsSelected() const;
  bool IsDisabled() const;
  void SetSelected(bool isSelected);

  int buttonIndex = 0;
  BET_TYPE betType = BET_TYPE::POT;
  float multiplyValue = 1;

 private:
  Ref<SceneObject> selected, m_betCustomDim;
  Ref<Text> m_betCustomTxt;
  Ref<Button> m_button;
};

}  // namespace quellin
