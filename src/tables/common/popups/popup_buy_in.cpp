/*
 * Lets a player choose the amount to take to a hold'em table, keeps slider, text field and wallet
 * lines in step, and passes the choice on. Init prepares the title, the re-buy-in toggle and the
 * room handler; InitBetRule then supplies the rule, the limits and the starting amount on which
 * the rest depends. BuyInAmounts holds the arithmetic, and changes by slider, button or typing are
 * settled in EndEditBuyInValue. Entry, creation, OK and No lead to CompletePopup, which may first
 * need the web server's consent, and from there to Complete, which stores the choice, runs the
 * caller's action and closes.
 */
#include "tables/common/popups/popup_buy_in.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "core/text/amounts.h"
#include "core/text/color_util.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "net/http/routes/player.h"
#include "net/http/web_executer.h"
#include "net/models/house.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/room.h"
#include "net/socket/socket_handlers.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_type.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

constexpr Seconds kKnobSlide = 0.2s;
// How long "Sit down" stays busy for an answer of the room server. A command lost on its way gets none, and the player
// may then ask again.
constexpr Seconds kRoomPatience = 3s;

std::string WholeCoins(Decimal value) {
  return ClientCoinManager::ConvertCoinToString(value, false, ClientCoinManager::COIN_STRING_FORMAT, 0);
}

// One key for each rule, so that every level remembers its own amount: rule 7 uses
// HOLDEM_BUYIN_VALUE_7.
std::string StoredAmountKey(int ruleId) { return fmt::format("HOLDEM_BUYIN_VALUE_{}", ruleId); }

}  // namespace

REGISTER_COMPONENT(PopupBuyIn);

// BuyInAmounts

float BuyInAmounts::SliderMin() const { return (min_buy_in / chip1).Truncate().ToFloat(); }
// The slider counts chips of chip1, not coins: with a chip of 25 and a maximum of 5000 it ends at
// 200. A maximum of 5010 ends at 200 too, and its last 10 coins are reached by typing or by the
// maximum button.
float BuyInAmounts::SliderMax() const { return (max_buy_in / chip1).Truncate().ToFloat(); }
float BuyInAmounts::SliderPosition(Decimal amount) const { return (amount / chip1).ToFloat(); }

Decimal BuyInAmounts::FromSlider(float position) const {
  // The wallet has the last word, so the result need not be a multiple of the chip: position 100
  // with a chip of 25 gives 2500, but a wallet of 1800 makes it 1800.
  return std::min(Decimal(position).Round() * chip1, _enableWallet);
}

// The lower bound is 0 and not the minimum, since a player on the way to 1500 passes through 1 and
// 15. The wallet is left to Settled.
Decimal BuyInAmounts::WhileTyping(Decimal typed) const { return std::clamp(typed, Decimal(), max_buy_in).Truncate(); }

Decimal BuyInAmounts::Settled(Decimal typed) const {
  // The inner max keeps the bounds in order, which std::clamp requires, even for a rule whose
  // maximum is below its minimum. The wallet is applied last and outweighs the minimum: with a
  // minimum of 1000 and a wallet of 600, a typed 2000 becomes 600.
  return std::min(std::clamp(typed, min_buy_in, std::max(min_buy_in, max_buy_in)), _enableWallet);
}

// An amount that could not be read counts as 0 and so is raised like one that is too low. With
// MinValue() and min_buy_in both at 1000, a remembered 400 becomes 1000 and 2500 stays.
Decimal BuyInAmounts::Starting(std::optional<Decimal> remembered) const {
  Decimal amount = remembered.value_or(0);
  if (amount < MinValue()) amount = MinValue();
  if (amount <= min_buy_in) amount = min_buy_in;
  return amount;
}

// PopupBuyIn

