/*
 * Counts a timed reward up on screen and claims it from the server. RequestState, or a successful
 * Claim, sets _rewardMaxTime, the end of the one-day count, and turns on _isInit. From then on
 * OnLateUpdate hands the time left to CurrentTime, which works out the amount anew when the second
 * changes, while OnUpdate rolls the last digit in the frames between. Once the reward is full,
 * CurrentTime clears _isInit and the count rests until a claim starts it again.
 */
#include "events/time_event.h"

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/animation/animator.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/daily_reward.h"
#include "net/http/web_executer.h"
#include "ui/popups/popup_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

const TimeSpan kDay = TimeSpan::FromSeconds(86400);

// The cast drops the fraction before formatting, so 10.5 is shown as 10.
std::string Whole(float value) { return Format("N0", static_cast<int64_t>(value)); }

}  // namespace

REGISTER_COMPONENT(TimeEvent);

void TimeEvent::Describe(Fields& fields) {
  REQUIRED_FIELDS(_timeObj, _getRewardObj, _clickEffectObj, _currentRewardText);
  OPTIONAL_FIELDS(_level2Obj, _level3Obj);
}

void TimeEvent::OnCreate() {
  _rewardButton = GetComponent<Button>();
  _rewardButton->Clicked.Add(this, &TimeEvent::OnClickReward);
  _rewardAnim = _getRewardObj->GetComponent<Animator>();
  _getRewardObj->SetActive(true);
}

void TimeEvent::OnEnable() {
  // Only the first enabling asks the server; later ones carry on with the count already running.
  if (!std::exchange(m_isStarted, true)) Init();
}

void TimeEvent::Init() { Start(RequestState()); }

