#pragma once

#include <string>
#include <vector>

#include "data/csv/bet_rule_scripts.h"
#include "engine/base/asset.h"
#include "engine/base/decimal.h"
#include "engine/render/sprite.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Animator;
class Button;
class Image;
class InputField;
class RoomSocketHandler;
class Slider;
class Sprite;
class Text;
class Toggle;
struct ROOMADD;
struct RuleInfo;

// The amounts of a buy-in, which need no scene: the limits of a rule, the wallet, and what a player sets.
// Amounts are in coins; a slider position counts chip units.
struct BuyInAmounts {
  Decimal min_buy_in, max_buy_in, chip1 = 1;
  Decimal _enableWallet;

  // What the minimum button sets: the table's minimum, or the whole wallet when that is less.
  Decimal MinValue() const { return std::min(_enableWallet, min_buy_in); }
  // Whole chip units.
  float SliderMin() const;
  float SliderMax() const;
  float SliderPosition(Decimal amount) const;
  // From a slider position, at most the wallet.
  Decimal FromSlider(float position) const;
  // While typing: within 0 and the maximum, whole.
  Decimal WhileTyping(Decimal typed) const;
  // At the end of an edit: within the table's limits, then at most the wallet, which may be below the minimum.
  Decimal Settled(Decimal typed) const;
  // The remembered amount, if readable, raised to the minimum.
  Decimal Starting(std::optional<Decimal> remembered) const;
};

// Asks how much a player takes to a hold'em table, between the rule's minimum and maximum buy-in and within the wallet,
// by slider, field or the two buttons. It sets the buy-in of the table the player sits at, enters a room (and then
// also creates one or reserves a seat), creates a custom room or enters one.
class PopupBuyIn final : public PopupBase {
 public:
  NAMED_ENUM(BUTTON_TYPE, SetBuyIn, EntryRoom, CreateCustom, EntryCustom);
  // A balance and, in red, what the buy-in takes from it.
  static constexpr std::string_view WALLET_FORMAT = "{0} <color=#DD1935>- {1}</color>";

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;

  void InitBetRule(const BetRule2ScriptData& data, bool isEnableSubCoin, BUTTON_TYPE type);
  void InitClubRule(const RuleInfo& info);

  Decimal currentBuyInValue() const { return _currentBuyInValue; }
  // Goes through the field's end of edit, like every other way of choosing.
  void SetCurrentBuyInValue(Decimal value);
  Decimal mainWalletValue() const { return _mainWalletValue; }
  Decimal subWalletValue() const { return _subWalletValue; }
  void UpdateWalletValue();
  const BuyInAmounts& Amounts() const { return m_amounts; }
  bool IsAutoReBuyIn() const;

  void OnClickBuyInMIN();
  void OnClickBuyInMAX();
  void OnClickEntry();
  void OnClickReBuyinOk();
  void OnClickCreateRoom();
  void ActionNo() override;
  void OnClickReserve();
  void OnClickAutoOn();
  void OnClickAutoOff();
  void Receive_ROOMADD(const ROOMADD& cmd);

  // With the amount and the automatic re-buy-in flag.
  PopupButtonDelegate CreateFunc;

 private:
  void SendEntry(RoomSocketHandler& room) const;
  void SetKXPopupBuyIn(BUTTON_TYPE type);
  void SetUpdateBuyInForKX(bool isEnableSubCoin);
  int WalletHouse() const;
  void OnSlider(float position);
  void ChangeBuyInValue(const std::string& text);
  void EndEditBuyInValue(const std::string& text);
  void ShowAmount(Decimal value);
  void CompletePopup(PopupButtonDelegate action);
  void Complete(PopupButtonDelegate action, Decimal value, int autoReBuyIn);
  std::string WalletLine(Decimal balance, Decimal deduction) const;
  void OnToggleAuto(bool isOn);
  void SlideKnob(bool isOn);
  void ReserveEntry();
  Routine ShowEntryBusy();
  Routine Close();

  BetRule2ScriptData info;
  BUTTON_TYPE m_currentType = BUTTON_TYPE::SetBuyIn;
  BuyInAmounts m_amounts;
  Decimal _currentBuyInValue, _mainWalletValue, _subWalletValue;
  int _betRuleCoinSeq = 0;
  bool m_hasSubCoin = false;
  bool m_typing = false;      // the field's text is the player's, not one that code set
  bool m_entryAsked = false;  // the room server has yet to answer "Sit down"
  bool m_completing = false;  // its buy-in is being set, or it is closing

  Ref<Text> _buyInTitle;
  Ref<Animator> _animator;
  Ref<Image> _coinIconImg;
  Ref<Button> _entryButton, _createButton, _reserveButton, _rebuyinOkButton;
  Ref<Button> m_createAloneButton;  // the create button where it is the only way on, in the gold
  Ref<Text> _minBuyIn, _maxBuyIn;
  Ref<InputField> _currentBuyIn;
  Ref<Slider> _buyInSlider;
  Ref<Toggle> autoRebuyinToggle;
  Ref<RectTransform> _selectedAuto;
  Ref<Image> _selectedAutoImg;
  Ref<Text> _selectedAutoText;
  std::vector<Ref<RectTransform>> _reBuyInOnOff;  // off, on
  std::vector<AssetRef<Sprite>> _onOffButtons;
  Ref<SceneObject> _ruleInfoObj;
  Ref<Text> _ruleBettingLevel, _ruleRakeValue, _ruleRakeBackValue;
  Ref<Text> _mainWallet, _subWallet;
  Ref<Text> m_subWalletCaption;  // names the sub coin as the wallet and the slot-point exchange name it
  Ref<Image> _mainWalletIcon, _subWalletIcon;
  Ref<SceneObject> _mainWalletGroup, _subWalletGroup;
  Ref<SceneObject> _developerObj;
  Ref<Text> _tableCount, _personCount;
};

}  // namespace quellin
