/*
 * Runs the screen of a round: bet and auto-collect entry, countdown and multiplier, won amount,
 * past multipliers and players, and the plane. The HUD root finds its four panels in Init and
 * forwards calls to them, so Init must come first; the plane is a component of its own with its
 * own state callback. In the betting panel, a click on bet, cancel or collect only sets the flags
 * IsEnabledBetting and IsEnabledCollect for the owner to read. The phase and whether a bet was
 * accepted come back through callbacks, polled on late update.
 */
#include "instant/airplane/airplane_hud.h"

#include "core/debug.h"
#include "core/text/string_utility.h"
#include "engine/animation/skeletal_view.h"
#include "engine/base/format.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "fx/sound_manager.h"
#include "instant/common/crash_hud.h"

namespace quellin {
namespace {

// Green marks a player who has collected, or a past multiplier of 2 or more; yellow marks the
// player's own row.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

// ---- steppers

bool AirplaneStepper::StepUp() {
  // A value typed between the ends left its place in pending, and the step starts from there. With
  // steps 1, 5, 10 a typed 7 leaves pending at 1, the entry just below it, so plus moves to index
  // 2 and gives 10.
  if (pending != -1) current = std::exchange(pending, -1);
  if (current + 1 >= std::ssize(list)) return false;
  ++current;
  return true;
}

bool AirplaneStepper::StepDown() {
  // The same typed 7 has to go down to 5, so the start is one above pending: 1 + 1 - 1 is index 1.
  // A typed 5 matches index 1 itself and goes down to index 0, hence no extra one for a match.
  if (pending != -1) current = std::exchange(pending, -1) + (isMatch ? 0 : 1);
  if (current - 1 < 0) return false;
  --current;
  return true;
}

// The list must be in ascending order, since its ends serve as the limits and the search is
// binary. The result may lie between two steps. An empty list sets no limits and leaves the
// indexes alone.
Decimal AirplaneStepper::Typed(Decimal value) {
  if (list.empty()) return value;
  value = std::clamp(value, list.front(), list.back());
  if (value == list.front() || value == list.back()) {
    current = value == list.front() ? 0 : static_cast<int>(list.size()) - 1;
    // A typed end of the list leaves nothing pending, so that plus and minus step from it.
    pending = -1;
    return value;
  }
  const auto found = std::ranges::lower_bound(list, value);
  isMatch = found != list.end() && *found == value;
  // The ends were dealt with above, so the search lands on index 1 or later and pending can't come
  // out as -1, the mark for none.
  pending = static_cast<int>(found - list.begin()) - (isMatch ? 0 : 1);
  return value;
}

// ---- betting

void AirplaneHudBetting::Init() {
  // The same names are bound once for each component type, so that one control can be fetched both
  // as its own type, for its events, and as a Selectable, for locking.
  Bind<SceneObject, Children>();
  Bind<Button, Children>();
  Bind<Selectable, Children>();
  Bind<InputField, Children>();
  Bind<Toggle, Children>();
}

void AirplaneHudBetting::Connect(std::vector<Decimal> betList, std::vector<Decimal> autoCollectList) {
  // A second call is ignored, new lists included; otherwise each click would run its handler
  // twice.
  if (m_connected) return;
  m_connected = true;
  m_bet.list = std::move(betList);
  m_target.list = std::move(autoCollectList);
  m_bet.current = m_target.current = 0;
  for (const auto button : {Children::ButtonBet, Children::ButtonBetCancel, Children::ButtonBetCollect}) {
    Get<Button>(button)->Clicked.Add(this, [this, button] { OnClickButton(button); });
  }
  ActiveBettingButton(Children::ButtonBet);
  // An armed bet locks this group, the auto-collect toggle among it. The target's own controls
  // form the second group, which is locked as well while auto-collect is on.
  for (const auto control : {Children::ButtonBetPlus, Children::ButtonBetMinus, Children::ToggleAutoBet,
                             Children::InputBetValue, Children::ToggleAutoCollect}) {
    m_betGroup.push_back(Get<Selectable>(control));
  }
  for (const auto control :
       {Children::ButtonAutoCollectPlus, Children::ButtonAutoCollectMinus, Children::InputAutoCollectValue}) {
    m_autoCollectGroup.push_back(Get<Selectable>(control));
  }
  Get<Button>(Children::ButtonBetPlus)->Clicked.Add(this, [this] {
    if (m_bet.StepUp()) UpdateBet();
  });
  Get<Button>(Children::ButtonBetMinus)->Clicked.Add(this, [this] {
    if (m_bet.StepDown()) UpdateBet();
  });
  Get<Button>(Children::ButtonAutoCollectPlus)->Clicked.Add(this, [this] {
    if (m_target.StepUp()) UpdateAutoCollect();
  });
  Get<Button>(Children::ButtonAutoCollectMinus)->Clicked.Add(this, [this] {
    if (m_target.StepDown()) UpdateAutoCollect();
  });
  const Ref<InputField> bet = Get<InputField>(Children::InputBetValue);
  bet->ValueChanged.Add(this, &AirplaneHudBetting::OnBetTyped);
  bet->EditEnded.Add(this, &AirplaneHudBetting::OnBetEnded);
  const Ref<InputField> target = Get<InputField>(Children::InputAutoCollectValue);
  target->ValueChanged.Add(this, &AirplaneHudBetting::OnTargetTyped);
  target->EditEnded.Add(this, &AirplaneHudBetting::OnTargetEnded);
  Get<Toggle>(Children::ToggleAutoBet)->ValueChanged.Add(this, [this](bool isOn) { _isAutoBetting = isOn; });
  Get<Toggle>(Children::ToggleAutoCollect)->ValueChanged.Add(this, [this](bool isOn) {
    _isAutoCollect = isOn;
    ActiveSelectables(!isOn, true);
  });
}

// May be started before Connect: the callbacks are stored at once, then the task waits for a bet
// list that isn't empty. Only then are the starting amounts shown and the first bet reported
// through onUpdate.
Task<> AirplaneHudBetting::SetUIActionBetting(Callback<Airplane::eState()> state, Callback<void(int, Decimal)> onUpdate,
                                              Callback<bool()> onBetting) {
  _state = std::move(state);
  _onUpdate = std::move(onUpdate);
  _onBettingState = std::move(onBetting);
  co_await Until([this] { return !m_bet.list.empty(); }, DestroyToken());
  UpdateBet();
  if (!m_target.list.empty()) UpdateAutoCollect();
}

void AirplaneHudBetting::SetBetMoney(Decimal value) {
  // Cuts the bet to one decimal without rounding up: 12.37 becomes 123.7, then 123, then 12.3. The
  // text is set silently so that this doesn't come back as typed input.
  _betMoney = (value * 10).Truncate() / 10;
  Get<InputField>(Children::InputBetValue)->SetTextSilently(Format(Airplane::FORMAT_BETTING, _betMoney));
  if (_onUpdate) _onUpdate(m_bet.current, _betMoney);
}

// Unlike the bet, the target is kept as given and isn't reported; AutoCollect compares against it.
void AirplaneHudBetting::SetAutoCollectMoney(Decimal value) {
  _autoCollectMoney = value;
  Get<InputField>(Children::InputAutoCollectValue)->SetTextSilently(Format(Airplane::FORMAT_VALUE, value));
}

void AirplaneHudBetting::UpdateBet() {
  if (!m_bet.list.empty()) SetBetMoney(m_bet.list[static_cast<size_t>(m_bet.current)]);
}

void AirplaneHudBetting::UpdateAutoCollect() {
  if (!m_target.list.empty()) SetAutoCollectMoney(m_target.list[static_cast<size_t>(m_target.current)]);
}

// Smaller amounts are left alone while the player types, as 1 may be the start of 150. Going over
// the largest step ends the entry at once, and OnBetEnded clamps it to that step.
void AirplaneHudBetting::OnBetTyped(const std::string& text) {
  if (!m_bet.list.empty() && ReadTypedAmount(text) > m_bet.list.back()) OnBetEnded(ReadTypedAmount(text).ToString());
}

void AirplaneHudBetting::OnBetEnded(const std::string& text) {
  const Ref<InputField> field = Get<InputField>(Children::InputBetValue);
  // When the limit was passed in mid-entry the field is still being edited, so editing is ended
  // before the clamped amount is written into it.
  if (field->IsEditing()) field->EndEditing();
  SetBetMoney(m_bet.Typed(ReadTypedAmount(text)));
}

void AirplaneHudBetting::OnTargetTyped(const std::string& text) {
  if (!m_target.list.empty() && ReadTypedAmount(text) > m_target.list.back()) {
    OnTargetEnded(ReadTypedAmount(text).ToString());
  }
}

void AirplaneHudBetting::OnTargetEnded(const std::string& text) {
  const Ref<InputField> field = Get<InputField>(Children::InputAutoCollectValue);
  if (field->IsEditing()) field->EndEditing();
  SetAutoCollectMoney(m_target.Typed(ReadTypedAmount(text)));
}

// Collecting also disarms the bet, so the bet controls unlock again. ButtonBetAccept has no
// handler here; it only shows that the bet stands.
void AirplaneHudBetting::OnClickButton(Children type) {
  if (type == Children::ButtonBet) IsEnabledBetting = true;
  if (type == Children::ButtonBetCancel) IsEnabledBetting = false;
  if (type == Children::ButtonBetCollect) {
    IsEnabledBetting = false;
    IsEnabledCollect = true;
  }
  ActiveSelectables();
}

// Arms the bet just as a click on ButtonBet does, provided the auto-bet toggle is on.
void AirplaneHudBetting::AutoBetting() {
  if (!_isAutoBetting) return;
  IsEnabledBetting = true;
  ActiveSelectables();
}

// Gives back the multiplier to go on with. At a target of 2, a value of 1.8 passes through
// unchanged, while 2.13 raises the collect flag and returns exactly 2. Without an accepted bet, or
// with auto-collect off, the value passes through and no flag changes.
Decimal AirplaneHudBetting::AutoCollect(Decimal value) {
  const bool accepted = _onBettingState && _onBettingState();
  if (!_isAutoCollect || !accepted || value < _autoCollectMoney) return value;
  IsEnabledBetting = false;
  IsEnabledCollect = true;
  ActiveSelectables();
  return _autoCollectMoney;
}

void AirplaneHudBetting::ActiveSelectables(bool isActive, bool group) {
  for (const Ref<Selectable>& control : group ? m_autoCollectGroup : m_betGroup) {
    if (control) control->SetInteractable(isActive);
  }
}

// Derives both groups from the flags, so call it after changing IsEnabledBetting. The target's
// controls need two things at once: no armed bet and auto-collect off.
void AirplaneHudBetting::ActiveSelectables() {
  ActiveSelectables(!IsEnabledBetting, false);
  ActiveSelectables(!_isAutoCollect && !IsEnabledBetting, true);
}

void AirplaneHudBetting::ActiveBettingButton(Children type) {
  for (const auto button :
       {Children::ButtonBet, Children::ButtonBetCancel, Children::ButtonBetAccept, Children::ButtonBetCollect}) {
    GetObject(button)->SetActive(button == type);
  }
}

void AirplaneHudBetting::OnLateUpdate() { ButtonState(); }

void AirplaneHudBetting::ButtonState() {
  if (!_state || !m_connected) return;
  const Airplane::eState state = _state();
  // The range test relies on the order of the enum: a phase before Connect or after End leaves
  // buttons and flags as they are.
  if (state < Airplane::eState::Connect || state > Airplane::eState::End) return;
  const bool accepted = _onBettingState && _onBettingState();
  const Children armedOrNot = IsEnabledBetting ? Children::ButtonBetCancel : Children::ButtonBet;
  switch (state) {
    case Airplane::eState::Betting:
      if (accepted) {
        // The armed bet has become a real one, so the flag is cleared and can't place another. The
        // controls aren't refreshed here and stay locked until a collect click, an automatic
        // collect or the End phase refreshes them.
        IsEnabledBetting = false;
        return ActiveBettingButton(Children::ButtonBetAccept);
      }
      break;
    case Airplane::eState::Play:
      if (accepted) return ActiveBettingButton(Children::ButtonBetCollect);
      // Without a running bet there is nothing to collect, which also clears the request once the
      // bet is no longer accepted. The bet or cancel button is shown instead, so a bet can be
      // armed during play.
      IsEnabledCollect = false;
      break;
    case Airplane::eState::End:
      // IsEnabledBetting is kept, so a bet armed during play carries over past the end of the
      // round.
      IsEnabledCollect = false;
      ActiveSelectables();
      break;
    default:
      break;
  }
  ActiveBettingButton(armedOrNot);
}

// ---- info and win

void AirplaneHudInfo::Init() { Bind<Text, Children>(); }

// Both values are ones that the setters show as empty text.
void AirplaneHudInfo::Connect() {
  SetCurrentBettingTime(-1);
  SetCurrentValue(0);
}

void AirplaneHudInfo::SetCurrentBettingTime(Decimal value) {
  _currentBettingTime = value;
  Get<Text>(Children::TextCurrentBettingTime)->SetText(value <= 0 ? "" : std::to_string(value.ToInt()));
}

void AirplaneHudInfo::SetCurrentValue(Decimal value) {
  _currentValue = value;
  Get<Text>(Children::TextCurrentValue)->SetText(value.IsZero() ? "" : Format("F2", value) + "x");
}

void AirplaneHudWin::Init() {
  Bind<Text, Texts>();
  const Ref<Text> text = Get<Text>(Texts::TextWinReward);
  text->SetAlpha(0);
  // Remembered once, before any animation moves the text, as the fixed start of each rise.
  m_origin = text->Object()->LocalPosition();
}

void AirplaneHudWin::SetReward(Decimal reward) {
  _reward = reward;
  SoundManager::PlayFXIfAny(SOUND_TYPE::FX_GetCoin);
  const Ref<Text> text = Get<Text>(Texts::TextWinReward);
  text->SetText("+" + Format(Airplane::FORMAT_RESULT, reward));
  // Built on the first win and then reused: the text fades in while rising 100 units in half a
  // second, holds for another half, and vanishes.
  if (!_sequence.IsAlive()) {
    _sequence = Sequence(this)
                    .Append(FadeTo(text, 1, 0.5s))
                    .Join(LocalMoveYTo(text, m_origin.y + 100, 0.5s))
                    .AppendInterval(0.5s)
                    .AppendCallback(this, [text] { text->SetAlpha(0); })
                    .SetReusable()
                    .Pause();
  }
  // A finished run leaves the text 100 units up, and one cut short by the next win leaves it
  // partway and visible, so both are reset before the restart.
  text->SetAlpha(0);
  text->Object()->SetLocalPosition(m_origin);
  _sequence.Restart();
}

// ---- boards

std::string AirplaneHudBoardScrollItem::Masked(const std::string& nickname) {
  return StringUtility::MaskNickname(nickname);
}

// Collected comes before own: the player's row turns from yellow to green on collecting.
// UpdateContent must set both flags before it calls this.
void AirplaneHudBoardScrollItem::Show(Ref<Text>& cached, std::string_view name, const std::string& text) {
  ShowRowText(cached, *Object(), name, text, _isCollect ? kGreen : _isMe ? kYellow : kWhite);
}

void AirplaneHudBoardScrollItem::UpdateContent(const Airplane::UserInfo& item) {
  _isCollect = item.collectValue > 0;
  _isMe = item.isMe;
  // Zero and below stand for no amount yet and show as a dash.
  const auto shown = [](Decimal value, std::string_view format) {
    return value <= 0 ? std::string("-") : Format(format, value);
  };
  Show(m_nickname, "TextNickname", _isMe ? item.nickname : Masked(item.nickname));
  Show(m_bet, "TextBetMoney", shown(item.betMoney, Airplane::FORMAT_BETTING));
  Show(m_collect, "TextCollectValue", shown(item.collectValue, Airplane::FORMAT_VALUE));
  Show(m_reward, "TextRewardValue", shown(item.rewardValue, Airplane::FORMAT_RESULT));
}

void AirplaneHudPastBoardScrollItem::UpdateContent(const std::string& text) {
  const std::optional<Decimal> value = Decimal::TryParse(text);
  // Text that isn't a number is still shown as it came, in white.
  _isBig = value && *value >= 2;
  ShowRowText(m_text, *Object(), "TextPastValue", text, _isBig ? kGreen : kWhite);
}

namespace {

// Between the strip's edge and its rows, as its template lays them out.
constexpr float kPastMargin = 12;

}  // namespace

void AirplaneHudBoard::Init() {
  Bind<SceneObject, Children>();
  Bind<Toggle, Children>();
  m_past = Object()->GetComponentInChildren<AirplaneHudPastBoardScrollView>(Inactive::Include);
  m_players = Object()->GetComponentInChildren<AirplaneHudBoardScrollView>(Inactive::Include);
  // Both lists stay hidden, and the toggle locked, until the first update that has something to
  // show.
  m_past->Object()->SetActive(false);
  m_players->Object()->SetActive(false);
  const Ref<Toggle> more = Get<Toggle>(Children::TogglePastMore);
  more->ValueChanged.Add(this, &AirplaneHudBoard::OnValueChangedPastBoard);
  more->SetInteractable(false);
  m_opened = Object()->FindDescendant("PastOpened");
  if (const auto viewport = GetObject(Children::PastViewport)->GetComponent<RectTransform>()) {
    // The lower offset of the opened strip; the closed strip's offset is worked out from it each
    // time, so repeated toggling doesn't add up.
    m_viewportOffset = viewport->OffsetMin();
  }
}

void AirplaneHudBoard::OnBoardinitialized() { m_players->Object()->SetActive(false); }

// An empty update keeps the earlier values. The strip is redrawn with the last toggle state, so
// new results neither open nor close it.
void AirplaneHudBoard::OnUpdatePastBoard(std::vector<std::string>& values) {
  if (values.empty()) return;
  Get<Toggle>(Children::TogglePastMore)->SetInteractable(true);
  std::ranges::reverse(values);
  _pastValues = values;
  m_past->Object()->SetActive(true);
  OnValueChangedPastBoard(_pastMore);
}

// At least 1, because the row counts are divided by it.
int AirplaneHudBoard::PastBoardCellCount() const { return std::max(m_past->Count(), 1); }

void AirplaneHudBoard::OnValueChangedPastBoard(bool isOn) {
  _pastMore = isOn;
  const auto viewport = GetObject(Children::PastViewport)->GetComponent<RectTransform>();
  const int n = static_cast<int>(_pastValues.size());
  if (m_opened) {
    // As tall as the rows it holds, with the strip's own margin above and below them.
    const int rows = (n + PastBoardCellCount() - 1) / PastBoardCellCount();
    // Rows are rounded up: 25 values in 10 columns give (25 + 9) / 10 = 3. With a single row there
    // is nothing more to open, so the plate stays hidden.
    m_opened->SetActive(isOn && rows > 1);
    if (const auto plate = m_opened->GetComponent<RectTransform>()) {
      plate->SetSizeDelta({plate->SizeDelta().x, kPastMargin * 2 + static_cast<float>(rows) * m_past->Size()});
    }
  }
  // An empty list must take this way too: k would be 0 below, and the row count is divided by it.
  if (isOn || n == 0) {
    if (viewport) viewport->SetOffsets(m_viewportOffset, viewport->OffsetMax());
    m_past->UpdateContents(_pastValues);
    return;
  }
  const int k = std::min(n, PastBoardCellCount());
  // Closed, the strip holds just the first k values, and the viewport's lower edge is raised by
  // the rows left out. With 20 values in 10 columns that is (20 - 10) / 10 = 1 row. Fewer values
  // than columns give 0 and leave the edge in place.
  const float rows = static_cast<float>(n - k) / static_cast<float>(k);
  // The row's own size: what the list holds before this update says nothing of it, and nothing at all at first.
  if (viewport) viewport->SetOffsets(m_viewportOffset + Vec2(0, rows * m_past->Size()), viewport->OffsetMax());
  m_past->UpdateContents({_pastValues.begin(), _pastValues.begin() + k});
}

// An empty list leaves the earlier players on show; OnBoardinitialized is what hides them.
void AirplaneHudBoard::OnUpdateBoard(const std::vector<Airplane::UserInfo>& userInfo) {
  if (userInfo.empty()) return;
  m_players->Object()->SetActive(true);
  m_players->UpdateContents(userInfo);
}

// ---- the plane

void AirplaneMachine::Init() {
  m_plane = Object()->GetComponentInChildren<SkeletalView>(Inactive::Include);
  Object()->SetActive(false);
}

// Resetting the remembered phase means that Connect itself starts no animation, and the next
// different phase does. The callback runs last, when the plane is already active, and must be
// callable.
void AirplaneMachine::Connect(Callback<> onConnect) {
  _prevState = Airplane::eState::Connect;
  Object()->SetActive(true);
  onConnect();
}

// False until SetUIAction has supplied the state callback. The plane follows the phase alone; the
// two values are only logged.
bool AirplaneMachine::OnUpdateUI(Decimal currentValue, Decimal maxValue) {
  if (!_state) return false;
  const Airplane::eState state = _state();
  UpdateAnimationAirplane(state);
  Debug::Log("Machine OnUpdateUI -> {} : currentValue -> {}, maxValue -> {}", EnumName(state), currentValue, maxValue);
  return true;
}

void AirplaneMachine::UpdateAnimationAirplane(Airplane::eState state) {
  // Called with each update, so without this test the animation and its sound would start over
  // each time.
  if (state == _prevState) return;
  _prevState = state;
  const std::string name = EnumName(state);
  // Clips are found by the phase's enum name. A phase without a clip leaves the earlier animation
  // running and plays no sound, and since the phase is already remembered it isn't tried again.
  if (!m_plane || !m_plane->HasClip(name)) return;
  m_plane->SetSkin("default");
  // Every phase loops except End, which plays once.
  m_plane->Play(name, state != Airplane::eState::End);
  if (state == Airplane::eState::Play) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DailySpin);
  if (state == Airplane::eState::End) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_Hammer);
}

