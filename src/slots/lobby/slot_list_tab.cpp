/*
 * Runs the lobby's row of tabs and the bet-case panel below it. A press comes in through
 * OnClickButton, moves the marker, and for the two bet-level tabs opens the panel and reapplies
 * the case remembered for that half. A choice in the panel goes through ClickBetLevel, which
 * stores it, refreshes the texts and calls the owner back. SetData has to come before the first
 * press, since it hands over both callbacks and the remembered cases.
 */
#include "slots/lobby/slot_list_tab.h"

#include "core/player_prefs.h"
#include "core/text/amounts.h"
#include "data/assets/resource_table.h"
#include "data/csv/slot_scripts.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {
namespace {

constexpr Seconds kMarkerMove = 0.2s;
constexpr Seconds kPanelSlide = 0.5s;

std::string LevelText(int betCase) { return FormatText(Lang::GET_UI("ROOMLIST_LEVEL"), betCase); }

// The case's least and most bet; nothing for a case without rows.
std::pair<Decimal, Decimal> RangeOf(int betCase) {
  // The lookup throws for a case without rows; catching it here lets InitOpenPanel go on with the
  // panel's other items.
  try {
    return GetScript<SlotBetRuleScript>()->Get_MinMaxBet_FromBetCase(betCase);
  } catch (const DataError&) {
    return {};
  }
}

}  // namespace

REGISTER_COMPONENT(SlotListBetItem);

void SlotListBetItem::Describe(Fields& fields) { REQUIRED_FIELDS(_button, _level, _min, _max, _background); }

void SlotListBetItem::OnCreate() {
  // Taken before a selection recolours the text; UpdateActiveBackground gives it back to both bets
  // on deselection.
  _textColor = _min->GetColor();
  _button->Clicked.Add(this, &SlotListBetItem::OnClick);
}

void SlotListBetItem::OnClick() {
  if (_onClick) _onClick(Index);
}

void SlotListBetItem::SetData(int index, int level, std::pair<Decimal, Decimal> data, Callback<void(int)> onClick) {
  _onClick = std::move(onClick);
  Index = level;
  ShowBackground(index);
  _level->SetText(LevelText(Index));
  _min->SetText(CalculateLongChips::ConvertChipsToString(data.first, true));
  _max->SetText(CalculateLongChips::ConvertChipsToString(data.second, true));
}

void SlotListBetItem::ShowBackground(int index) {
  // With -1 the sprite stays as it was and only the alpha drops to 0.
  if (index != -1) {
    const auto sprite = ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
        ResourceType::Atlas_Panel, fmt::format("NSlot-Level-Select-{}", index));
    if (sprite) _background->SetSprite(sprite);
  }
  BackgroundColor(index == -1 ? 0 : 1);
}

void SlotListBetItem::UpdateActiveBackground(int index, bool isSelected) {
  ShowBackground(index);
  const Color color = isSelected ? kWhite : _textColor;
  _min->SetColor(color);
  _max->SetColor(color);
}

void SlotListBetItem::BackgroundColor(float value) { _background->SetAlpha(value); }

REGISTER_COMPONENT(SlotBetLevelPanel);

void SlotBetLevelPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(_content, _betItems);
  OPTIONAL_FIELDS(_offset);
}

void SlotBetLevelPanel::InitOpenPanel(Ref<RectTransform> standardRt, bool isRowLevel, Callback<void(int)> onClick) {
  // Starts one content height away from the open position, at the pressed tab's x: with a height
  // of 300 and no offset it begins at y 300, and OpenPanel slides it to 0.
  _content->SetAnchoredPosition({standardRt->AnchoredPosition().x + _offset.x, _content->Size().y + _offset.y});
  _isRowLevel = isRowLevel;
  for (int at = 0; at < std::ssize(_betItems); ++at) {
    // The first item is case 1 in the low half and 0 + 1 + 4 = 5 in the high half.
    const int betCase = at + 1 + (isRowLevel ? 0 : kSlotBetCasesPerHalf);
    _betItems[static_cast<size_t>(at)]->SetData(-1, betCase, RangeOf(betCase), onClick);
  }
  OpenPanel();
}

void SlotBetLevelPanel::OpenPanel() {
  if (Tweens::IsPlaying(_content->Object())) return;
  Object()->SetActive(true);
  SlideYTo(_content, 0, kPanelSlide);
  isOpen = true;
}

void SlotBetLevelPanel::ClosePanel() {
  if (Tweens::IsPlaying(_content->Object())) return;
  // isOpen stays true until the slide ends, and the object stays active so that the movement can
  // be seen.
  SlideYTo(_content, _content->Size().y, kPanelSlide).OnComplete(this, &SlotBetLevelPanel::DirectClosePanel);
}

