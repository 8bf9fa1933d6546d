#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "slots/rules/slot_routes.h"
#include "ui/popups/popup_base.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

class Animator;
class Button;
class Image;
class InputField;
class MultiCoinIconLayout;
class Selectable;
class Slider;
class Text;

// The amounts of one exchange, which need no scene. `rate` is slot points per unit of the coin; the giving side is
// the coin when `isExchangePoint`, else slot points.
struct SlotExchangeAmounts {
  int givingHouse = 0;
  Decimal rate = 1;
  bool isExchangePoint = true;
  Decimal total;  // what the giving side holds

  Decimal Min() const;
  Decimal Max() const;
  bool CanGive() const { return total >= Min(); }
  // Slot points are given in whole multiples of the rate.
  Decimal Snapped(Decimal value) const;
  // While typing: snapped, then within the range.
  Decimal WhileTyping(Decimal typed) const;
  // At the end of an edit.
  Decimal Settled(Decimal typed) const;
  // What the other side receives.
  Decimal Received(Decimal given) const;
};

// Changes a coin into slot points at the rate that the slot server publishes; a player with an agent may also change
// slot points back into the coin. The first open specification is used for the popup's whole life.
class PopupExchangeSlotPoint final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;
  void ActionOK() override;

  void OnClickMin();
  void OnClickMax();
  std::string ExChangeValue(Decimal value) const;

  const SlotExchangeAmounts& Amounts() const { return m_amounts; }
  Decimal CurrentValue() const { return _currentValue; }

 private:
  void InitUI();
  void RecvSlotCoinExchangeList();
  void ReceiveList(const SlotCoinExchangeListData& reply);
  void SetUI(const SlotCoinExchangeListItem& data);
  void SetUI();
  void SetUILeft(int houseSeq);
  void SetUIRight(int houseSeq);
  void OnClickArrow();
  void OnSliderMoved(float value);
  void OnInputChanged(const std::string& text);
  void OnInputEnded(const std::string& text);
  // The amount that `value` gives, shown on the other side, and in the field unless told otherwise.
  void SettleAt(Decimal value, bool rewritesField = true);
  void ReceiveExchange(const SlotCoinExchangeData& reply, int fromId, int toId, Decimal given);
  // The title and the sub line of a coin.
  std::pair<std::string, std::string> CoinTitle(int houseSeq) const;
  static bool HasAgent();

  std::vector<SlotCoinExchangeListItem> _dataList;
  std::optional<SlotCoinExchangeListItem> _currentData;
  const ClientCoinManager::CoinData* _subCoinData = nullptr;
  Ref<Text> _textTitle, _textYes, _textNo;
  Ref<Animator> _animator;
  Ref<Slider> _slider;
  std::vector<Ref<Selectable>> _selectables;
  Ref<Text> _warningText;
  Decimal _minValue, _maxValue, _currentValue, _totalValue;
  Ref<Image> _imageCoin;
  Ref<Text> _textCoinTitle, _textCoinSub, _textCoinValue;
  Ref<SceneObject> _kxpObject;
  Ref<Image> _imageKXP;
  Ref<Text> _textKXPTitle, _textKXPValue;
  Ref<Image> _imagePoint;
  Ref<Text> _textPointTitle, _textPointValue;
  Ref<Button> _buttonArrow;
  bool _isExchangePoint = true;
  Ref<MultiCoinIconLayout> _imageExchangeCoin;
  Ref<Text> _textExchangeCoinTitle, _textExchangeCoinSub;
  Ref<InputField> _inputExchangeCoinValue;
  Ref<Image> _imageExchangePoint;
  Ref<Text> _textExchangePointTitle, _textExchangePointSub, _textExchangePointValue;
  SlotExchangeAmounts m_amounts;
  bool m_isWired = false;
};

}  // namespace quellin
