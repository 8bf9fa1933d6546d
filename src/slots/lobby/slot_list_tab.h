#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/scene/component.h"

namespace quellin {

class Button;
class Image;
class RectTransform;
class SlotBetLevelPanel;
class Text;

// The bet cases of the slot bet rules: 1 to 4 are low, 5 to 8 high.
inline constexpr int kSlotBetCasesPerHalf = 4;
// The half of a case: 0 for the low cases, 1 for the high ones.
constexpr int SlotBetHalf(int betCase) { return (betCase - 1) / kSlotBetCasesPerHalf; }
// The remembered case of each half; one that is not a case of its half (a settings file from elsewhere) takes the
// half's first case.
constexpr std::array<int, 2> SlotBetLevelsOrDefault(std::array<int, 2> stored) {
  for (int half = 0; half < 2; ++half) {
    int& betCase = stored[static_cast<size_t>(half)];
    if (betCase < 1 || SlotBetHalf(betCase) != half) betCase = 1 + half * kSlotBetCasesPerHalf;
  }
  return stored;
}

// One bet case in the panel: its level, least and most bet.
class SlotListBetItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  int Index = 0;  // the bet case

  // `index` is the half whose selection it shows, or -1.
  void SetData(int index, int level, std::pair<Decimal, Decimal> data, Callback<void(int)> onClick);
  void UpdateActiveBackground(int index, bool isSelected);
  void BackgroundColor(float value);

 private:
  void OnCreate() override;
  void OnClick();
  void ShowBackground(int index);

  Ref<Button> _button;
  Ref<Text> _level, _min, _max;
  Ref<Image> _background;
  Callback<void(int)> _onClick;
  Color _textColor = kWhite;
};

// The panel that slides in below a bet-level tab, with one item per case of its half.
class SlotBetLevelPanel final : public Component {
 public:
  void Describe(Fields& fields) override;

  void InitOpenPanel(Ref<RectTransform> standardRt, bool isRowLevel, Callback<void(int)> onClick);
  void OpenPanel();
  void ClosePanel();
  void DirectClosePanel();
  void ActiveBetItem(int index);
  bool IsOpen() const { return isOpen; }

 private:
  Ref<RectTransform> _content;
  std::vector<Ref<SlotListBetItem>> _betItems;
  bool _isRowLevel = true;
  bool isOpen = false;
  Vec3 _offset{0};
};

// The four tabs of the slot lobby: all machines, favourites, low and high bet levels. It remembers the chosen case of
// each half, and shows it with its bets beside the tabs.
class SlotListTab final : public Component {
 public:
  void Describe(Fields& fields) override;

  int TabIndex = -1;
  std::array<int, 2> BetLevels{1, 5};

  void SetData(Callback<> onClickTab, Callback<void(int)> onClickSubTab, std::array<int, 2> betLevels);
  void OnClickButton(int index);
  void ClickBetLevel(int betLevel, bool isForce);
  void SetButtonInteractable(bool isInteractable);
  void ResetTab() { TabIndex = -1; }

 private:
  void OnCreate() override;
  void ChooseInPanel(int betLevel);

  Callback<> _onClickTab;
  Callback<void(int)> _onClickSubTab;
  std::vector<Ref<RectTransform>> _rtTabs;
  std::vector<Ref<Button>> _buttonTabs;
  Ref<RectTransform> _rtSelectIcon;
  float _selectWidth = 0;
  Ref<SlotBetLevelPanel> _betLevelPanel;
  Ref<Text> _textSelectBetLevel;
  Ref<SceneObject> _betLevelUI;
  std::vector<Ref<Text>> _textBetLevelUI;
};

}  // namespace quellin