void SlotBetLevelPanel::DirectClosePanel() {
  Object()->SetActive(false);
  isOpen = false;
}

void SlotBetLevelPanel::ActiveBetItem(int index) {
  for (const Ref<SlotListBetItem>& item : _betItems) {
    const bool isSelected = item->Index == index;
    // The selected item takes background 0 for the low half or 1 for the high half; the others get
    // -1, which hides theirs.
    item->UpdateActiveBackground(isSelected ? (_isRowLevel ? 0 : 1) : -1, isSelected);
  }
}

REGISTER_COMPONENT(SlotListTab);

void SlotListTab::Describe(Fields& fields) {
  REQUIRED_FIELDS(_rtTabs, _rtSelectIcon, _betLevelPanel, _textSelectBetLevel, _betLevelUI, _textBetLevelUI);
  fields.Action("OnClickButton", &SlotListTab::OnClickButton);
}

void SlotListTab::OnCreate() {
  _betLevelPanel->DirectClosePanel();
  _betLevelUI->SetActive(false);
  _selectWidth = _rtTabs.empty() ? 0 : _rtTabs.front()->Size().x / 2;
  for (const Ref<RectTransform>& tab : _rtTabs) _buttonTabs.push_back(tab->Object()->GetComponent<Button>());
}

void SlotListTab::SetData(Callback<> onClickTab, Callback<void(int)> onClickSubTab, std::array<int, 2> betLevels) {
  _onClickTab = std::move(onClickTab);
  _onClickSubTab = std::move(onClickSubTab);
  BetLevels = SlotBetLevelsOrDefault(betLevels);
}

void SlotListTab::OnClickButton(int index) {
  if (index < 0 || index >= std::ssize(_rtTabs)) return;
  if (index == TabIndex) {
    if (index < 2) return;
    return _betLevelPanel->IsOpen() ? _betLevelPanel->ClosePanel() : _betLevelPanel->OpenPanel();
  }
  // Set before the callbacks below, because the owner reads TabIndex to tell which tab was
  // pressed.
  TabIndex = index;
  const Ref<RectTransform> tab = _rtTabs[static_cast<size_t>(index)];
  // With a tab 200 wide at x 300, _selectWidth is 100 and the marker goes to x 200.
  SlideXTo(_rtSelectIcon, tab->AnchoredPosition().x - _selectWidth, kMarkerMove);
  if (index < 2) {
    _betLevelUI->SetActive(false);
    _betLevelPanel->ClosePanel();
  } else {
    _betLevelPanel->InitOpenPanel(tab, index == 2, {this, &SlotListTab::ChooseInPanel});
    // Forced, since the case is already the remembered one and ClickBetLevel would otherwise
    // return without calling the owner. It follows InitOpenPanel, which sets the items to
    // unselected.
    ClickBetLevel(BetLevels[index == 2 ? 0 : 1], true);
  }
  if (_onClickTab) _onClickTab();
}

void SlotListTab::ChooseInPanel(int betLevel) {
  ClickBetLevel(betLevel, false);
  _betLevelPanel->ClosePanel();
}

void SlotListTab::ClickBetLevel(int betLevel, bool isForce) {
  const int half = SlotBetHalf(betLevel);
  // Cases 1 to 4 give half 0 and 5 to 8 give half 1; case 9 gives (9 - 1) / 4 = 2 and is dropped
  // before it can index BetLevels.
  if (half < 0 || half > 1) return;
  if (!isForce && BetLevels[static_cast<size_t>(half)] == betLevel) return;
  BetLevels[static_cast<size_t>(half)] = betLevel;
  PlayerPrefs::SetInt(
      betLevel <= kSlotBetCasesPerHalf ? PlayerPrefs::Key::SLOT_LOW_BETLEVEL : PlayerPrefs::Key::SLOT_HIGH_BETLEVEL,
      betLevel);
  _betLevelPanel->ActiveBetItem(betLevel);
  _textSelectBetLevel->SetText(LevelText(betLevel));
  _betLevelUI->SetActive(true);
  const auto [least, most] = RangeOf(betLevel);
  if (_textBetLevelUI.size() >= 2) {
    _textBetLevelUI[0]->SetText(CalculateLongChips::ConvertChipsToString(least, true));
    _textBetLevelUI[1]->SetText(CalculateLongChips::ConvertChipsToString(most, true));
  }
  if (_onClickSubTab) _onClickSubTab(betLevel);
}

void SlotListTab::SetButtonInteractable(bool isInteractable) {
  for (const Ref<Button>& button : _buttonTabs) {
    if (button) button->SetInteractable(isInteractable);
  }
}

}  // namespace quellin
