/*
 * Counts the player's losses per coin and decides when a reached limit locks play. Server replies
 * pass through TakeReply, which stores the records, takes the selected coin from the player host
 * and derives limit, window and flag from that coin's binding record. Between replies, results
 * change the stored loss; when it reaches the limit, SetLimitOver starts Load, and Load raises
 * GoldLimitOverAction if the flag ends up set. Init has to come first, and several of the reading
 * methods start a reload once the window has ended.
 */
#include "wallet/limits/player_gold_status_info.h"

#include "core/config.h"
#include "core/debug.h"
#include "core/time/time_manager.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "net/http/web_executer.h"
#include "profile/player_host.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

constexpr LimitCycle kCycles[] = {LimitCycle::d1, LimitCycle::d7, LimitCycle::d30};

void ShowRequestError() {
  PopupManager::Instance()->ShowErrorPopupMsg(POPUP_TYPE::PopupErrorBase, ERROR_ORDER::Error_1,
                                              Lang::GET_UI("ERROR_REQUEST"));
}

}  // namespace

// kNoLimit keeps HasReachedLimit false until a reply brings a limit: a loss of 0 is below
// 1,000,000,000, whereas against a limit of 0 it would count as reached.
void PlayerGoldStatusInfo::Init() {
  m_lossSettingInfoDic = {};
  m_LimitCoin = kNoLimit;
  m_isLimitOver = false;
  m_GameLockTime_End = {};
  TimeManager::Instance()->ActionSafeAdd(TimeActionType::Every_Minute,
                                         {this, &PlayerGoldStatusInfo::CheckLimitOverTime});
  InitLimitOver().Forget();
}

Task<> PlayerGoldStatusInfo::InitLimitOver() {
  co_await NextFrame();
  SetLimitOver(true);
}

// A locked player adds no more results, so nothing else would notice that the window has ended.
void PlayerGoldStatusInfo::CheckLimitOverTime() {
  if (m_isLimitOver) CheckSameDate();
}

void PlayerGoldStatusInfo::UpdateGoldStatus(Decimal value) {
  if (value == 0) return;
  // With a limit of 50 and a loss of 40, a value of 10 makes 50, which counts as reached and asks
  // the server; a value of -10 makes 30, judged here.
  UpdateLimitLossValue(m_currentHouseSeq, currentLimitCoin() + value);
  SetLimitOver(HasReachedLimit());
  Debug::Log("Update Gold Status: {}, CurrentStatus: {}", value, GetGoldStatus());
}

void PlayerGoldStatusInfo::SetLimitOver(bool isOver) {
  if (isOver) {
    m_load = Load();
    return m_load.Forget();
  }
  // The argument is more than a read: through CheckSameDate, GetGoldStatus starts a reload when
  // the window is over.
  Debug::Log("Check Gold Status : {}", GetGoldStatus());
  GoldLimitDeactiveAction();
  m_isLimitOver = HasReachedLimit();
}

void PlayerGoldStatusInfo::UpdateGoldStatus(Decimal value, int houseSeq) {
  if (houseSeq == m_currentHouseSeq) return UpdateGoldStatus(value);
  const LossLimitSetting* binding = GetCurrentLimit(houseSeq);
  // Without a limit of the coin there is nothing to count against; the server counts it all the same.
  if (value == 0 || !binding) return;
  // `binding` points into the stored records, so the log shows the new loss. No flag is set for
  // this coin; IsLimitOverCoin judges it when asked.
  UpdateLimitLossValue(houseSeq, binding->loss + value);
  Debug::Log("Update Gold Status of {}: {}, CurrentStatus: {}", houseSeq, value, -binding->loss);
}

bool PlayerGoldStatusInfo::IsLimitOverCoin(bool isGame) const {
  if (!m_isLimitOver) return false;
  ShowLimitOver(isGame);
  return true;
}

bool PlayerGoldStatusInfo::IsLimitOverCoin(bool isGame, int houseSeq) {
  if (!HasReachedLimit(houseSeq)) return false;
  ShowLimitOver(isGame);
  return true;
}

// The selected coin answers from the flag, another from its record: with a limit of 50, a loss of
// 49 gives false and 50 gives true, but only while the window runs.
bool PlayerGoldStatusInfo::HasReachedLimit(int houseSeq) {
  if (houseSeq == m_currentHouseSeq) return m_isLimitOver;
  const LossLimitSetting* binding = GetCurrentLimit(houseSeq);
  if (!binding || binding->loss < binding->lossLimit) return false;
  if (WindowEnd(binding->lossLimitStartTime, binding->lossLimitResetCycle) > DateTime::UtcNow()) return true;
  // The count of an ended window is the server's to start again.
  if (m_reload.IsDone()) ResetCall();
  return false;
}

