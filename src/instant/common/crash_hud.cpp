/*
 * Turns the player's clicks and typing on the HUD into bets, automatic runs and a client hash, and
 * shows wins. The automatic tab reports a started or stopped run to the bet panel, which adds the
 * current bet and passes it to the game's callbacks. During a run the game calls back in:
 * PlayAutoBetting locks the controls and records the starting bet, UpdateAutoBettingCount counts
 * the games down, IncreaseBet changes the bet, and StopAutoBetting undoes all of it. Widgets are
 * looked up in Init, and the callbacks must be connected before the controls that use them are
 * clicked.
 */
#include "instant/common/crash_hud.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "fx/sound_manager.h"

namespace quellin {

// The text "..1..5a." is squeezed to ".1.5a.", trimmed to "1.5a" and filtered to "1.5". A minus
// sign is dropped like a letter, so "-5" reads as 5.
Decimal ReadTypedAmount(std::string_view text) {
  std::string squeezed;
  for (const char c : text) {
    if (c == '.' && !squeezed.empty() && squeezed.back() == '.') continue;
    squeezed += c;
  }
  const size_t first = squeezed.find_first_not_of('.');
  const size_t last = squeezed.find_last_not_of('.');
  // Empty text, or text of dots alone, has no first position to cut from and becomes "", without
  // reaching substr.
  const std::string trimmed = first == std::string::npos ? "" : squeezed.substr(first, last - first + 1);
  std::string kept;
  for (const char c : trimmed) {
    if ((c >= '0' && c <= '9') || c == '.') kept += c;
  }
  return Decimal::TryParse(kept).value_or(Decimal(0));
}

// ---- the automatic-betting tab

void CrashHudAutoBetting::Init() {
  Bind<SceneObject, Children>();
  Bind<Button, Children>();
  Bind<Text, Children>();
  Bind<InputField, Children>();
  Bind<Toggle, Children>();
  ButtonAutoBetting = Get<Button>(Children::ButtonAutoBetting);
  _textAutoBettingCount = Get<Text>(Children::TextAutoBettingCount);
  // Both percentage fields must be in their members before WireIncrease runs, because it ends in
  // OnToggleIncrease, which uses the members.
  InputFieldWinIncrease = Get<InputField>(Children::InputFieldWinIncrease);
  InputFieldLoseIncrease = Get<InputField>(Children::InputFieldLoseIncrease);

  ButtonAutoBetting->Clicked.Add(this, &CrashHudAutoBetting::OnClickAutoBetting);
  _selectables.push_back(ButtonAutoBetting);
  Get<Button>(Children::ButtonStopAutoBetting)->Clicked.Add(this, &CrashHudAutoBetting::OnClickStop);

  const Ref<InputField> count = Get<InputField>(Children::InputFieldAutoBettingCount);
  count->SetTextSilently("0");
  count->EditEnded.Add(this, &CrashHudAutoBetting::OnEndEditCount);
  _selectables.push_back(count);

  _selectables.push_back(Get<Toggle>(Children::ToggleResetWinIncrease));
  _selectables.push_back(Get<Toggle>(Children::ToggleWinIncrease));
  WireIncrease(Children::InputFieldWinIncrease, Children::ToggleWinIncrease, true);
  _selectables.push_back(Get<Toggle>(Children::ToggleResetLoseIncrease));
  _selectables.push_back(Get<Toggle>(Children::ToggleLoseIncrease));
  WireIncrease(Children::InputFieldLoseIncrease, Children::ToggleLoseIncrease, false);

  // The update takes one off first, so the count ends at -2; anything below 0 blanks the text and
  // hides the stop button.
  AutoBettingCount = -1;
  UpdateAutoBettingCount();
  if (m_hideWhenMade) Object()->SetActive(false);
}

void CrashHudAutoBetting::SetShown(bool shown) {
  if (IsBind()) {
    Object()->SetActive(shown);
  } else {
    m_hideWhenMade = !shown;
  }
}

void CrashHudAutoBetting::WireIncrease(Children inputName, Children toggleName, bool isWin) {
  const Ref<InputField> input = Get<InputField>(inputName);
  input->SetTextSilently("");
  _selectables.push_back(input);
  // Text that is not an integer leaves the stored percentage as it was, and a negative one is
  // stored and shown as 0.
  input->EditEnded.Add(this, [this, isWin](const std::string& text) {
    const std::optional<int> percent = TryParse<int>(text);
    if (!percent) return;
    isWin ? SetInputWinIncrease(std::max(*percent, 0)) : SetInputLoseIncrease(std::max(*percent, 0));
  });
  const Ref<Toggle> toggle = Get<Toggle>(toggleName);
  toggle->ValueChanged.Add(this, [this, isWin](bool isOn) { OnToggleIncrease(isWin, isOn); });
  toggle->SetOnSilently(false);
  // Called directly so that the field starts locked at 0 percent, in step with the toggle that was
  // just turned off.
  OnToggleIncrease(isWin, false);
}

void CrashHudAutoBetting::OnToggleIncrease(bool isWin, bool isOn) {
  (isWin ? _isWinIncrease : _isLoseIncrease) = isOn;
  (isWin ? InputFieldWinIncrease : InputFieldLoseIncrease)->SetInteractable(isOn);
  // Switching on starts at 100 percent, which doubles the bet; switching off gives 0, which
  // IncreaseBet takes as a return to the starting bet. Either way a percentage typed earlier is
  // replaced.
  isWin ? SetInputWinIncrease(isOn ? 100 : 0) : SetInputLoseIncrease(isOn ? 100 : 0);
}

void CrashHudAutoBetting::SetInputWinIncrease(int percent) {
  _inputWinIncrease = percent;
  InputFieldWinIncrease->SetTextSilently(std::to_string(percent));
}

void CrashHudAutoBetting::SetInputLoseIncrease(int percent) {
  _inputLoseIncrease = percent;
  InputFieldLoseIncrease->SetTextSilently(std::to_string(percent));
}

void CrashHudAutoBetting::Connect(Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting) {
  _onAutoBetting = std::move(onAutoBetting);
  _offAutoBetting = std::move(offAutoBetting);
}

// Text that is not an integer keeps the last count that was read.
void CrashHudAutoBetting::OnEndEditCount(const std::string& text) {
  if (const std::optional<int> count = TryParse<int>(text)) _inputAutoBettinCount = *count;
}

// Starts nothing for a count of 0 or less. The info leaves here without a bet, which the bet
// panel's callback fills in, and the controls stay unlocked until PlayAutoBetting is called.
void CrashHudAutoBetting::OnClickAutoBetting() {
  // The typed count is taken even while its field still has the focus.
  OnEndEditCount(Get<InputField>(Children::InputFieldAutoBettingCount)->GetText());
  if (_inputAutoBettinCount <= 0) return;
  AutoBettingCount = _inputAutoBettinCount;
  _textAutoBettingCount->SetText(std::to_string(AutoBettingCount));
  _onAutoBetting(
      AutoBettingInfo{.count = AutoBettingCount, .winIncrease = _inputWinIncrease, .loseIncrease = _inputLoseIncrease});
}

// The count goes from 0 to -1 in the update, which hides the stop button at once. The controls are
// not unlocked here; StopAutoBetting does that.
void CrashHudAutoBetting::OnClickStop() {
  AutoBettingCount = 0;
  UpdateAutoBettingCount();
  _offAutoBetting();
}

// A run of 3 shows 3 after the click, then 2, 1 and 0 as its games start, so 0 still means that
// the last game is on. The next step, to -1, ends the display.
void CrashHudAutoBetting::UpdateAutoBettingCount() {
  --AutoBettingCount;
  _textAutoBettingCount->SetText(AutoBettingCount >= 0 ? std::to_string(AutoBettingCount) : "");
  GetObject(Children::ButtonStopAutoBetting)->SetActive(AutoBettingCount >= 0);
}

void CrashHudAutoBetting::StopAutoBetting() {
  // A run that a refused game cut short still has games on its count: it is over all the same, so its count and
  // stop button go as after its last game.
  AutoBettingCount = std::min(AutoBettingCount, 0);
  UpdateAutoBettingCount();
  ActiveSelectables(true);
}

void CrashHudAutoBetting::ActiveSelectables(bool isActive) {
  for (const Ref<Selectable>& control : _selectables) control->SetInteractable(isActive);
  // The loop has enabled the percentage fields along with the rest, so each is set again to follow
  // its own toggle.
  if (isActive) {
    InputFieldWinIncrease->SetInteractable(_isWinIncrease);
    InputFieldLoseIncrease->SetInteractable(_isLoseIncrease);
  }
}

// The button is also among the selectables, so a later ActiveSelectables call overrides what is
// set here.
void CrashHudAutoBetting::ActiveAutoBettingButton(bool isActive) { ButtonAutoBetting->SetInteractable(isActive); }

// ---- the bet panel

void CrashHudBettingBase::Init() {
  m_autoBetting = Object()->GetComponentInChildren<CrashHudAutoBetting>(Inactive::Include);
  // The wrappers read the game's callbacks at the moment of the click, so ConnectBase may run
  // after Init or replace them later.
  m_autoBetting->Connect({this,
                          [this](AutoBettingInfo info) {
                            info.betMoney = _betMoney;
                            _onAutoBetting(info);
                          }},
                         {this, [this] { _offAutoBetting(); }});
  // The same names are bound once for each type they are fetched as; Selectable is the common type
  // through which Control reaches any of them.
  Bind<Selectable, Selectables>();
  Bind<Button, Selectables>();
  Bind<Toggle, Selectables>();
  Bind<InputField, Selectables>();
  ButtonBetting = Get<Button>(Selectables::ButtonBetting);
  InputBetValue = Get<InputField>(Selectables::InputBetValue);

  const Ref<Toggle> normal = Get<Toggle>(Selectables::ToggleNormal);
  normal->ValueChanged.Add(this, [this](bool isOn) { OnClickToggleNormalTab(isOn); });
  normal->SetOnSilently(true);
  OnClickToggleNormalTab(true);
  ButtonBetting->Clicked.Add(this, [this] { OnClickBetting(); });
  Get<Button>(Selectables::ButtonBetPlus)->Clicked.Add(this, &CrashHudBettingBase::OnClickPlus);
  Get<Button>(Selectables::ButtonBetMinus)->Clicked.Add(this, &CrashHudBettingBase::OnClickMinus);
  InputBetValue->ValueChanged.Add(this, &CrashHudBettingBase::OnValueChangedBet);
  InputBetValue->EditEnded.Add(this, &CrashHudBettingBase::OnEndEditBet);
}

Ref<Selectable> CrashHudBettingBase::Control(Selectables which) const { return Get<Selectable>(which); }

void CrashHudBettingBase::ConnectBase(Callback<void(std::vector<Decimal>)> onBetting,
                                      Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting) {
  _onBetting = std::move(onBetting);
  _onAutoBetting = std::move(onAutoBetting);
  _offAutoBetting = std::move(offAutoBetting);
  m_connected = true;
}

void CrashHudBettingBase::SetBetMoney(Decimal value) {
  // Cuts and does not round: 12.37 becomes 123.7, then 123, then 12.3.
  _betMoney = (value * 10).Truncate() / 10;
  InputBetValue->SetText(_betMoney.Trimmed().ToString());
}

void CrashHudBettingBase::UpdateBet() {
  const std::vector<Decimal>& list = BetList();
  if (list.empty()) return;
  // The index may come from a longer list, so it is brought into range before use.
  _currentBetIndex = std::clamp(_currentBetIndex, 0, static_cast<int>(list.size()) - 1);
  SetBetMoney(list[static_cast<size_t>(_currentBetIndex)]);
}

// A pending _tmpBetIndex marks a typed bet and points at the entry equal to it or just below it.
// With bets 1, 2, 5, 10 and a typed 3 it is 1, so plus moves to index 2, the bet 5. Taking it
// clears it, and later clicks step normally.
void CrashHudBettingBase::OnClickPlus() {
  if (_tmpBetIndex != -1) _currentBetIndex = std::exchange(_tmpBetIndex, -1);
  if (_currentBetIndex + 1 < std::ssize(BetList())) {
    ++_currentBetIndex;
    UpdateBet();
  }
}

void CrashHudBettingBase::OnClickMinus() {
  // For a typed 3 between 2 and 5 the index 1 is raised to 2 first, so that the step down lands on
  // 2 and not on 1. A typed bet that is in the list needs no such shift.
  if (_tmpBetIndex != -1) _currentBetIndex = std::exchange(_tmpBetIndex, -1) + (_isBetMatch ? 0 : 1);
  if (_currentBetIndex - 1 >= 0) {
    --_currentBetIndex;
    UpdateBet();
  }
}

void CrashHudBettingBase::OnValueChangedBet(const std::string& text) {
  const std::vector<Decimal>& list = BetList();
  if (list.empty()) return;
  const Decimal value = ReadTypedAmount(text);
  // Only a value above the largest bet is corrected during typing. One below the smallest has to
  // wait for the end of the edit, since it may be the first digits of a larger bet.
  if (value > list.back()) OnEndEditBet(value.ToString());
}

void CrashHudBettingBase::OnEndEditBet(const std::string& text) {
  const std::vector<Decimal>& list = BetList();
  if (list.empty()) return;
  const Decimal value = std::clamp(ReadTypedAmount(text), list.front(), list.back());
  // This also runs in the middle of typing, from OnValueChangedBet, so an open edit is closed
  // before the corrected text is written.
  if (InputBetValue->IsEditing()) InputBetValue->EndEditing();
  _betMoney = (value * 10).Truncate() / 10;
  InputBetValue->SetTextSilently(_betMoney.Trimmed().ToString());
  if (_betMoney == list.front() || _betMoney == list.back()) {
    _currentBetIndex = _betMoney == list.front() ? 0 : static_cast<int>(list.size()) - 1;
    _tmpBetIndex = -1;
    return;
  }
  // The search relies on the list being ascending. It finds the first entry not below the bet;
  // without an exact match, one is taken off to get the entry below.
  const auto found = std::ranges::lower_bound(list, _betMoney);
  _isBetMatch = found != list.end() && *found == _betMoney;
  _tmpBetIndex = static_cast<int>(found - list.begin()) - (_isBetMatch ? 0 : 1);
}

Decimal CrashHudBettingBase::IncreaseBet(Decimal value) {
  if (value > 0) {
    // A bet of 1.5 raised by 25 percent is 1.875, cut to 1.8. The next raise starts from the cut
    // value.
    SetBetMoney(((_betMoney + _betMoney * value / 100) * 10).Truncate() / 10);
    const std::vector<Decimal>& list = BetList();
    if (!list.empty() && _betMoney > list.back()) {
      _currentBetIndex = static_cast<int>(list.size()) - 1;
      SetBetMoney(list.back());
    }
  } else {
    SetBetMoney(_oriBetMoney);
  }
  return _betMoney;
}

void CrashHudBettingBase::UpdateAutoBettingCount() { m_autoBetting->UpdateAutoBettingCount(); }

void CrashHudBettingBase::ActiveSelectables(bool isActive) {
  for (const auto which : {Selectables::ToggleNormal, Selectables::ToggleAuto, Selectables::ButtonBetting,
                           Selectables::ButtonBetMinus, Selectables::ButtonBetPlus, Selectables::InputBetValue}) {
    // Controls absent from a game's panel are skipped.
    if (const Ref<Selectable> control = Control(which)) control->SetInteractable(isActive);
  }
}

void CrashHudBettingBase::OnClickToggleNormalTab(bool isOn) { m_autoBetting->SetShown(!isOn); }

void CrashHudBettingBase::PlayAutoBetting() {
  // Recorded before the first raise, because IncreaseBet falls back to this bet.
  _oriBetMoney = _betMoney;
  m_autoBetting->PlayAutoBetting();
  ActiveSelectables(false);
}

void CrashHudBettingBase::StopAutoBetting() {
  m_autoBetting->StopAutoBetting();
  ActiveSelectables(true);
  // Brings back the bet recorded by PlayAutoBetting, so the raises of a run do not carry over into
  // the player's next bet.
  IncreaseBet(0);
}

// ---- the client hash

void CrashHudClient::Init() {
  Bind<InputField, Children>();
  Bind<Button, Children>();
  _inputClientHash = Get<InputField>(Children::InputClientHash);
  Get<Button>(Children::ButtonClientHashReset)->Clicked.Add(this, &CrashHudClient::OnClickResetHash);
  // Follows each change, so ClientHash is up to date even while the field is being edited.
  _inputClientHash->ValueChanged.Add(this, [this](const std::string& text) { m_clientHash = text; });
}

void CrashHudClient::Connect(Callback<std::string()> onClientHash) {
  _onClientHash = std::move(onClientHash);
  // Draws the first hash at once, which writes to the field, so Init must have run.
  OnClickResetHash();
}

void CrashHudClient::OnClickResetHash() {
  if (!_onClientHash) return;
  m_clientHash = _onClientHash();
  _inputClientHash->SetText(m_clientHash);
}

// ---- the win text

void CrashHudWin::Init() {
  Bind<Text, Texts>();
  m_text = Get<Text>(Texts::TextWinReward);
  m_text->SetAlpha(0);
  // The resting place is kept because every win moves the text 100 up from it.
  m_origin = m_text->Object()->LocalPosition();
}

void CrashHudWin::SetReward(Decimal reward) {
  _reward = reward;
  SoundManager::PlayFXIfAny(SOUND_TYPE::FX_GameWin);
  m_text->SetText("+" + reward.ToString());
  // The sequence is built once and replayed: half a second to fade in and rise, half a second of
  // rest, then the text is hidden.
  if (!_sequence.IsAlive()) {
    _sequence = Sequence(this)
                    .Append(FadeTo(m_text, 1, 0.5s))
                    .Join(LocalMoveYTo(m_text, m_origin.y + 100, 0.5s))
                    .AppendInterval(0.5s)
                    .AppendCallback(this, [this] { m_text->SetAlpha(0); })
                    .SetReusable()
                    .Pause();
  }
  // A win can come while the last one is still floating, so the text is hidden and put back in
  // place before the restart.
  m_text->SetAlpha(0);
  m_text->Object()->SetLocalPosition(m_origin);
  _sequence.Restart();
}

// ---- the HUD

void CrashHudBase::Init() {
  Bind<Button, Buttons>();
  m_client = Object()->GetComponentInChildren<CrashHudClient>(Inactive::Include);
  m_win = Object()->GetComponentInChildren<CrashHudWin>(Inactive::Include);
  Get<Button>(Buttons::ButtonBoard)->Clicked.Add(this, [this] { _onBoard(); });
  // Stays hidden until the game connects.
  Object()->SetActive(false);
}

void CrashHudBase::ConnectClient(Callback<std::string()> onClientHash, Callback<> onBoard) {
  _onBoard = std::move(onBoard);
  m_client->Connect(std::move(onClientHash));
}

REGISTER_COMPONENT(CrashHudAutoBetting);
REGISTER_COMPONENT(CrashHudClient);
REGISTER_COMPONENT(CrashHudWin);

}  // namespace quellin
