#pragma once

#include <climits>

#include "core/cache_object.h"
#include "data/csv/coin_script.h"

namespace quellin {

class Button;
class Image;
class RectTransform;
class Sprite;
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

// The older form of a bet level: a row with its amounts, dimmed and closed when the player has too little.
class BetInfoLevelItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Keeps the earlier click action when `clickedAction` is empty.
  void Init(int level, int64_t minBet, int64_t maxBet, int64_t minDeposit, bool isEnough,
            Callback<void(int)> clickedAction = {});
  void SetSelectedStatus(bool isSelected);
  void SetStatusText();
  void OnClicked();

  Callback<void(int)> onClickedLevelAction;

 private:
  Ref<RectTransform> _chipRect;
  Ref<Text> _level, _minBet, _maxBet, _minDeposit;
  Ref<SceneObject> _notEnoughBox;
  AssetRef<Sprite> disableChip;
  int _infoLevel = 0;
  bool _notEnoughState = false;
};

}  // namespace quellin