Task<> TimeEvent::RequestState() {
  const auto reply = co_await GameMaster::Instance()->webExecuter->Call(TimeEventInfo{});
  if (!IsAlive()) co_return;
  if (!reply || !reply->IsDone()) {
    Debug::LogWarning("Can't Receive Response.");
    co_return;
  }
  const DateTime now = DateTime::UtcNow();
  _isInit = true;
  // The reply tells how many seconds have already been collected. With 3,600, the full time lies
  // 82,800 s ahead and the reward starts at 12,600.
  _rewardMaxTime = now.AddSeconds(static_cast<double>(86'400 - reply->seconds));
  _currentRewardValue = ADD_REWARD_PER_SECONDS * static_cast<float>(reply->seconds);
  _rewardLeftTime = _rewardMaxTime - now;
  RewardLevel(CheckRewardLevel(_currentRewardValue));
  Debug::Log("Next Max Reward Time: {}", _rewardMaxTime.ToString());
  Debug::Log("Current TimeEvent Reward: {}", _currentRewardValue);
}

TimeEvent::REWARD_LEVEL TimeEvent::CheckRewardLevel(float value) {
  // The limits belong to the higher level: exactly 100,000 is already Level_2. At 3.5 a second
  // that takes just under eight hours.
  if (value < 100'000) return REWARD_LEVEL::Level_1;
  if (value < 200'000) return REWARD_LEVEL::Level_2;
  return REWARD_LEVEL::Level_3;
}

void TimeEvent::RewardLevel(REWARD_LEVEL level) {
  if (level == _rewardLevel) return;
  _rewardLevel = level;
  // The level is still stored in this build; only the marks are left alone.
  if (Config::BRINDLE_BUILD()) return;
  // The marks add up: Level_2 shows the first, Level_3 shows both.
  GameUtil::SafeActive(_level2Obj, ToInt(level) > 0);
  GameUtil::SafeActive(_level3Obj, ToInt(level) > 1);
}

void TimeEvent::OnLateUpdate() {
  if (_isInit) CurrentTime(_rewardMaxTime - DateTime::UtcNow());
}

void TimeEvent::CurrentTime(TimeSpan left) {
  // Called every frame, but the work below is needed only when the whole second changes.
  if (left.Hours() == _rewardLeftTime.Hours() && left.Minutes() == _rewardLeftTime.Minutes() &&
      left.Seconds() == _rewardLeftTime.Seconds()) {
    return;
  }
  _rewardLeftTime = left;
  // The amount usually ends the count: 300,000 is reached after about 85,714 s, some eleven
  // minutes before the day is over.
  if (left > TimeSpan() && _currentRewardValue < kMostReward) {
    m_needCountEffect = true;
    // The count began one day before _rewardMaxTime, so this is the time since then. If the
    // maximum is 82,800 s away, 3,600 s have passed.
    const TimeSpan since = DateTime::UtcNow() + kDay - _rewardMaxTime;
    // Derived from the elapsed whole seconds instead of added up, so skipped frames or a pause
    // lose nothing.
    _currentRewardValue = ADD_REWARD_PER_SECONDS * static_cast<float>(static_cast<int64_t>(since.TotalSeconds()));
    RewardLevel(CheckRewardLevel(_currentRewardValue));
    m_originValue = _currentRewardValue;
    // The ones digit of the whole amount, from which OnUpdate goes on rolling: 12,603 gives 3.
    m_lastNum = static_cast<int>(static_cast<int64_t>(_currentRewardValue) % 10);
  } else {
    m_needCountEffect = false;
    _currentRewardValue = kMostReward;
    _currentRewardText->SetText(Whole(kMostReward));
    _isInit = false;
  }
  if (Config::BRINDLE_BUILD() && m_isHide && !GameMaster::isTableGameScene()) {
    m_isHide = false;
    _getRewardObj->SetActive(true);
  }
}

void TimeEvent::OnUpdate() {
  if (!m_needCountEffect) return;
  // The last digit rolls, one step a frame, and the next whole second puts the true amount back.
  if (m_lastNum == 9) {
    // Going from 9 back to 1 takes off 8, so the tens stay put: 12,609 is followed by 12,601.
    m_originValue -= 8;
    m_lastNum = 1;
  } else {
    m_originValue += 1;
    m_lastNum += 1;
  }
  _currentRewardText->SetText(Whole(m_originValue));
}

void TimeEvent::OnClickReward() {
  // Further taps are ignored until Claim has its answer and clears the flag.
  if (std::exchange(isClickedReward, true)) return;
  Start(Claim());
}

Task<> TimeEvent::Claim() {
  _clickEffectObj->SetActive(true);
  SoundManager::PlayFXIfAny(SOUND_TYPE::FX_PresentButtonClick);
  const double asked = Time::RealNow();
  const Ref<GameMaster> master = GameMaster::Instance();
  // The servers book the reward before they answer, and their figures may reach the wallet first.
  const int told = master->wallet->FiguresTold(0);
  const auto reply = co_await master->webExecuter->Call(TimeEventReward{});
  // Cleared before the result is looked at, so the player can tap again after a failed call.
  isClickedReward = false;
  if (!reply || !IsAlive()) co_return;
  if (reply->IsDone()) {
    _rewardMaxTime = DateTime::UtcNow() + kDay + TimeSpan::FromSeconds(Time::RealNow() - asked);
    // CurrentTime compares this with kMostReward; left at the maximum, it would stop the new count
    // at once.
    _currentRewardValue = 0;
    Debug::Log("Next Reward Time: {}", _rewardMaxTime.ToString());
    Start(HideGetRewardIcon());
    _timeObj->SetActive(false);
    // HideGetRewardIcon makes the button usable again at its end, about 3.25 s later.
    _rewardButton->SetInteractable(false);
    // Restarts the count, which CurrentTime stops when the reward is full.
    _isInit = true;
    RewardLevel(REWARD_LEVEL::Level_1);
    MainMenuProfile::Instance()->FloatingCoin(Decimal(reply->reward), reply->rewardHouseSeq);
    // The figure count was read before the call, so wallet figures that came in meanwhile are
    // noticed. Adding the reward on top of those could count it twice.
    if (!master->AskWalletAgainIfToldSince(0, told))
      master->wallet->AddValue(reply->rewardHouseSeq, Decimal(reply->reward));
  } else if (reply->error == TimeEventRewardResponse::ERROR_DB) {
    PopupManager::Instance()->ShowPopupError("TimeEvent/Reward", reply->error);
    Debug::LogWarning("No UserData In DB");
    Start(HideGetRewardIcon());
  }
}

Routine TimeEvent::HideGetRewardIcon() {
  if (_rewardAnim) _rewardAnim->SetTrigger("setHide");
  // Gives the "setHide" animation time to play before its object is switched off.
  co_await Delay(0.25s);
  _clickEffectObj->SetActive(false);
  _getRewardObj->SetActive(false);
  co_await Delay(3s);
  // Looked up after the wait, so it reflects where the player is now. CurrentTime clears the flag
  // and brings the icon back away from a table.
  if (GameMaster::isTableGameScene()) m_isHide = true;
  _timeObj->SetActive(true);
  _getRewardObj->SetActive(!(Config::BRINDLE_BUILD() && m_isHide));
  _rewardButton->SetInteractable(true);
}

}  // namespace quellin
