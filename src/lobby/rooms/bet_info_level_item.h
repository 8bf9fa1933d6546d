#pragma once

#include <climits>

#include "core/cache_object.h"
#include "data/csv/coin_script.h"

namespace quellin {

class Button;
class Image;
class Text;

// A bet level's button in the table list, with the selected and not-enough looks and the coin.
class BetInfoLevelItem_NEW final : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  // Adds `clicked` to what the button does; earlier actions stay.
  void SetButtonAction(int level, const CoinMultipleScriptData& coin, Callback<void(int)> clicked);

  bool EnoughState() const;
  void EnoughState(bool isEnough);
  void SelectedStatus(bool isSelected);
  bool isActive() const;
  void isActive(bool active);
  int Level() const { return m_level; }

 private:
  void OnCreate() override;
  void OnClicked() { m_clicked(m_level); }

  Ref<SceneObject> m_selected, m_unSelected, m_notEnoughEffect;
  Ref<Image> m_coinIcon;
  Ref<Text> m_coinName, m_levelText;
  Ref<Button> m_myButton;
  Event<int> m_clicked;
  int m_level = INT_MIN;
};

}  // namespace quellin
