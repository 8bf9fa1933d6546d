/*
 * Runs a popup that trades a coin for slot points at a published rate and, for a player with an
 * agent, points back into the coin. Init blanks the panel and asks the server for the rates; the
 * first open one in the reply fills both sides, and until then there is nothing to redraw or
 * confirm. Slider, field and buttons all feed one current amount, which is held within a range
 * worked out from the giving side's balance. ActionOK sends that amount, and the wallet changes
 * once the server has confirmed the trade.
 */
#include "slots/lobby/popup_exchange_slot_point.h"

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "net/http/web_executer.h"
#include "slots/rules/slot_utils.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "wallet/views/coin_widgets.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

constexpr int kSlotPoint = Houses::kSlotPoint;
constexpr std::string_view kExchangeRoute = "game/exchangeCoin";

RequestOptions SlotRoute() { return {.wating = true, .baseUrl = Config::SLOT_WEB_SERVER_SILVER_URL()}; }

Wallet* PlayerWallet() {
  const Ref<GameMaster> master = GameMaster::Instance();
  return master ? master->wallet.get() : nullptr;
}

Decimal Balance(int houseSeq) {
  const Wallet* wallet = PlayerWallet();
  return wallet ? wallet->GetWalletCoin(houseSeq, false) : Decimal();
}

std::string Points(Decimal value) { return Format(SlotUtils::BalanceFormat, value); }

}  // namespace

// A house below 101 gives at least one full rate's worth, as less would not buy a whole coin;
// others start at 1. At a rate of 100 that is 100 points or 1 coin.
Decimal SlotExchangeAmounts::Min() const { return givingHouse < 101 ? rate : Decimal(1); }

Decimal SlotExchangeAmounts::Max() const {
  // The largest multiple of the rate that the balance covers: 2550 at a rate of 100 gives 25 * 100
  // = 2500. A balance of 50 gives 0, which is below Min, so callers must expect an inverted range.
  if (givingHouse < 101) return rate > 0 ? (total / rate).Floor() * rate : Decimal();
  return total.Floor();
}

Decimal SlotExchangeAmounts::Snapped(Decimal value) const {
  // The division below needs a positive rate, and a coin amount passes through unchanged. Points
  // at a rate of 100 go from 250 down to 200.
  if (isExchangePoint || rate <= 0) return value;
  return (value / rate).Floor() * rate;
}

Decimal SlotExchangeAmounts::WhileTyping(Decimal typed) const {
  // The fraction goes first, then the snapping, then the range: with a rate of 100 and a balance
  // of 550, typing 780 gives 700 and then 500, while typing 40 gives 0 and then 100.
  const Decimal value = Snapped(typed.Floor());
  if (value > Max()) return Max();
  if (value < Min()) return Min();
  return value;
}

// Amounts are whole, as the field and the range show them: a fraction is cut off, as the point typed before it is.
Decimal SlotExchangeAmounts::Settled(Decimal typed) const {
  // std::clamp is undefined when its upper bound is below its lower one, as happens when the
  // balance does not reach the minimum.
  if (Max() < Min()) return Min();
  return std::clamp(typed.Floor(), Min(), Max());
}

Decimal SlotExchangeAmounts::Received(Decimal given) const {
  // The rate is points per coin, so at 100 giving 3 coins brings 300 points, and giving 300 points
  // brings 3 coins.
  if (isExchangePoint) return given * rate;
  return rate > 0 ? given / rate : Decimal();
}

REGISTER_COMPONENT(PopupExchangeSlotPoint);

void PopupExchangeSlotPoint::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(_textTitle, _textYes, _textNo, _slider, _selectables, _warningText, _imageCoin, _textCoinTitle,
                  _textCoinSub, _textCoinValue, _kxpObject, _imageKXP, _textKXPTitle, _textKXPValue, _imagePoint,
                  _textPointTitle, _textPointValue, _buttonArrow, _imageExchangeCoin, _textExchangeCoinTitle,
                  _textExchangeCoinSub, _inputExchangeCoinValue, _imageExchangePoint, _textExchangePointTitle,
                  _textExchangePointSub, _textExchangePointValue);
  OPTIONAL_FIELDS(_animator);
  fields.Action("OnClickMin", &PopupExchangeSlotPoint::OnClickMin);
  fields.Action("OnClickMax", &PopupExchangeSlotPoint::OnClickMax);
}

bool PopupExchangeSlotPoint::HasAgent() {
  const Ref<GameMaster> master = GameMaster::Instance();
  return master && master->hasAgent;
}

void PopupExchangeSlotPoint::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  if (_animator) _animator->Play("Show", 0);
  _textTitle->SetText(Lang::GET_UI(property.Title_String));
  _textYes->SetText(Lang::GET_UI(property.ButtonYes_String));
  _textNo->SetText(Lang::GET_UI(property.ButtonNo_String));
  InitUI();
  RecvSlotCoinExchangeList();
}

