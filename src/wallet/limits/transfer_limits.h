#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/tasks/task.h"
#include "wallet/limits/cycle_limits.h"

namespace quellin {

struct VirtualCurrencyLogData;

// What the deposit and the withdrawal limits share. A coin is loaded when a screen asks for it. Reading one makes it
// the current coin; one that is not loaded is logged, and gives null, 0, the empty text or the earliest time.
class TransferLimitInfo : public Tracked {
 public:
  static constexpr int kMaxChangeCount = 2;  // in a month

  void ChangeWallet(int coinId, Callback<> isDone) { Request(coinId, std::move(isDone), {}); }
  // The next request goes to the server.
  void NeedUpdate() { isNeedRecallApi = true; }
  // Once the server has accepted the change.
  void UpdateLimitData(const UpdateLimitSettingRequest& updateData, const UpdateLimitSettingResponse& updateChangeTime);

  std::string GetChangeTime(int coinId, LimitCycle cycle);
  int GetCycleIndex(int coinId, LimitCycle cycle);
  // The changes left.
  int GetChangeChance(int coinId, LimitCycle cycle);

  // These four leave the current coin alone, and log nothing.
  const LimitSettingInfo* GetCurrentLimit(int houseSeq) const { return m_limitSettingDic.Binding(houseSeq); }
  const LimitSettingInfo* GetCycleLimit(int houseSeq, LimitCycle cycle) const;
  bool IsContainData(int coinId) const { return m_limitSettingDic.Find(coinId) != nullptr; }
  bool HasData(int coinId, LimitCycle cycle) const { return GetCycleLimit(coinId, cycle) != nullptr; }

 protected:
  // The request's `type` is not the records' `LimitType`.
  TransferLimitInfo(int requestType, const char* logName) : m_requestType(requestType), m_logName(logName) {}

  // Forgets the player before.
  void Reset();
  void Request(int coinId, Callback<> doneAction, Callback<> failAction);
  virtual void OnLoaded(int coinId, const GetLimitSettingInfoResponse& reply, Callback<> doneAction) = 0;

  void CheckLimitData(int coinId);
  const LimitSettingInfo* Read(int coinId, LimitCycle cycle);
  Decimal LimitOf(int coinId, LimitCycle cycle);
  DateTime ResetTimeOf(int coinId, LimitCycle cycle);
  // Without a record it judges by the one that it saw last.
  bool ChangedInAnotherMonth(const LimitSettingInfo* record);

 private:
  Task<> Load(int coinId, Callback<> doneAction, Callback<> failAction);

  int m_requestType;
  const char* m_logName;
  CycleLimits<LimitSettingInfo, &LimitSettingInfo::limitCoin> m_limitSettingDic;
  int m_currentHouseSeq = 0;
  DateTime m_limitChangeTime;
  bool isNeedRecallApi = true;
};

class PlayerLimitDepositInfo final : public TransferLimitInfo {
 public:
  static constexpr int MAX_DEPOSITLIMIT_CHANGECOUNT = kMaxChangeCount;

  PlayerLimitDepositInfo() : TransferLimitInfo(2, "Deposit") {}

  // After sign-in: follows the bus's notices of deposits.
  void Init();
  // One of the two callbacks runs; at once if the coin is cached.
  void RequsetLimitDeposit(int coinId, Callback<> doneAction, Callback<> failAction = {}) {
    Request(coinId, std::move(doneAction), std::move(failAction));
  }

  const LimitSettingInfo* GetDepositLimit(int houseSeq, LimitCycle cycle) { return Read(houseSeq, cycle); }
  Decimal GetLimitDpositValue(int coinId, LimitCycle cycle) { return LimitOf(coinId, cycle); }
  Decimal GetDpositValue(int coinId, LimitCycle cycle);
  Decimal GetRemainingValue(int coinId, LimitCycle cycle);
  DateTime GetDepositResetTime(int coinId, LimitCycle cycle) { return ResetTimeOf(coinId, cycle); }
  bool CheckResetChangeCount(int coinId, LimitCycle cycle) { return ChangedInAnotherMonth(Read(coinId, cycle)); }

 private:
  void OnLoaded(int coinId, const GetLimitSettingInfoResponse& reply, Callback<> doneAction) override;
};

// Its amounts count the withdrawals that are still under way.
class PlayerLimitWithdrawInfo final : public TransferLimitInfo {
 public:
  static constexpr int MAX_WITHDRAWLIMIT_CHANGECOUNT = kMaxChangeCount;

  // What these records leave unfinished, fees included.
  static Decimal SumWaiting(const std::vector<VirtualCurrencyLogData>& withdrawals);

  PlayerLimitWithdrawInfo() : TransferLimitInfo(3, "Spending") {}

  // After sign-in: follows the bus's notices of withdrawals.
  void Init();
  // One of the two callbacks runs; at once if the coin is cached.
  void RequsetLimitWithdraw(int coinId, Callback<> doneAction, Callback<> failAction = {}) {
    Request(coinId, std::move(doneAction), std::move(failAction));
  }
  // Asks what is under way. `isDone` runs whatever the outcome; a call during an inquiry waits for that one.
  void SerchWalletInquiry(int coinId, Callback<> isDone);
  // Only the wallet indexes 1 and 2 are followed.
  void UpdateHistoryData(int walletIndex, Decimal addData);
  void SetHistoryData(int walletIndex, Decimal addData);

  const LimitSettingInfo* GetWithdrawLimit(int houseSeq, LimitCycle cycle) { return Read(houseSeq, cycle); }
  Decimal GetLimitWithdrawValue(int coinId, LimitCycle cycle) { return LimitOf(coinId, cycle); }
  Decimal GetWithdrawValue(int coinId, LimitCycle cycle);
  Decimal GetRemainingValue(int coinId, LimitCycle cycle) { return Remaining(Read(coinId, cycle)); }
  DateTime GetWithdrawResetTime(int coinId, LimitCycle cycle) { return ResetTimeOf(coinId, cycle); }
  int GetCycleValue(int coinId, LimitCycle cycle) { return GetCycleIndex(coinId, cycle); }

  // Of the binding cycle.
  Decimal GetLimitWithdrawValue(int coinId);
  Decimal GetRemainingValue(int coinId) { return Remaining(ReadBinding(coinId)); }
  bool CheckResetChangeCount(int coinId) { return ChangedInAnotherMonth(ReadBinding(coinId)); }

 private:
  void OnLoaded(int coinId, const GetLimitSettingInfoResponse& reply, Callback<> doneAction) override;
  Task<> Inquire(DateTime since);
  Task<> RequsetHistory(int walletIndex, DateTime since);
  const LimitSettingInfo* ReadBinding(int coinId);
  Decimal Remaining(const LimitSettingInfo* record) const;
  Decimal Waiting() const { return m_waitingWithdrawals[0] + m_waitingWithdrawals[1]; }

  std::array<Decimal, 2> m_waitingWithdrawals;  // by wallet index, less one
  bool DoRequset = false;
  std::vector<Callback<>> m_inquirers;
};

// The monthly cap on purchases in the shop.
class PlayerMonthlyPaymentLimit {
 public:
  PlayerMonthlyPaymentLimit() { UpdateResetDate(); }

  // To the local midnight that begins the next month.
  void UpdateResetDate();

  DateTime ResetDate;  // UTC
  Decimal TotalPaymentValue, PaymentLimitValue;
};

}  // namespace quellin