// ---- the HUD root

void AirplaneHud::Init() {
  betting = Object()->GetComponentInChildren<AirplaneHudBetting>(Inactive::Include);
  board = Object()->GetComponentInChildren<AirplaneHudBoard>(Inactive::Include);
  info = Object()->GetComponentInChildren<AirplaneHudInfo>(Inactive::Include);
  win = Object()->GetComponentInChildren<AirplaneHudWin>(Inactive::Include);
  // The panels are looked up with inactive objects included, and the whole HUD then stays hidden
  // until Connect.
  Object()->SetActive(false);
}

void AirplaneHud::SetUIActionBetting(Callback<Airplane::eState()> state, Callback<void(int, Decimal)> onUpdate,
                                     Callback<bool()> onBetting) {
  // The task runs on the betting panel and waits there for the bet list, so this may come before
  // Connect.
  betting->Start(betting->SetUIActionBetting(std::move(state), std::move(onUpdate), std::move(onBetting)));
}

void AirplaneHud::Connect(std::vector<Decimal> betList, std::vector<Decimal> autoCollectList) {
  Object()->SetActive(true);
  betting->Connect(std::move(betList), std::move(autoCollectList));
  info->Connect();
}

REGISTER_COMPONENT(AirplaneHudBetting);
REGISTER_COMPONENT(AirplaneHudInfo);
REGISTER_COMPONENT(AirplaneHudWin);
REGISTER_COMPONENT(AirplaneHudBoardScrollItem);
REGISTER_COMPONENT(AirplaneHudBoardScrollView);
REGISTER_COMPONENT(AirplaneHudPastBoardScrollItem);
REGISTER_COMPONENT(AirplaneHudPastBoardScrollView);
REGISTER_COMPONENT(AirplaneHudBoard);
REGISTER_COMPONENT(AirplaneMachine);
REGISTER_COMPONENT(AirplaneHud);

}  // namespace quellin