void PopupExchangeSlotPoint::InitUI() {
  for (const Ref<Image>& image : {_imageCoin, _imageKXP, _imagePoint, _imageExchangePoint})
    image->Object()->SetActive(false);
  _imageExchangeCoin->Object()->SetActive(false);
  for (const Ref<Text>& text :
       {_textCoinTitle, _textCoinSub, _textCoinValue, _textKXPTitle, _textKXPValue, _textPointTitle, _textPointValue,
        _textExchangeCoinTitle, _textExchangeCoinSub, _textExchangePointTitle, _textExchangePointSub,
        _textExchangePointValue, _warningText}) {
    text->SetText("");
  }
  _inputExchangeCoinValue->SetTextSilently("1");
  _kxpObject->SetActive(!HasAgent());
  _buttonArrow->Object()->SetActive(HasAgent());
  if (HasAgent()) {
    ScaleTo(_buttonArrow, 1.2f, 0.5s).SetLoops(-1, LoopKind::Yoyo);
    // Attached before the list arrives, unlike the other handlers. An early click flips the
    // direction without drawing, and the reply then draws the panel in the flipped direction.
    _buttonArrow->Clicked.Add(this, &PopupExchangeSlotPoint::OnClickArrow);
  }
}

void PopupExchangeSlotPoint::OnClickArrow() {
  _isExchangePoint = !_isExchangePoint;
  SetUI();
}

// The overlay starts after the check for a game master, because ReceiveList is what ends it and
// would not run without a request.
void PopupExchangeSlotPoint::RecvSlotCoinExchangeList() {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (!master) return;
  UIGameWaitPacket::StartWaitPakcet();
  master->webExecuter->Request(ReqSlotCoinExchangeListData{}, {this, &PopupExchangeSlotPoint::ReceiveList},
                               SlotRoute());
}

void PopupExchangeSlotPoint::ReceiveList(const SlotCoinExchangeListData& reply) {
  // Ended before the reply is judged, so that the failing paths lift the overlay too.
  UIGameWaitPacket::EndWaitPacket();
  if (!reply.IsDone()) {
    PopupManager::Instance()->ShowPopupError(ReqSlotCoinExchangeListData::GetRoute(), reply.error);
    return OnClick_Close();
  }
  _dataList.clear();
  // A rate of nothing cannot be offered: every amount would divide by it.
  for (const SlotCoinExchangeListItem& item : reply.list) {
    if (item.open == 1 && item.exChangeCoin > 0) _dataList.push_back(item);
  }
  if (_dataList.empty()) {
    PopupManager::Instance()->ShowPopupError(kExchangeRoute, SlotCoinExchangeData::ERROR_NOT_OPEN);
    return OnClick_Close();
  }
  SetUI(_dataList.front());
}

// Gives the name in two parts; the second is empty when one is enough, and callers then hide the
// sub line. A house from 101 up whose coin or script is not found yields two empty strings.
std::pair<std::string, std::string> PopupExchangeSlotPoint::CoinTitle(int houseSeq) const {
  const ClientCoinManager& coins = *ClientCoinManager::Instance();
  if (houseSeq < 101) return {coins.GetClientCoinData(WalletKind{houseSeq}), ""};
  if (Config::APPLE_PLATFORM_KX()) return {std::string(ClientCoinManager::APPLE_POINT_NAME), ""};
  const ClientCoinManager::CoinData* coin = coins.GetClientCoinData(houseSeq);
  if (!coin || !coin->script) return {"", ""};
  return {coin->script->blockchain, coin->script->coin};
}

void PopupExchangeSlotPoint::SetUI(const SlotCoinExchangeListItem& data) {
  _currentData = data;
  const ClientCoinManager& coins = *ClientCoinManager::Instance();
  _subCoinData = coins.GetSubCoin(data.houseSeq);

  const auto show = [](const Ref<Text>& text, const std::string& value) {
    text->SetText(value);
    text->Object()->SetActive(!value.empty());
  };
  const auto icon = [](const Ref<Image>& image, AssetRef<Sprite> sprite) {
    image->Object()->SetActive(static_cast<bool>(sprite));
    if (sprite) image->SetSprite(sprite);
  };
  const auto [title, sub] = CoinTitle(data.houseSeq);
  icon(_imageCoin, coins.GetCoinSprite(data.houseSeq));
  show(_textCoinTitle, title);
  show(_textCoinSub, sub);
  _textCoinValue->SetText(ClientCoinManager::ConvertCoinToString(Balance(data.houseSeq)));

  if (_subCoinData && _subCoinData->script) {
    icon(_imageKXP, coins.GetCoinSprite(_subCoinData->script->houseSeq));
    _textKXPTitle->SetText(_subCoinData->script->coin);
    _textKXPValue->SetText(ClientCoinManager::ConvertCoinToString(Balance(_subCoinData->script->houseSeq)));
  } else {
    _kxpObject->SetActive(false);
  }

  icon(_imagePoint, coins.GetCoinSprite(WalletKind::Slot));
  _textPointTitle->SetText(coins.GetClientCoinData(WalletKind::Slot));
  _textPointValue->SetText(Points(Balance(kSlotPoint)));

  _warningText->Object()->SetActive(!HasAgent());
  _warningText->SetText(FormatText(Lang::GET_UI("SLOT_COIN_EXCHANGE_WARNING"), title));
  SetUI();
  if (m_isWired) return;
  // Adding the handlers a second time would run each of them twice per change.
  m_isWired = true;
  _slider->ValueChanged.Add(this, &PopupExchangeSlotPoint::OnSliderMoved);
  _inputExchangeCoinValue->ValueChanged.Add(this, &PopupExchangeSlotPoint::OnInputChanged);
  _inputExchangeCoinValue->EditEnded.Add(this, &PopupExchangeSlotPoint::OnInputEnded);
}