void PopupBuyIn::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(_buyInTitle, _currentBuyIn, _buyInSlider, _minBuyIn, _maxBuyIn, autoRebuyinToggle);
  OPTIONAL_FIELDS(_animator, _coinIconImg, _entryButton, _createButton, m_createAloneButton, _reserveButton,
                  _rebuyinOkButton, _selectedAuto, _selectedAutoImg, _selectedAutoText, _reBuyInOnOff, _onOffButtons,
                  _ruleInfoObj, _ruleBettingLevel, _ruleRakeValue, _ruleRakeBackValue, _mainWallet, _subWallet,
                  _mainWalletIcon, _subWalletIcon, _mainWalletGroup, _subWalletGroup, _developerObj, _tableCount,
                  _personCount, m_subWalletCaption);
  // The actions are registered by name, so a string has to stay as it is when its method is
  // renamed, unless whatever refers to it changes too.
  fields.Action("OnClickBuyInMIN", &PopupBuyIn::OnClickBuyInMIN);
  fields.Action("OnClickBuyInMAX", &PopupBuyIn::OnClickBuyInMAX);
  fields.Action("OnClickEntry", &PopupBuyIn::OnClickEntry);
  fields.Action("OnClickReBuyinOk", &PopupBuyIn::OnClickReBuyinOk);
  fields.Action("OnClickCreateRoom", &PopupBuyIn::OnClickCreateRoom);
  fields.Action("ActionNo", &PopupBuyIn::ActionNo);
  fields.Action("OnClickReserve", &PopupBuyIn::OnClickReserve);
  fields.Action("OnClickAutoOn", &PopupBuyIn::OnClickAutoOn);
  fields.Action("OnClickAutoOff", &PopupBuyIn::OnClickAutoOff);
  fields.Action("Close", &PopupBuyIn::Close);
}

void PopupBuyIn::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  if (_animator) _animator->Play("Show");
  _buyInTitle->SetText(Lang::GET_UI(property.Title_String));
  // A player who has never touched the toggle starts with it on.
  const bool autoOn = PlayerPrefs::GetInt(PlayerPrefs::Key::AutoReBuyIn, 1) == 1;
  autoRebuyinToggle->SetOnSilently(autoOn);
  // The silent set above raises no event, so the knob has to be placed by hand.
  SlideKnob(autoOn);
  autoRebuyinToggle->ValueChanged.Add(this, &PopupBuyIn::OnToggleAuto);
  // The handler goes with the popup, whichever way it closes.
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (const Ref<RoomSocketHandler> room = master ? master->RoomSocketHandler() : nullptr) {
    room->AddHandler(this, &PopupBuyIn::Receive_ROOMADD);
  }
}

void PopupBuyIn::InitBetRule(const BetRule2ScriptData& data, bool isEnableSubCoin, BUTTON_TYPE type) {
  // Comes first, because SetKXPopupBuyIn and WalletHouse read the rule from here.
  info = data;
  m_currentType = type;
  SetKXPopupBuyIn(type);
  // The handlers are taken off while range, texts and amount are set, so that none of this runs
  // them with half-filled limits. Clearing also keeps a second call from adding them twice.
  _buyInSlider->ValueChanged.Clear();
  _currentBuyIn->ValueChanged.Clear();
  _currentBuyIn->EditEnded.Clear();
  const ClientCoinManager::CoinData* coin = ClientCoinManager::Instance()->GetClientCoinData(info.type);
  if (_coinIconImg && coin) _coinIconImg->SetSprite(coin->script->Icon());
  // The slider divides by chip1, so a chip of zero or less is replaced by 1.
  m_amounts = {info.min_buy_in, info.max_buy_in, info.chip1 > 0 ? info.chip1 : Decimal(1),
               GameMaster::Instance()->wallet->GetWalletCoin(WalletHouse(), isEnableSubCoin)};
  _betRuleCoinSeq = info.type;
  _buyInSlider->SetWholeNumbers(true);
  _buyInSlider->SetRange(m_amounts.SliderMin(), m_amounts.SliderMax());
  _minBuyIn->SetText(ClientCoinManager::ConvertCoinToString(info.min_buy_in));
  _maxBuyIn->SetText(ClientCoinManager::ConvertCoinToString(info.max_buy_in));
  const std::string stored = PlayerPrefs::GetString(StoredAmountKey(info.id), m_amounts.MinValue().ToString(), false);
  const std::optional<Decimal> remembered = Decimal::TryParse(stored);
  if (!remembered) Debug::Log("Error BuyinValue");
  _currentBuyInValue = m_amounts.Starting(remembered);
  ShowAmount(_currentBuyInValue);
  _buyInSlider->ValueChanged.Add(this, &PopupBuyIn::OnSlider);
  _currentBuyIn->ValueChanged.Add(this, &PopupBuyIn::ChangeBuyInValue);
  _currentBuyIn->EditEnded.Add(this, &PopupBuyIn::EndEditBuyInValue);
  // Comes after the starting amount is known, because it ends by working out what each wallet pays
  // of it.
  SetUpdateBuyInForKX(isEnableSubCoin);
}

