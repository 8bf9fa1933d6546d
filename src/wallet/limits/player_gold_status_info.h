#pragma once

#include <span>

#include "engine/base/event.h"
#include "engine/tasks/task.h"
#include "wallet/limits/cycle_limits.h"

namespace quellin {

// The player's loss limits. It watches the coin that the profile bar has selected, and counts that coin's results
// itself between reloads. A loss is positive and a gain negative. Times are UTC.
class PlayerGoldStatusInfo final : public Tracked {
 public:
  static constexpr int MAX_LIMIT_CHANGECOUNT = 2;

  // After sign-in; loads a frame later.
  void Init();

  // Give it what the player lost: the negated change of the balance. Reaching the limit asks the server.
  void UpdateGoldStatus(Decimal value);
  // A result in a coin of its own, as a machine's in slot points: it counts against that coin's limit, whichever coin
  // the profile bar has selected.
  void UpdateGoldStatus(Decimal value, int houseSeq);
  bool IsLimitOver() const { return m_isLimitOver; }
  // While the server is asked whether the limit is reached: its answer raises `GoldLimitOverAction`.
  bool IsCheckingLimit() const { return !m_load.IsDone(); }
  // True asks the server, behind the wait overlay; false judges by the counter here, and may still set the flag.
  void SetLimitOver(bool isOver);
  // For the way into a game or a purchase: when the limit is reached, says so in a popup and gives true.
  bool IsLimitOverCoin(bool isGame) const;
  // The same for the limit of that coin. A window of it that has ended counts no more, and reloads.
  bool IsLimitOverCoin(bool isGame, int houseSeq);

  void ChangeWalletLimit(int houseSeq);
  // Reloads without the overlay. `doneAction` runs only if that brought a limit of the selected coin.
  void ResetCall(Callback<> doneAction = {});
  void ResetGoldStatus() { ResetCall(); }
  // Once the server has accepted these limits.
  void LimitSettingOnClient(int houseSeq, Decimal day, Decimal week, Decimal month);
  // Whether the window still runs. If not, it reloads.
  bool CheckSameDate();

  // Of the selected coin's binding cycle.
  Decimal currentLimitCoin() const;
  Decimal LimitCoin() const { return m_LimitCoin; }
  // The net gain; 0, with a reload, once the window is over.
  Decimal GetGoldStatus();
  TimeSpan LeftLockTime() const { return m_GameLockTime_End - DateTime::UtcNow(); }
  TimeSpan LossLimitChangeTime() const { return m_lossLimitChangeTime - DateTime::UtcNow(); }
  int GetCycleTimeIndex() const;
  bool CheckResetChangeCount() const { return IsInAnotherMonth(m_lossLimitChangeTime); }
  // The changes used.
  int GetLimitChangeChance() const { return m_limithangeChance; }

  // Of any coin. What is missing gives null, 0 or the earliest time.
  const LossLimitSetting* GetCurrentLimit(int houseSeq) const { return m_lossSettingInfoDic.Binding(houseSeq); }
  const LossLimitSetting* GetLimitSetting(int houseSeq) const { return GetCurrentLimit(houseSeq); }
  const LossLimitSetting* GetCycleLimit(int houseSeq, LimitCycle cycle) const;
  DateTime GetLossResetTime(int coinId, LimitCycle cycle) const;
  Decimal GetRemainingValue(int coinId, LimitCycle cycle) const;
  Decimal GetLimitLossValue(int coinId, LimitCycle cycle) const;
  // One counter serves all of a coin's cycles.
  Decimal UpdateLimitLossValue(int coinId, Decimal value);

  void SetLossLimit(std::span<const LossLimitSetting> settings);
  // Silver is counted, but has no limit.
  void SetSilverLossLimit(Decimal silverLoss);

  // In days.
  static int GetCycle(LimitCycle cycle) { return CycleDays(cycle); }
  static int GetCycle(std::string_view cy) { return cy == "d7" ? 7 : cy == "d30" ? 30 : 1; }

  // For the developers' panel.
  void TestLockGame();
  void TestReset();

  // The server has confirmed that the limit is reached.
  Event<> GoldLimitOverAction;
  // The flag is about to be judged without the server.
  Event<> GoldLimitDeactiveAction;

 private:
  Task<> InitLimitOver();
  Task<> Load();
  Task<> Reload(Callback<> doneAction);
  void CheckLimitOverTime();
  // False when the reply has no limit of the selected coin.
  bool TakeReply(const GetLossLimitSettingInfoResponse& reply);
  bool FollowBindingLimit();
  bool HasReachedLimit() const { return currentLimitCoin() >= m_LimitCoin; }
  bool HasReachedLimit(int houseSeq);
  void ShowLimitOver(bool isGame) const;

  static constexpr Decimal kNoLimit = 1'000'000'000;

  Task<> m_reload;
  Task<> m_load;
  Decimal m_LimitCoin = kNoLimit;
  bool m_isLimitOver = false;
  DateTime m_GameLockTime_Start, m_GameLockTime_End, m_lossLimitChangeTime;
  CycleLimits<LossLimitSetting, &LossLimitSetting::lossLimit> m_lossSettingInfoDic;
  int m_currentHouseSeq = 0;
  int m_limithangeChance = 0;
};

}  // namespace quellin
