#include "lobby/rooms/bet_info_level_item.h"

#include "core/config.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

REGISTER_COMPONENT(BetInfoLevelItem_NEW);

void BetInfoLevelItem_NEW::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_selected, m_unSelected, m_notEnoughEffect, m_coinName);
  OPTIONAL_FIELDS(m_coinIcon, m_levelText);
  fields.Optional("level", m_level);
}

void BetInfoLevelItem_NEW::OnCreate() {
  m_myButton = GetComponent<Button>();
  m_myButton->Clicked.Add(this, &BetInfoLevelItem_NEW::OnClicked);
}

void BetInfoLevelItem_NEW::SetButtonAction(int level, const CoinMultipleScriptData& coin, Callback<void(int)> clicked) {
  m_level = level;
  if (clicked) m_clicked.Add(std::move(clicked));
  m_coinName->SetText(Config::APPLE_PLATFORM_KX() ? "Gold" : coin.coin);
  if (m_coinIcon) m_coinIcon->SetSprite(coin.Icon());
  if (m_levelText) m_levelText->SetText(FormatText(Lang::GET_UI("ROOMLIST_LEVEL"), level));
}

bool BetInfoLevelItem_NEW::EnoughState() const { return !m_notEnoughEffect->IsActive(); }
void BetInfoLevelItem_NEW::EnoughState(bool isEnough) { m_notEnoughEffect->SetActive(!isEnough); }

void BetInfoLevelItem_NEW::SelectedStatus(bool isSelected) {
  m_selected->SetActive(isSelected);
  m_unSelected->SetActive(!isSelected);
}

bool BetInfoLevelItem_NEW::isActive() const { return Object()->IsActive(); }
void BetInfoLevelItem_NEW::isActive(bool active) { Object()->SetActive(active); }

}  // namespace quellin