void PopupBuyIn::InitClubRule(const RuleInfo& rule) {
  GameUtil::SafeActive(_ruleInfoObj, true);
  // The rule panel takes the place of the title.
  _buyInTitle->Object()->SetActive(false);
  if (_ruleBettingLevel) _ruleBettingLevel->SetText(FormatText(Lang::GET_UI("ROOMLIST_LEVEL"), rule.bettingLevel));
  if (_ruleRakeBackValue) _ruleRakeBackValue->SetText(FormatText("{0}%", Format("0.0", rule.payback)));
  if (_ruleRakeValue) _ruleRakeValue->SetText(FormatText("{0}%", Format("0.0", rule.rake)));
}

void PopupBuyIn::SetKXPopupBuyIn(BUTTON_TYPE type) {
  if (Config::BRINDLE_BUILD()) return;
  GameUtil::SafeActive(_developerObj, info.tableCount > 0);
  // A table count is shown from 1 up, a person count from 0 up; below that the text is left as it
  // was.
  if (_tableCount && info.tableCount > 0) _tableCount->SetText(Format("N0", info.tableCount));
  if (_personCount && info.allPersonCount >= 0) _personCount->SetText(Format("N0", info.allPersonCount));
  // EntryRoom offers entry, creation and reservation; EntryCustom entry alone; SetBuyIn the OK
  // button alone; CreateCustom one create button.
  GameUtil::SafeActive(_entryButton, type == BUTTON_TYPE::EntryRoom || type == BUTTON_TYPE::EntryCustom);
  GameUtil::SafeActive(_rebuyinOkButton, type == BUTTON_TYPE::SetBuyIn);
  // Where creating is the only way on, the gold create button stands in for the plain one.
  GameUtil::SafeActive(_createButton,
                       type == BUTTON_TYPE::EntryRoom || (type == BUTTON_TYPE::CreateCustom && !m_createAloneButton));
  GameUtil::SafeActive(m_createAloneButton, type == BUTTON_TYPE::CreateCustom);
  GameUtil::SafeActive(_reserveButton, type == BUTTON_TYPE::EntryRoom);
}

// Amounts

void PopupBuyIn::ShowAmount(Decimal value) {
  // What is shown is what is sent, fraction and all.
  _currentBuyIn->SetTextSilently(ClientCoinManager::ConvertCoinToString(value));
  // Silent, because OnSlider would round the amount to whole chips: 2510 with a chip of 25 stands
  // at 100.4 and would come back as 2500.
  _buyInSlider->SetValueSilently(m_amounts.SliderPosition(value));
}

void PopupBuyIn::SetCurrentBuyInValue(Decimal value) {
  _currentBuyIn->SetTextSilently(ClientCoinManager::ConvertCoinToString(value));
  // Raises the event by hand, so that slider and buttons take the same way through
  // EndEditBuyInValue as a finished edit. The amount travels as text, so the coin format has to
  // remain one that EndEditBuyInValue can parse.
  _currentBuyIn->EditEnded(ClientCoinManager::ConvertCoinToString(value));
}

void PopupBuyIn::OnSlider(float position) { SetCurrentBuyInValue(m_amounts.FromSlider(position)); }

void PopupBuyIn::ChangeBuyInValue(const std::string& text) {
  // Typed amounts are whole. The field keeps what the player types, a point and a fraction included, so that the next
  // key does not land on a rewritten text; only an amount above the maximum is put back at once.
  m_typing = true;
  // Text that cannot be read counts as 0 for the moment.
  const Decimal typed = TryParse<Decimal>(text).value_or(0);
  _currentBuyInValue = m_amounts.WhileTyping(typed);
  // With a maximum of 5000, a typed 50000 turns into 5000 at once.
  if (typed > m_amounts.max_buy_in) _currentBuyIn->SetTextSilently(WholeCoins(_currentBuyInValue));
}

void PopupBuyIn::EndEditBuyInValue(const std::string& text) {
  std::optional<Decimal> typed;
  if (Config::BRINDLE_BUILD()) {
    // A failed conversion throws; catching it leaves the amount empty, just as a failed TryParse
    // does in the other branch.
    try {
      typed = CalculateLongChips::ConvertStringToDecimal(text);
    } catch (const DataError&) {
    }
  } else {
    typed = TryParse<Decimal>(text);
    if (!typed) Debug::LogError("Error | ThrowOverflowOrFormatException");
  }
  // Tells a typed amount from one set by slider or button: 1234.5 is cut to 1234 when typed and
  // kept whole otherwise. The flag is reset before the early return, or the next slider move would
  // pass for typing.
  const bool wasTyped = std::exchange(m_typing, false);
  if (!typed) return;
  _currentBuyInValue = m_amounts.Settled(wasTyped ? typed->Truncate() : *typed);
  // What is shown is what will be sent, fraction and all.
  ShowAmount(_currentBuyInValue);
  UpdateWalletValue();
}