void PlayerGoldStatusInfo::ShowLimitOver(bool isGame) const {
  PopupManager::Instance()->ShowPopup(isGame ? POPUP_TYPE::PopupLimitOverCoinForRoom : POPUP_TYPE::PopupLimitOverCoin);
}

Task<> PlayerGoldStatusInfo::Load() {
  {
    UIGameWaitPacket::StartWaitPakcet();
    // The block closes before the event is raised, so listeners find the overlay released. The
    // early co_return releases it too.
    const Finally release([] { UIGameWaitPacket::EndWaitPacket(); });
    const auto reply = co_await PlayerWeb()->Call(GetLossLimitSettingInfoRequest{});
    if (!reply || !reply->IsDone()) {
      ShowRequestError();
      // A limit that cannot be confirmed still holds.
      m_isLimitOver = HasReachedLimit();
    } else if (!TakeReply(*reply)) {
      co_return;
    }
  }
  if (m_isLimitOver) GoldLimitOverAction();
}

void PlayerGoldStatusInfo::ResetCall(Callback<> doneAction) { m_reload = Reload(std::move(doneAction)); }

// Unlike Load, a failure here leaves the flag as it was, and a reached limit sets it without
// raising GoldLimitOverAction.
Task<> PlayerGoldStatusInfo::Reload(Callback<> doneAction) {
  const auto reply = co_await PlayerWeb()->Call(GetLossLimitSettingInfoRequest{});
  if (!reply || !reply->IsDone()) {
    if (reply) Debug::LogError("GetLossLimitSettingInfo WebRequset Error : {}", reply->error);
    ShowRequestError();
  } else if (TakeReply(*reply)) {
    doneAction();
  }
}

// The order matters: the records must be stored before the binding one is looked up, and
// FollowBindingLimit must set m_LimitCoin before HasReachedLimit compares with it. Silver comes
// after the list and so replaces any silver record in it.
bool PlayerGoldStatusInfo::TakeReply(const GetLossLimitSettingInfoResponse& reply) {
  SetLossLimit(reply.list);
  if (Config::BRINDLE_BUILD()) SetSilverLossLimit(reply.silverTodayLoss);
  m_currentHouseSeq = IPlayerHost::Current()->GetWalletKind();
  if (!FollowBindingLimit()) return false;
  m_isLimitOver = HasReachedLimit();
  return true;
}

// Without a binding record the members keep their earlier values. The last step gives the binding
// loss to every cycle of the coin: losses of 20 and 70, with the 70 binding, both become 70.
bool PlayerGoldStatusInfo::FollowBindingLimit() {
  const LossLimitSetting* binding = GetCurrentLimit(m_currentHouseSeq);
  if (!binding) return false;
  m_GameLockTime_Start = ReadLimitTime(binding->lossLimitStartTime);
  m_GameLockTime_End = m_GameLockTime_Start.AddDays(binding->GetCycle());
  m_lossLimitChangeTime = ReadLimitTime(binding->lossLimitChangeTime);
  m_LimitCoin = binding->lossLimit;
  m_limithangeChance = binding->lossLimitChangeCount;
  UpdateLimitLossValue(m_currentHouseSeq, binding->loss);
  return true;
}

void PlayerGoldStatusInfo::ChangeWalletLimit(int houseSeq) {
  if (std::exchange(m_currentHouseSeq, houseSeq) == houseSeq) return;
  if (FollowBindingLimit()) SetLimitOver(currentLimitCoin() <= -m_LimitCoin);
}

void PlayerGoldStatusInfo::LimitSettingOnClient(int houseSeq, Decimal day, Decimal week, Decimal month) {
  if (m_limithangeChance >= MAX_LIMIT_CHANGECOUNT) return;
  const Decimal limits[] = {day, week, month};
  for (const LimitCycle cycle : kCycles) {
    if (auto* setting = m_lossSettingInfoDic.Find(houseSeq, cycle)) setting->lossLimit = limits[CycleIndex(cycle)];
  }
  const LossLimitSetting* binding = GetCurrentLimit(houseSeq);
  if (!binding) return;

  const int days = binding->GetCycle();
  const DateTime today = DateTime::UtcNow().Date();
  // Moves a stale window on by whole cycles: with 7 days from 1 March and today the 20th, the
  // start goes to the 8th, then the 15th, and stays, as the 22nd is not before today. A one-day
  // window jumps to today.
  while (m_GameLockTime_Start.AddDays(days) < today) {
    m_GameLockTime_Start = days > 1 ? m_GameLockTime_Start.AddDays(days) : today;
  }
  m_GameLockTime_End = m_GameLockTime_Start.AddDays(days);
  m_LimitCoin = binding->lossLimit;
  m_isLimitOver = HasReachedLimit();
  ++m_limithangeChance;
}

