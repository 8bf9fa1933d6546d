/*
 * Runs the Dice scene from the bet to the shown result. The controller takes a bet from the HUD,
 * reads target and direction off the board, sends them to the server and waits in a coroutine for
 * the answer, which then moves the dice and updates the HUD. Single bets and automatic runs go
 * through the same roll routine and share one busy flag, so a bet that arrives during either is
 * ignored. Past rolls are not replayed from a stored number but worked out again from their two
 * hashes.
 */
#include "instant/dice/dice_game.h"

#include "core/debug.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "fx/sound_manager.h"
#include "instant/dice/dice_server.h"

namespace quellin {
namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

// Without a rect transform the width is 0, and `DiceX` then gives 0 for every roll.
float SliderWidth(Ref<Slider> slider) {
  const Ref<RectTransform> rect = slider->Object()->GetComponent<RectTransform>();
  return rect ? rect->Size().x : 0;
}

}  // namespace

// ---- the board

void DiceMachine::PaintSlider(Ref<Image> background, Ref<Image> fill, bool isRollUp) {
  if (background) background->SetColor(isRollUp ? kGreen : kRed);
  if (fill) fill->SetColor(isRollUp ? kRed : kGreen);
}

void DiceMachine::Init() {
  Bind<Text, Texts>();
  Bind<Button, Buttons>();
  Bind<SceneObject, Objects>();
  Bind<Image, Images>();
  m_slider = Object()->GetComponentInChildren<Slider>(Inactive::Include);

  _sliderSize = SliderWidth(m_slider);
  m_slider->ValueChanged.Add(this, &DiceMachine::OnSliderChanged);
  // Set silently, so that `OnSliderChanged` does not run; the target is set by hand on the next
  // line.
  m_slider->SetValueSilently(DEFAULT_VALUE);
  SetTarget(DEFAULT_VALUE);

  // Starts on Down because the `OnClickRoll` below flips the direction: the board ends on Up, with
  // the range, texts and colours that belong to it.
  SetIsRollUp(false);
  GetButton(Buttons::ButtonRoll)->Clicked.Add(this, &DiceMachine::OnClickRoll);
  OnClickRoll();

  const Ref<SceneObject> dice = GetObject(Objects::ObjectDice);
  dice->SetActive(false);
  Vec3 place = dice->LocalPosition();
  place.x = DiceX(_sliderSize, DEFAULT_VALUE);
  dice->SetLocalPosition(place);
  Object()->SetActive(false);
}

void DiceMachine::SetTarget(float value) {
  // The fraction is cut off, so a slider at 62.7 means a target of 62. The chance depends on the
  // direction too, so a change of direction has to come through here again, as `OnClickRoll` does.
  _value = static_cast<int>(value);
  const int chance = Dice::WinChance(_value, _isRollUp);
  _multiplier = Dice::Multiplier(chance);
  _winRate = chance;
  GetText(Texts::TextValue)->SetText(std::to_string(_value));
  GetText(Texts::TextMultiplier)->SetText(_multiplier.ToString() + "x");
  GetText(Texts::TextWinRate)->SetText(_winRate.ToString() + "%");
}

// Puts a handle dragged out of the range back to its nearest end, silently so that this handler is
// not entered again. The dice is hidden because it still marks the roll made for the earlier
// target.
void DiceMachine::OnSliderChanged(float value) {
  if (value < static_cast<float>(MinValue)) {
    m_slider->SetValueSilently(static_cast<float>(MinValue));
    value = static_cast<float>(MinValue);
  } else if (value > static_cast<float>(MaxValue)) {
    m_slider->SetValueSilently(static_cast<float>(MaxValue));
    value = static_cast<float>(MaxValue);
  }
  SetTarget(value);
  GetObject(Objects::ObjectDice)->SetActive(false);
}

// Changes only the direction, its text and its colours. The range, the chance and the multiplier
// stay those of the old direction until the caller updates them.
void DiceMachine::SetIsRollUp(bool isRollUp) {
  _isRollUp = isRollUp;
  GetText(Texts::TextRoll)->SetText(isRollUp ? "Up" : "Down");
  PaintSlider(GetImage(Images::ImageSliderBackground), GetImage(Images::ImageSliderFill), isRollUp);
}