void PopupBuyIn::OnClickBuyInMIN() { SetCurrentBuyInValue(m_amounts.MinValue()); }
// Passes the rule's maximum and leaves the wallet to Settled: a maximum of 5000 with 1800 in the
// wallet gives 1800.
void PopupBuyIn::OnClickBuyInMAX() { SetCurrentBuyInValue(info.max_buy_in); }

// Wallet lines

void PopupBuyIn::SetUpdateBuyInForKX(bool isEnableSubCoin) {
  if (Config::BRINDLE_BUILD()) {
    // This edition tells nothing of the wallets: the well that holds their lines goes, rather than stand empty.
    if (const Ref<SceneObject> lines = _mainWalletGroup ? _mainWalletGroup->Parent() : nullptr) lines->SetActive(false);
    return;
  }
  const ClientCoinManager::CoinData* main = ClientCoinManager::Instance()->GetClientCoinData(WalletHouse());
  const ClientCoinManager::CoinData* sub = ClientCoinManager::Instance()->GetSubCoin(WalletHouse());
  m_hasSubCoin = sub && isEnableSubCoin;
  GameUtil::SafeActive(_subWalletGroup, m_hasSubCoin);
  if (_mainWalletIcon && main) _mainWalletIcon->SetSprite(main->script->Icon());
  if (_subWalletIcon && sub) _subWalletIcon->SetSprite(sub->script->Icon());
  if (m_subWalletCaption && sub) {
    m_subWalletCaption->SetText(FormatText(Lang::GET_UI("POPUP_BUYIN_SUB_WALLET"), sub->script->coin));
  }
  const Ref<Wallet> wallet = GameMaster::Instance()->wallet.get();
  _mainWalletValue = wallet->GetWalletCoin(WalletHouse(), false);
  // The sub coin's script is read only where m_hasSubCoin has shown that there is one. Otherwise
  // the balance is 0, and UpdateWalletValue charges everything to the main wallet.
  _subWalletValue = m_hasSubCoin ? wallet->GetWalletCoin(sub->script->houseSeq, false) : Decimal();
  UpdateWalletValue();
}

// A rule's type is a house, or a wallet kind (a club table's names the club kind) that stands for one.
int PopupBuyIn::WalletHouse() const { return Wallet::ConvertWalletKind(static_cast<WalletKind>(info.type)); }

void PopupBuyIn::UpdateWalletValue() {
  if (Config::BRINDLE_BUILD()) return;
  // The sub coin pays first.
  const Decimal rest = _currentBuyInValue - _subWalletValue;
  // With 400 in the sub wallet, a buy-in of 1500 takes 400 from it and 1100 from the main one; a
  // buy-in of 300 takes all 300 from it and nothing from the main one.
  const Decimal fromSub = rest > 0 ? _subWalletValue : _currentBuyInValue;
  const Decimal fromMain = rest > 0 ? rest : Decimal();
  if (_mainWallet) _mainWallet->SetText(WalletLine(_mainWalletValue, fromMain));
  if (_subWallet && m_hasSubCoin) _subWallet->SetText(WalletLine(_subWalletValue, fromSub));
}

std::string PopupBuyIn::WalletLine(Decimal balance, Decimal deduction) const {
  // A wallet that pays nothing shows its plain balance, without a deduction.
  if (deduction <= 0) return ClientCoinManager::ConvertCoinToString(balance);
  return FormatText(WALLET_FORMAT, ClientCoinManager::ConvertCoinToString(balance),
                    ClientCoinManager::ConvertCoinToString(deduction));
}

// Automatic re-buy-in

bool PopupBuyIn::IsAutoReBuyIn() const { return autoRebuyinToggle->IsOn(); }

// The On and Off buttons only set the toggle; its change event brings them here, so knob and
// toggle cannot part.
void PopupBuyIn::OnToggleAuto(bool isOn) { SlideKnob(isOn); }
void PopupBuyIn::OnClickAutoOn() { autoRebuyinToggle->SetOn(true); }
void PopupBuyIn::OnClickAutoOff() { autoRebuyinToggle->SetOn(false); }