bool PlayerGoldStatusInfo::CheckSameDate() {
  if (m_GameLockTime_End > DateTime::UtcNow()) return true;
  if (m_reload.IsDone()) ResetCall();
  return false;
}

Decimal PlayerGoldStatusInfo::currentLimitCoin() const {
  const LossLimitSetting* binding = GetCurrentLimit(m_currentHouseSeq);
  return binding ? binding->loss : 0;
}

Decimal PlayerGoldStatusInfo::GetGoldStatus() { return CheckSameDate() ? -currentLimitCoin() : 0; }

int PlayerGoldStatusInfo::GetCycleTimeIndex() const {
  const LossLimitSetting* binding = GetCurrentLimit(m_currentHouseSeq);
  return binding ? binding->GetCycleIndex() : 0;
}

const LossLimitSetting* PlayerGoldStatusInfo::GetCycleLimit(int houseSeq, LimitCycle cycle) const {
  return m_lossSettingInfoDic.Find(houseSeq, cycle);
}

DateTime PlayerGoldStatusInfo::GetLossResetTime(int coinId, LimitCycle cycle) const {
  const LossLimitSetting* setting = GetCycleLimit(coinId, cycle);
  return setting ? WindowEnd(setting->lossLimitStartTime, cycle) : DateTime();
}

// With a limit of 100, a loss of 130 leaves -30 and a gain of 5 leaves 105. Silver's limit of
// MaxValue - 1 puts the floor at -1, so the same gain leaves exactly MaxValue.
Decimal PlayerGoldStatusInfo::GetRemainingValue(int coinId, LimitCycle cycle) const {
  const LossLimitSetting* setting = GetCycleLimit(coinId, cycle);
  if (!setting) return 0;
  // A gain on top of silver's limit would overflow.
  return setting->lossLimit - std::max(setting->loss, setting->lossLimit.Abs() - Decimal::MaxValue());
}

Decimal PlayerGoldStatusInfo::GetLimitLossValue(int coinId, LimitCycle cycle) const {
  const LossLimitSetting* setting = GetCycleLimit(coinId, cycle);
  return setting ? setting->lossLimit : 0;
}

Decimal PlayerGoldStatusInfo::UpdateLimitLossValue(int coinId, Decimal value) {
  auto* cycles = m_lossSettingInfoDic.Find(coinId);
  if (!cycles) return 0;
  for (auto& [cycle, setting] : *cycles) setting.loss = value;
  return value;
}

// Merges into what is there: a record replaces the one of its coin and cycle, and coins absent
// from the list keep theirs.
void PlayerGoldStatusInfo::SetLossLimit(std::span<const LossLimitSetting> settings) {
  for (const LossLimitSetting& setting : settings) {
    m_lossSettingInfoDic[setting.houseSeq][setting.lossLimitResetCycle] = setting;
  }
}

void PlayerGoldStatusInfo::SetSilverLossLimit(Decimal silverLoss) {
  const DateTime now = DateTime::UtcNow();
  for (const LimitCycle cycle : kCycles) {
    m_lossSettingInfoDic[Houses::kSilver][cycle] = {.loss = silverLoss,
                                                    .lossLimit = Decimal::MaxValue() - 1,
                                                    .lossLimitResetCycle = cycle,
                                                    .lossLimitStartTime = now.ToString(),
                                                    .lossLimitChangeTime = now.AddHours(24).ToString()};
  }
}

// Neither the counter nor the limit changes, so the next judgement may lift this lock again.
void PlayerGoldStatusInfo::TestLockGame() {
  Debug::LogWarning("Lock TableGame by Limit Over");
  GoldLimitOverAction();
  m_isLimitOver = true;
}

void PlayerGoldStatusInfo::TestReset() {
  Debug::LogWarning("Reset Limit");
  ResetCall();
}

}  // namespace quellin