void DiceMachine::OnClickRoll() {
  SetIsRollUp(!_isRollUp);
  MinValue = _isRollUp ? Dice::kUpMin : Dice::kDownMin;
  MaxValue = _isRollUp ? Dice::kUpMax : Dice::kDownMax;
  // The range must be the new direction's by now. Were its maximum 95, a target of 98 would move
  // to 95 before the slider, the chance and the multiplier are set from it.
  _value = std::clamp(_value, MinValue, MaxValue);
  m_slider->SetValueSilently(static_cast<float>(_value));
  SetTarget(static_cast<float>(_value));
}

void DiceMachine::ActiveSelectables(bool isActive) {
  m_slider->SetInteractable(isActive);
  GetButton(Buttons::ButtonRoll)->SetInteractable(isActive);
}

// Shows the dice without a number until a roll lands, and locks the slider and the direction. They
// stay locked until `StopBetting`, so each roll of an automatic run reads the same target.
void DiceMachine::PlayBetting() {
  GetText(Texts::TextDiceValue)->Object()->SetActive(false);
  GetObject(Objects::ObjectDice)->SetActive(true);
  ActiveSelectables(false);
}

float DiceMachine::MoveDice(bool isWin, float value) {
  // Measured now: at creation the board has not been laid out.
  _sliderSize = SliderWidth(m_slider);
  const Ref<Text> shown = GetText(Texts::TextDiceValue);
  shown->Object()->SetActive(false);
  // One dice serves all rolls, so an earlier slide is ended before the next begins.
  m_move.Kill();
  // On a slider 400 wide, a roll of 75 goes to 400 * 75 / 100 - 200 = 100, to the right of the
  // centre. The number appears only when the slide is complete, so the result is not given away
  // early.
  m_move = LocalMoveXTo(GetObject(Objects::ObjectDice), DiceX(_sliderSize, value), 0.5s)
               .OnComplete(this, [this, isWin, value] {
                 const Ref<Text> text = GetText(Texts::TextDiceValue);
                 text->SetText(fmt::format("{}", value));
                 text->SetColor(isWin ? kGreen : kRed);
                 text->Object()->SetActive(true);
                 if (!isWin) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DropCard);
               });
  SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DailySpinClick);
  return 0.5f;
}

Task<> DiceMachine::Play(bool isWin, float value) {
  MoveDice(isWin, value);
  // The second runs alongside the half-second slide, which leaves about half a second to read the
  // number.
  co_await Delay(1s, DestroyToken());
}

// ---- the HUD

void DiceHudBetting::OnClickBetting() {
  CrashHudBettingBase::OnClickBetting();
  // The bet is the list's only entry, and `DiceMain::OnBetting` reads it from there.
  _onBetting(std::vector<Decimal>{BetMoney()});
}

void DiceHudBoardScrollItem::UpdateContent(const Dice::PastInfo& item) {
  CrashHudScrollItem::UpdateContent(item);
  SetBetMoney(item.betMoney);
  SetReward(item.rewardValue);
  SetMultiplier(item.multiplier);
}

void DiceHudBoardDetail::Init() {
  CrashHudBoardDetail::Init();
  // Found by name: binding texts again would drop the frame's.
  for (const auto text : {Texts::TextValue, Texts::TextDiceValue}) {
    // The lookup goes by the enumerator's own name, so renaming one means renaming its object in
    // the scene too.
    const Ref<SceneObject> found = Object()->FindDescendant(EnumName(text));
    m_texts[static_cast<size_t>(ToInt(text))] = found ? found->GetComponent<Text>() : nullptr;
  }
  Bind<Image, Images>();
  _objectDice = Object()->FindDescendant("ObjectDice");
  m_slider = Object()->GetComponentInChildren<Slider>(Inactive::Include);
  _sliderSize = SliderWidth(m_slider);
}