void PopupBuyIn::SlideKnob(bool isOn) {
  // Both lists hold the off entry at 0 and the on entry at 1. A list that is too short skips its
  // part of the display.
  const size_t index = isOn ? 1 : 0;
  if (_selectedAuto && index < _reBuyInOnOff.size() && _reBuyInOnOff[index]) {
    SlideXTo(_selectedAuto, _reBuyInOnOff[index]->AnchoredPosition().x, kKnobSlide);
  }
  if (_selectedAutoImg && index < _onOffButtons.size()) _selectedAutoImg->SetSprite(_onOffButtons[index]);
  if (_selectedAutoText) {
    _selectedAutoText->SetText(Lang::GET_UI(isOn ? "POPUP_BUYIN_REBUYIN_AUTO_ON" : "POPUP_BUYIN_REBUYIN_AUTO_OFF"));
    _selectedAutoText->SetColor(isOn ? ColorUtil::GREEN_BUTTON_TEXT : ColorUtil::GRAY_BUTTON_TEXT);
  }
}

// Completion

void PopupBuyIn::OnClickEntry() {
  // These cases ask the room server for nothing and complete directly.
  if (Config::BRINDLE_BUILD() || m_currentType == BUTTON_TYPE::EntryCustom) return CompletePopup(OkFunc);
  const Ref<RoomSocketHandler> room = GameMaster::Instance()->RoomSocketHandler();
  if (!room) return CompletePopup(OkFunc);
  // A second press while the room is asked would ask for a second seat, and complete twice.
  m_entryAsked = true;
  // Started after the flag is set, because the routine ends as soon as it finds the flag false.
  if (_entryButton) Start(ShowEntryBusy());
  // A list of watched tables may have left the socket on the spectators' server, or closed it.
  room->PlayAction.RemoveAll(this);
  room->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  if (room->IsConnect()) return SendEntry(*room);
  // Without a connection the command waits for PlayAction. The handler leaves the list before it
  // sends, and one left by an earlier press was removed above, so a single command goes out.
  room->PlayAction.Add(this, [this, room] {
    room->PlayAction.RemoveAll(this);
    SendEntry(*room);
  });
}

// Names the level by its rule id and carries no amount; the amount follows in CompletePopup once
// the room has agreed.
void PopupBuyIn::SendEntry(RoomSocketHandler& room) const {
  room.Send(ROOMADDCMD{.uid = GameMaster::Instance()->GetMyUserInfo().uid,
                       .houseSeq = info.type,
                       .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                       .GameType = GAMETYPE::TEXASHOLDEM,
                       .Number = -1,
                       .SID = info.id,
                       .RoomType = static_cast<int>(info.speed)});
}

Routine PopupBuyIn::ShowEntryBusy() {
  // The lock lives as long as this routine, so the button is freed by the answer or after 3
  // seconds. The flag stays set after the timeout, so a late answer still counts.
  const auto locked = _entryButton->Lock();
  co_await UntilOrAfter(kRoomPatience, [this] { return !m_entryAsked; });
}

void PopupBuyIn::Receive_ROOMADD(const ROOMADD& cmd) {
  // Only the answer to this popup's own entry; other requests of the room socket are answered here too.
  if (!std::exchange(m_entryAsked, false)) return;
  // Any other result leaves this popup open beneath the message, and the player can try again.
  if (cmd.Result == ERROR::OK) return CompletePopup(OkFunc);
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::HoldemEntryFailed);
}

void PopupBuyIn::OnClickReBuyinOk() { CompletePopup(OkFunc); }

void PopupBuyIn::OnClickCreateRoom() {
  const Ref<GameData> data = GameData::Instance();
  // A reservation for this same level is dropped before the room is created; one for another level
  // stays.
  if (data->isReserveEntry && data->ReserveRoomBetRuleID == info.id) data->CancelReserveEntry();
  CompletePopup(CreateFunc);
}

void PopupBuyIn::ActionNo() { CompletePopup(NoFunc); }

