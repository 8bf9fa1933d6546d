/*
 * Two forms of a bet level's button, both of which report a click as the level's number.
 * BetInfoLevelItem_NEW keeps its state in the scene objects it switches on and off, and passes
 * clicks on whatever that state is. BetInfoLevelItem keeps a flag, _notEnoughState, from which
 * SetStatusText derives the look and which also blocks selection and clicks.
 */
#include "lobby/rooms/bet_info_level_item.h"

#include "core/config.h"
#include "core/text/amounts.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

REGISTER_COMPONENT(BetInfoLevelItem_NEW);
REGISTER_COMPONENT(BetInfoLevelItem);

void BetInfoLevelItem_NEW::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_selected, m_unSelected, m_notEnoughEffect, m_coinName);
  OPTIONAL_FIELDS(m_coinIcon, m_levelText);
  fields.Optional("level", m_level);
}

void BetInfoLevelItem_NEW::OnCreate() {
  m_myButton = GetComponent<Button>();
  // Hooked up once here, so SetButtonAction has just m_clicked to extend. The level is read at the
  // click, so earlier actions receive the latest one.
  m_myButton->Clicked.Add(this, &BetInfoLevelItem_NEW::OnClicked);
}

void BetInfoLevelItem_NEW::SetButtonAction(int level, const CoinMultipleScriptData& coin, Callback<void(int)> clicked) {
  m_level = level;
  // Two calls with an action make one click run both. An empty action refreshes the level and the
  // coin alone.
  if (clicked) m_clicked.Add(std::move(clicked));
  m_coinName->SetText(Config::APPLE_PLATFORM_KX() ? "Gold" : coin.coin);
  if (m_coinIcon) m_coinIcon->SetSprite(coin.Icon());
  if (m_levelText) m_levelText->SetText(FormatText(Lang::GET_UI("ROOMLIST_LEVEL"), level));
}

// The effect object is itself the record: while it is active, the player has too little. Clicks
// are not held back by it, so a listener that cares has to ask.
bool BetInfoLevelItem_NEW::EnoughState() const { return !m_notEnoughEffect->IsActive(); }
void BetInfoLevelItem_NEW::EnoughState(bool isEnough) { m_notEnoughEffect->SetActive(!isEnough); }

void BetInfoLevelItem_NEW::SelectedStatus(bool isSelected) {
  m_selected->SetActive(isSelected);
  m_unSelected->SetActive(!isSelected);
}

bool BetInfoLevelItem_NEW::isActive() const { return Object()->IsActive(); }
void BetInfoLevelItem_NEW::isActive(bool active) { Object()->SetActive(active); }

void BetInfoLevelItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(_chipRect, _level, _minBet, _maxBet, _minDeposit, _notEnoughBox);
  OPTIONAL_FIELDS(disableChip);
  fields.Action("OnClicked", &BetInfoLevelItem::OnClicked);
}

void BetInfoLevelItem::Init(int level, int64_t minBet, int64_t maxBet, int64_t minDeposit, bool isEnough,
                            Callback<void(int)> clickedAction) {
  _infoLevel = level;
  _level->SetText(FormatText(Lang::GET_UI("ROOMLIST_LEVEL"), level));
  _minBet->SetText(CalculateLongChips::ConvertChipsToString(Decimal(minBet), true));
  _maxBet->SetText(CalculateLongChips::ConvertChipsToString(Decimal(maxBet), true));
  _minDeposit->SetText(CalculateLongChips::ConvertChipsToString(Decimal(minDeposit), true));
  _notEnoughState = !isEnough;
  if (clickedAction) onClickedLevelAction = std::move(clickedAction);
  // Fetched on the first Init and kept, ahead of SetStatusText, which puts it on the icon.
  if (!disableChip)
    disableChip =
        ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_Icons, "Bet-Level-Disable");
  SetStatusText();
}

void BetInfoLevelItem::SetStatusText() {
  constexpr Color kDimmed{1, 1, 1, 0.7f}, kGrey{0.5f, 0.5f, 0.5f, 1};
  // Inactive images are included, so one that is switched on later already has the right colour.
  for (const Ref<Image>& image : _chipRect->GetComponentsInChildren<Image>(Inactive::Include)) {
    // The sprite is swapped by object name: an icon under another name would be dimmed but keep
    // its picture.
    if (_notEnoughState && image->Object()->Name() == "Icon") image->SetSprite(disableChip);
    image->SetColor(_notEnoughState ? kDimmed : kWhite);
  }
  _minBet->SetColor(_notEnoughState ? kGrey : kWhite);
  _maxBet->SetColor(_notEnoughState ? kGrey : kWhite);
  _minDeposit->SetColor(kWhite);
  _notEnoughBox->SetActive(_notEnoughState);
}

void BetInfoLevelItem::SetSelectedStatus(bool isSelected) {
  // A row the player cannot afford keeps its grey look, whether it is selected or not.
  if (_notEnoughState) return;
  // Deselecting rebuilds the plain look, which undoes the black texts set below.
  if (!isSelected) return SetStatusText();
  for (const Ref<Text>& text : {_minBet, _maxBet, _minDeposit}) text->SetColor(kBlack);
}

void BetInfoLevelItem::OnClicked() {
  if (!_notEnoughState && onClickedLevelAction) onClickedLevelAction(_infoLevel);
}

}  // namespace quellin