void DiceHudBoardDetail::OpenDetail(const Dice::PastInfo& pastInfo,
                                    const std::function<float(const Dice::PastInfo&)>& onResult) {
  Object()->SetActive(true);
  SetBetMoney(pastInfo.betMoney);
  SetReward(pastInfo.rewardValue);
  SetMultiplier(pastInfo.multiplier);
  SetClientHash(pastInfo.clientHash);
  SetServerHash(pastInfo.serverHash);
  m_slider->SetValueSilently(static_cast<float>(pastInfo.selectValue));
  m_texts[ToInt(Texts::TextValue)]->SetText(std::to_string(pastInfo.selectValue));
  DiceMachine::PaintSlider(Get<Image>(Images::ImageSliderBackground), Get<Image>(Images::ImageSliderFill),
                           pastInfo.isRollUp);
  // Measured at each opening, once the panel is active, because `DiceX` scales with the width.
  _sliderSize = SliderWidth(m_slider);
  const float roll = onResult(pastInfo);
  const Ref<Text> shown = m_texts[ToInt(Texts::TextDiceValue)];
  shown->SetText(fmt::format("{}", roll));
  // The colour follows the recorded reward; the roll is not compared with the target again.
  shown->SetColor(pastInfo.rewardValue > 0 ? kGreen : kRed);
  Vec3 place = _objectDice->LocalPosition();
  place.x = DiceMachine::DiceX(_sliderSize, roll);
  _objectDice->SetLocalPosition(place);
}

void DiceHud::Connect(ResponseDiceGameInfo gameInfo, Callback<void(std::vector<Decimal>)> onBetting,
                      Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting, Callback<> onBoard,
                      Callback<std::string()> onClientHash) {
  Object()->SetActive(true);
  CrashHud::Connect(std::move(gameInfo), std::move(onBetting), std::move(onAutoBetting), std::move(offAutoBetting),
                    std::move(onBoard), std::move(onClientHash));
  Betting()->UpdateBet();
}

void DiceHud::OpenPastInfo(std::vector<Dice::PastInfo> pastInfo, std::function<float(const Dice::PastInfo&)> onResult) {
  const Ref<DiceHudBoardDetail> detail = Object()->GetComponentInChildren<DiceHudBoardDetail>(Inactive::Include);
  // Where no detail panel was found, opening a record does nothing.
  Board()->OpenPastInfo(std::move(pastInfo), [detail, onResult](const Dice::PastInfo& record) {
    if (detail) detail->OpenDetail(record, onResult);
  });
}

// ---- the controller

void DiceMain::Init() {
  m_server = Object()->GetComponentInChildren<DiceServerManager>(Inactive::Include);
  m_machine = Object()->GetComponentInChildren<DiceMachine>(Inactive::Include);
  m_hud = Object()->GetComponentInChildren<DiceHud>(Inactive::Include);
}

void DiceMain::OnStart() {
  // The board stays hidden, as its `Init` left it, until the reply comes; a failure is only
  // logged.
  m_server->GameInfo({this, &DiceMain::OnGameInfo}, {this, [] { Debug::LogError("GameInfo Error"); }});
}

void DiceMain::OnGameInfo(const ResponseDiceGameInfo& info) {
  // A reply without bets counts as a failure, and neither the board nor the HUD is connected.
  if (info.betList.empty()) return Debug::LogError("GameInfo Error");
  m_machine->Connect();
  m_hud->Connect(info, {this, &DiceMain::OnBetting}, {this, &DiceMain::OnAutoBetting},
                 {this, &DiceMain::OffAutoBetting}, {this, &DiceMain::OnPastInfo},
                 {this, [server = m_server] { return server->MakeClientHash(); }});
}

void DiceMain::OnBetting(std::vector<Decimal> parameters) {
  if (m_busy || parameters.empty()) return;
  Start(Bet(parameters[0]));
}

Task<> DiceMain::Bet(Decimal bet) {
  m_busy = true;
  m_machine->PlayBetting();
  // A failed roll comes back as an empty result, which is dropped here, so the controls and the
  // busy flag are restored either way.
  co_await OnBettingPlay(m_hud->ClientHash(), bet, false);
  m_machine->StopBetting();
  m_busy = false;
}