// Left is what is given, right what is received. The left side goes first, because it sets the
// rate, the direction and the amount that the right side converts.
void PopupExchangeSlotPoint::SetUI() {
  if (!_currentData) return;
  const int coin = _currentData->houseSeq;
  SetUILeft(_isExchangePoint ? coin : kSlotPoint);
  SetUIRight(_isExchangePoint ? kSlotPoint : coin);
}

void PopupExchangeSlotPoint::SetUILeft(int houseSeq) {
  _totalValue = Balance(houseSeq);
  // For a player without an agent the sub coin counts toward what can be given: 30 of the coin and
  // 20 of the sub coin make a total of 50.
  if (!HasAgent() && houseSeq > 100 && _subCoinData && _subCoinData->script) {
    _totalValue += Balance(_subCoinData->script->houseSeq);
  }
  m_amounts = {.givingHouse = houseSeq,
               .rate = Decimal(_currentData->exChangeCoin),
               .isExchangePoint = _isExchangePoint,
               .total = _totalValue};
  _minValue = m_amounts.Min();
  _maxValue = m_amounts.Max();
  const bool canGive = m_amounts.CanGive();
  for (const Ref<Selectable>& control : _selectables) {
    if (control) control->SetInteractable(canGive);
  }
  // With a balance below the minimum the maximum is the smaller of the two, so the range closes to
  // a single point instead of running backwards.
  _slider->SetRange(_minValue.ToFloat(), std::max(_minValue, _maxValue).ToFloat());
  // Below the minimum nothing can be given: the amount shown and sent is the minimum, which the disabled controls
  // keep from being confirmed.
  _currentValue = _minValue;
  _slider->SetValueSilently(canGive ? _minValue.ToFloat() : 0);
  _inputExchangeCoinValue->SetTextSilently(Points(_currentValue));
  _textExchangePointValue->SetText(ExChangeValue(_currentValue));

  const ClientCoinManager& coins = *ClientCoinManager::Instance();
  _imageExchangeCoin->Object()->SetActive(true);
  if (HasAgent() || houseSeq < 101) {
    _imageExchangeCoin->SetCoin(false, {coins.GetClientCoinData(houseSeq)});
  } else {
    _imageExchangeCoin->SetCoin(true, {coins.GetClientCoinData(houseSeq)});
  }
  const auto [title, sub] = CoinTitle(houseSeq);
  _textExchangeCoinTitle->SetText(title);
  _textExchangeCoinSub->SetText(sub);
  _textExchangeCoinSub->Object()->SetActive(!sub.empty());
}

void PopupExchangeSlotPoint::SetUIRight(int houseSeq) {
  const AssetRef<Sprite> sprite = ClientCoinManager::Instance()->GetCoinSprite(houseSeq);
  _imageExchangePoint->Object()->SetActive(static_cast<bool>(sprite));
  if (sprite) _imageExchangePoint->SetSprite(sprite);
  const auto [title, sub] = CoinTitle(houseSeq);
  _textExchangePointTitle->SetText(title);
  _textExchangePointSub->SetText(sub);
  _textExchangePointSub->Object()->SetActive(!sub.empty());
  _textExchangePointValue->SetText(ExChangeValue(_currentValue));
}

std::string PopupExchangeSlotPoint::ExChangeValue(Decimal value) const { return Points(m_amounts.Received(value)); }