void PopupBuyIn::CompletePopup(PopupButtonDelegate action) {
  // Once: its request is out, or the popup is closing.
  if (std::exchange(m_completing, true)) return;
  const int autoReBuyIn = IsAutoReBuyIn() ? 1 : 0;
  // Saved before the server is asked, so the toggle's choice survives a refusal.
  PlayerPrefs::SetInt(PlayerPrefs::Key::AutoReBuyIn, autoReBuyIn);
  // Copied now, so that the amount sent is also the one stored and handed on, even if the field
  // changes while the answer is awaited.
  const Decimal value = _currentBuyInValue;
  // With the game list among the open screens, no request is made and the popup completes at once.
  if (GameUIManager::Instance()->IsHaveGameSequence(GAME_UI_MODE::UI_TableGameList)) {
    return Complete(std::move(action), value, autoReBuyIn);
  }
  // Each way out of the request has to end this wait, the answer as well as the failure.
  UIGameWaitPacket::StartWaitPakcet();
  // The level's own coin pays, whichever the bar shows: a level chosen from home's list of coins may be of another.
  const PlayerSetReBuyIn request{
      .houseSeq = GameMaster::Instance()->PayingCoin(info.type), .value = value, .refill = autoReBuyIn};
  // A snapshot to compare with when the answer comes: 4 now and 5 then means that a scene load has
  // begun in between.
  const uint64_t loads = SceneManager::Instance()->LoadsBegun();
  GameMaster::Instance()->webExecuter->Request(
      request,
      {this,
       [this, action, value, autoReBuyIn, loads](const PlayerSetReBuyInResponse& response) {
         UIGameWaitPacket::EndWaitPacket();
         // A move begun meanwhile, such as a sign-out's or a return to the title, wins over the seat asked for.
         const bool isLeft = SceneManager::Instance()->LoadsBegun() != loads;
         if (response.IsDone() && !isLeft) return Complete(action, value, autoReBuyIn);
         // Reopens the popup for another try. After a success the flag stays set, since the popup
         // is closing.
         m_completing = false;
         // The player is already on the way elsewhere, so no error is shown.
         if (isLeft) return;
         using enum SceneType;
         const bool inWorld = IsOneOf(SceneManager::Instance()->CurrentSceneType(),
                                      {Indoor_KX_1F, Indoor_KX_2F, Indoor_KX_3F, Indoor_Holdem_Pub_1});
         // The answer's error number completes the key: error 3 gives ERROR_BUYIN_SET_3 in the
         // listed scenes and ERROR_REBUYIN_SET_3 elsewhere.
         const std::string key = inWorld ? "ERROR_BUYIN_SET_{0}" : "ERROR_REBUYIN_SET_{0}";
         if (const Ref<PopupMsg> popup = PopupManager::Instance()->ShowPopupErrorMsg()) {
           popup->SetMsgText(Lang::GET_UI(FormatText(key, response.error)));
         }
       }},
      {.failed = {this, [this] {
                    UIGameWaitPacket::EndWaitPacket();
                    // Without this, the guard in CompletePopup would ignore every later press.
                    m_completing = false;
                  }}});
}

void PopupBuyIn::Complete(PopupButtonDelegate action, Decimal value, int autoReBuyIn) {
  // The remembered amount is one that the wallet can pay.
  PlayerPrefs::SetString(StoredAmountKey(info.id), std::min(value, m_amounts._enableWallet).ToString(), false);
  PlayerPrefs::SetInt(PlayerPrefs::Key::HoldemRebuyinAuto, 1);
  // Set before the action runs, so that the action can already read the amount from GameData.
  GameData::Instance()->SetBuyInValue(value);
  if (action) action(Parameters{value, autoReBuyIn});
  Start(Close());
}

Routine PopupBuyIn::Close() {
  // A popup without an animator or a "Close" state skips the wait and closes at once.
  if (_animator && _animator->HasState("Close")) co_await PlayClose(_animator);
  ClosePopup();
}

// Reserving a seat

void PopupBuyIn::OnClickReserve() {
  const Ref<GameData> data = GameData::Instance();
  // Someone already at a table of this level cannot reserve the same level.
  if (GameMaster::isTableGameScene() && data->JoinRoomBetRuleID == info.id) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::PopupDisableReserveEntrySameLevel);
    return;
  }
  if (data->isReserveEntry) {
    // Only one reservation is held, so replacing it needs the player's consent; ReserveEntry then
    // runs as that popup's action.
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::PopupReserveEntryOtherReserve, {this, &PopupBuyIn::ReserveEntry});
    return;
  }
  ReserveEntry();
}

void PopupBuyIn::ReserveEntry() {
  // Reads the amount when the reservation is made, which after the question above is the moment of
  // consent. This popup stays open, as reserving does not complete it.
  GameData::Instance()->SetReserveEntryData(info.id, _currentBuyInValue, static_cast<int>(info.speed));
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::PopupReserveEntryComplete);
}

}  // namespace quellin