Task<std::optional<bool>> DiceMain::OnBettingPlay(std::string clientHash, Decimal bet, bool isAuto) {
  const Dice::BettingInfo target = m_machine->GetBettingInfo();
  std::optional<ResponseDiceBetting> reply;
  bool failed = false;
  // The callbacks write to this coroutine's locals, so it must not go past the wait below before
  // one of them has run.
  m_server->Betting(clientHash, bet, target.selectValue, target.isRollUp,
                    {this, [&reply](const ResponseDiceBetting& answer) { reply = answer; }},
                    {this, [&failed] {
                       Debug::LogError("Betting Error");
                       failed = true;
                     }});
  co_await Until([&] { return reply || failed; }, DestroyToken());
  if (failed) {
    // During an automatic run the HUD is not cleared between rolls; `AutoRun` ends its state once,
    // through `StopAutoBetting`.
    if (!isAuto) m_hud->GameClear();
    co_return std::nullopt;
  }
  // The server's reward decides the win, not a comparison of roll and target made here.
  const bool won = reply->rewardValue > 0;
  co_await m_machine->Play(won, reply->value);
  if (won) {
    m_hud->WinCollect(reply->rewardValue);
    // A win stays on show longer: about two seconds from the start of the slide, against one for a
    // loss.
    co_await Delay(1s, DestroyToken());
  }
  if (!isAuto) m_hud->GameClear();
  co_return won;
}

void DiceMain::OnAutoBetting(AutoBettingInfo info) {
  if (m_busy || info.count <= 0) return;
  Start(AutoRun(info));
}

Task<> DiceMain::AutoRun(AutoBettingInfo info) {
  m_busy = true;
  _isAutoBetting = true;
  m_machine->PlayBetting();
  m_hud->PlayAutoBetting();
  // Taken once, so every roll of the run uses the same client hash, while each single bet asks the
  // HUD for it.
  const std::string clientHash = m_hud->ClientHash();
  Decimal bet = info.betMoney;
  for (int game = 0; game < info.count; ++game) {
    m_hud->UpdateAutoBettingCount();
    const std::optional<bool> won = co_await OnBettingPlay(clientHash, bet, true);
    // A failed roll ends the run.
    if (!won) break;
    // The result of this roll sets the next stake. This comes before the check for a stop, so the
    // HUD's bet is also moved on after the last roll.
    bet = m_hud->IncreaseBet(*won ? info.winIncrease : info.loseIncrease);
    // `OffAutoBetting` only clears the flag, so the roll under way is played out: stopped during
    // roll 3 of 10, the run shows roll 3 and never sends roll 4.
    if (!_isAutoBetting) break;
  }
  // A full count, a failed roll and a stop all end here, so the board and the HUD are released in
  // each case.
  _isAutoBetting = false;
  m_machine->StopBetting();
  m_hud->StopAutoBetting();
  m_busy = false;
}

void DiceMain::OnPastInfo() {
  const auto open = [this](const ResponseDicePastInfo& reply) {
    // The roll is worked out only when a record is opened, so the handler keeps its own reference
    // to the server manager.
    m_hud->OpenPastInfo(reply.pastInfo, [server = m_server](const Dice::PastInfo& record) {
      return server->ShowResult(record.serverHash, record.clientHash);
    });
  };
  m_server->PastInfo({this, open}, {this, [] { Debug::LogError("PastInfo Error."); }});
}

REGISTER_COMPONENT(DiceMachine);
REGISTER_COMPONENT(DiceHudBetting);
REGISTER_COMPONENT(DiceHudBoardScrollItem);
REGISTER_COMPONENT(DiceHudBoardScrollView);
REGISTER_COMPONENT(DiceHudBoard);
REGISTER_COMPONENT(DiceHudBoardDetail);
REGISTER_COMPONENT(DiceHud);
REGISTER_COMPONENT(DiceMain);

}  // namespace quellin