void PopupExchangeSlotPoint::OnSliderMoved(float value) {
  Decimal given(static_cast<double>(value));
  given = given.Round(0, Rounding::Down);
  if (!_isExchangePoint) {
    given = m_amounts.Snapped(given);
    // Puts the handle back on a multiple of the rate, silently so that this handler does not call
    // itself: 257.6 is cut to 257 and, at a rate of 100, goes back to 200.
    _slider->SetValueSilently(given.ToFloat());
  }
  // A float cannot hold every large amount exactly, so a value at or past the end is replaced by
  // the exact maximum. The amount travels as text, so TryParse must be able to read what Points
  // writes, or OnInputEnded leaves the old amount standing.
  OnInputEnded(Points(given >= _maxValue ? _maxValue : given));
}

void PopupExchangeSlotPoint::OnInputChanged(const std::string& text) {
  const std::optional<Decimal> read = TryParse<Decimal>(text);
  // Text that does not parse counts as zero. At a rate of 100, a typed 250 becomes 200 here, and
  // as that differs from the number read, the field is rewritten to 200 at the end.
  const Decimal snapped = m_amounts.Snapped(read.value_or(Decimal()));
  const Decimal typed = m_amounts.WhileTyping(snapped);
  _slider->SetValueSilently(typed.ToFloat());
  if (typed > snapped) {
    // Below the minimum, as a cleared field or the first digits of an amount are: the minimum is what would be
    // given, but the field keeps what was typed until the edit ends. Writing the minimum into it would put the next
    // digit after it, so that clearing "1" and typing 5 gave 15.
    _currentValue = typed;
    _textExchangePointValue->SetText(ExChangeValue(_currentValue));
    return;
  }
  // What reads as the amount that it gives stays as typed, so that "1." goes on to "1.5", which gives 1, as a paste
  // of it does, rather than to "15".
  SettleAt(typed, !read || *read != m_amounts.Settled(typed));
}

void PopupExchangeSlotPoint::OnInputEnded(const std::string& text) {
  // A field left empty gives the minimum, which it then shows; it is no malformed number.
  if (text.empty()) return SettleAt(_minValue);
  const std::optional<Decimal> typed = TryParse<Decimal>(text);
  if (!typed) return Debug::LogError("Error | ThrowOverflowOrFormatException");
  SettleAt(*typed);
}

// Sets the amount and the texts that show it, but not the slider, which callers move themselves.
// Settled cuts and clamps without snapping to the rate; OnSliderMoved and OnInputChanged snap
// beforehand.
void PopupExchangeSlotPoint::SettleAt(Decimal value, bool rewritesField) {
  _currentValue = m_amounts.Settled(value);
  if (rewritesField) _inputExchangeCoinValue->SetTextSilently(Points(_currentValue));
  _textExchangePointValue->SetText(ExChangeValue(_currentValue));
}

void PopupExchangeSlotPoint::OnClickMin() {
  _slider->SetValueSilently(_minValue.ToFloat());
  SettleAt(_minValue);
}

void PopupExchangeSlotPoint::OnClickMax() {
  _slider->SetValueSilently(_maxValue.ToFloat());
  // When the balance does not reach the minimum, Settled turns this into the minimum.
  SettleAt(_maxValue);
}

void PopupExchangeSlotPoint::ActionOK() {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (!master || !_currentData) return;
  // Only what is shown, and only within the range.
  const Decimal given = _currentValue;
  // CanGive is tested as well as the range, because the amount stands at the minimum even when the
  // balance is short of it.
  if (!m_amounts.CanGive() || given < _minValue || given > _maxValue) return;
  // The ids and the amount are copied into the callback, so the reply is booked against what was
  // sent and not against what the panel shows by then.
  const int fromId = _isExchangePoint ? _currentData->houseSeq : kSlotPoint;
  const int toId = _isExchangePoint ? kSlotPoint : _currentData->houseSeq;
  UIGameWaitPacket::StartWaitPakcet();
  master->webExecuter->Request(
      ReqSlotCoinExchangeData{.fromId = fromId, .toId = toId, .coin = given},
      {this,
       [this, fromId, toId, given](const SlotCoinExchangeData& reply) { ReceiveExchange(reply, fromId, toId, given); }},
      SlotRoute());
}

void PopupExchangeSlotPoint::ReceiveExchange(const SlotCoinExchangeData& reply, int fromId, int toId, Decimal given) {
  UIGameWaitPacket::EndWaitPacket();
  // A refused exchange leaves the wallet untouched and the popup open.
  if (!reply.IsDone()) {
    PopupManager::Instance()->ShowPopupError(kExchangeRoute, reply.error);
    return;
  }
  SlotCoinExchangeData done = reply;
  done.toId = toId;
  done.fromCoin = given;
  if (Wallet* wallet = PlayerWallet()) {
    // The giving side falls by what was sent, while the other side rises by the amount in the
    // reply, not by the one worked out here for display.
    wallet->AddValue(fromId, -given, !HasAgent());
    wallet->AddValue(toId, done.coin, !HasAgent());
  }
  if (OkFunc) OkFunc({done.coin});
}

}  // namespace quellin
