/*
 * Caches each coin's deposit and withdrawal limits and works out what is left of them. Request
 * answers from the cache or runs Load, which stores the records and hands the caller's callback to
 * OnLoaded. For deposits that callback runs directly; for withdrawals it waits until Inquire has
 * summed what is under way in both wallets, because the remaining amounts subtract that sum. Bus
 * notices only mark the cache as stale, and the next Request then goes to the server. The monthly
 * purchase cap at the end stands apart and only works out its reset date.
 */
#include "wallet/limits/transfer_limits.h"

#include <set>

#include "core/debug.h"
#include "core/time/switching_date_time_manager.h"
#include "engine/base/log.h"
#include "net/http/routes/virtual_currency.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_events.h"
#include "profile/player_host.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

Decimal AmountOf(std::string_view text) { return Decimal::TryParse(text).value_or(0); }

// Nothing for every failure, also for those after which the web executer has taken over.
template <class Request>
Task<std::optional<typename Request::Response>> Ask(Request request, RequestOptions options = {}) {
  // If Cancelled escaped, Load would never reach failAction, and Inquire would stop with DoRequset
  // still set, leaving later callers in the queue.
  try {
    co_return co_await PlayerWeb()->Call(request, std::move(options));
  } catch (const Cancelled&) {
    co_return std::nullopt;
  }
}

}  // namespace

void TransferLimitInfo::Reset() {
  m_limitSettingDic = {};
  NeedUpdate();
}

// The cache serves only the current coin: after loading coin 1 and then coin 2, a request for 1
// asks the server again, unless a read has made 1 current in between.
void TransferLimitInfo::Request(int coinId, Callback<> doneAction, Callback<> failAction) {
  if (coinId == m_currentHouseSeq && !isNeedRecallApi && IsContainData(coinId)) return doneAction();
  Load(coinId, std::move(doneAction), std::move(failAction)).Forget();
}

// State changes only after a good reply, so a failure keeps the old records and the stale mark.
// Clearing first drops cycles that the new reply no longer has.
Task<> TransferLimitInfo::Load(int coinId, Callback<> doneAction, Callback<> failAction) {
  const auto reply = co_await Ask(GetLimitSettingInfoRequest{.houseSeq = coinId, .type = m_requestType});
  if (!reply || !reply->IsDone()) co_return failAction();
  isNeedRecallApi = false;
  m_currentHouseSeq = coinId;
  auto& cycles = m_limitSettingDic[coinId];
  cycles.clear();
  for (const LimitSettingInfo& record : reply->list) cycles[record.resetCycle] = record;
  OnLoaded(coinId, *reply, std::move(doneAction));
}

void TransferLimitInfo::UpdateLimitData(const UpdateLimitSettingRequest& updateData,
                                        const UpdateLimitSettingResponse& updateChangeTime) {
  if (m_limitSettingDic.IsEmpty()) return Debug::LogError("Can't find {} Limit List", m_logName);
  if (!IsContainData(updateData.houseSeq)) {
    Debug::LogError("Can't find {} Limit CoinID = {}", m_logName, updateData.houseSeq);
    return NeedUpdate();
  }
  // A cycle without a record is skipped, not created, and an empty change time keeps the one
  // already stored.
  const auto store = [&](LimitCycle cycle, Decimal limit, const std::string& changeTime) {
    LimitSettingInfo* record = m_limitSettingDic.Find(updateData.houseSeq, cycle);
    if (!record) return;
    record->limitCoin = limit;
    if (!changeTime.empty()) record->limitChangeTime = changeTime;
  };
  store(LimitCycle::d1, updateData.limitD1, updateChangeTime.lossLimitD1ChangeTime);
  store(LimitCycle::d7, updateData.limitD7, updateChangeTime.lossLimitD7ChangeTime);
  store(LimitCycle::d30, updateData.limitD30, updateChangeTime.lossLimitD30ChangeTime);
}

// With nothing loaded the current coin stays as it is. Otherwise the coin becomes current even if
// it has no records, and the error is then logged at each read.
void TransferLimitInfo::CheckLimitData(int coinId) {
  if (m_limitSettingDic.IsEmpty()) return Debug::LogError("Can't find {} Limit List", m_logName);
  if (coinId == m_currentHouseSeq && IsContainData(coinId)) return;
  m_currentHouseSeq = coinId;
  if (!GetCurrentLimit(coinId)) Debug::LogError("Can't find {} Limit CoinId : {}", m_logName, coinId);
}

const LimitSettingInfo* TransferLimitInfo::GetCycleLimit(int houseSeq, LimitCycle cycle) const {
  return m_limitSettingDic.Find(houseSeq, cycle);
}

const LimitSettingInfo* TransferLimitInfo::Read(int coinId, LimitCycle cycle) {
  CheckLimitData(coinId);
  return GetCycleLimit(coinId, cycle);
}

// A result of 0 can mean a missing record as well as a limit of 0; HasData tells them apart.
Decimal TransferLimitInfo::LimitOf(int coinId, LimitCycle cycle) {
  const LimitSettingInfo* record = Read(coinId, cycle);
  return record ? record->limitCoin : 0;
}

DateTime TransferLimitInfo::ResetTimeOf(int coinId, LimitCycle cycle) {
  const LimitSettingInfo* record = Read(coinId, cycle);
  return record ? WindowEnd(record->limitStartTime, cycle) : DateTime();
}

std::string TransferLimitInfo::GetChangeTime(int coinId, LimitCycle cycle) {
  const LimitSettingInfo* record = Read(coinId, cycle);
  return record ? record->limitChangeTime : "";
}

int TransferLimitInfo::GetCycleIndex(int coinId, LimitCycle cycle) {
  return Read(coinId, cycle) ? CycleIndex(cycle) : 0;
}

// With a changeCnt of 1 there is 1 change left; with 2 there is none.
int TransferLimitInfo::GetChangeChance(int coinId, LimitCycle cycle) {
  const LimitSettingInfo* record = Read(coinId, cycle);
  return record ? kMaxChangeCount - record->changeCnt : 0;
}

bool TransferLimitInfo::ChangedInAnotherMonth(const LimitSettingInfo* record) {
  if (record) m_limitChangeTime = ReadLimitTime(record->limitChangeTime);
  return IsInAnotherMonth(m_limitChangeTime);
}

void PlayerLimitDepositInfo::Init() {
  Reset();
  NatsEvents::Get().DepositLimitsChanged.AddOnce(this, &TransferLimitInfo::NeedUpdate);
}

// The wallet update is sent before the caller's callback runs.
void PlayerLimitDepositInfo::OnLoaded(int, const GetLimitSettingInfoResponse& reply, Callback<> doneAction) {
  if (reply.refreshWallet > 0) IPlayerHost::Current()->Send_PlayerUpdateWallet();
  doneAction();
}

Decimal PlayerLimitDepositInfo::GetDpositValue(int coinId, LimitCycle cycle) {
  const LimitSettingInfo* record = Read(coinId, cycle);
  return record ? record->coin : 0;
}

Decimal PlayerLimitDepositInfo::GetRemainingValue(int coinId, LimitCycle cycle) {
  const LimitSettingInfo* record = Read(coinId, cycle);
  return record ? record->limitCoin - record->coin : 0;
}

void PlayerLimitWithdrawInfo::Init() {
  Reset();
  m_waitingWithdrawals = {};
  NatsEvents::Get().WithdrawLimitsChanged.AddOnce(this, &TransferLimitInfo::NeedUpdate);
}

void PlayerLimitWithdrawInfo::OnLoaded(int coinId, const GetLimitSettingInfoResponse&, Callback<> doneAction) {
  SerchWalletInquiry(coinId, std::move(doneAction));
}

// The history is read from the start of the binding cycle's window. Without a binding record the
// sums stay as they are and the caller goes on at once.
void PlayerLimitWithdrawInfo::SerchWalletInquiry(int coinId, Callback<> isDone) {
  if (DoRequset) return m_inquirers.push_back(std::move(isDone));
  const LimitSettingInfo* binding = ReadBinding(coinId);
  if (!binding) return isDone();
  m_inquirers.push_back(std::move(isDone));
  Inquire(ReadLimitTime(binding->limitStartTime)).Forget();
}

Task<> PlayerLimitWithdrawInfo::Inquire(DateTime since) {
  DoRequset = true;
  for (const int walletIndex : {1, 2}) co_await RequsetHistory(walletIndex, since);
  DoRequset = false;
  // DoRequset is cleared and the list swapped out before the callbacks run, so that one of them
  // may start a new inquiry: its entry goes into the fresh list and does not disturb this loop.
  for (const Callback<>& isDone : std::exchange(m_inquirers, {})) Guarded("A wallet inquiry's caller", isDone);
}

Task<> PlayerLimitWithdrawInfo::RequsetHistory(int walletIndex, DateTime since) {
  const VirtualCurrencyWalletInquiry request{
      .walletIndex = walletIndex, .startTime = RouteTime(since), .endTime = RouteTime(DateTime::UtcNow())};
  const auto reply = co_await Ask(request, {.wating = true});
  // The web executer has told of a lost answer; a refusal has its own text.
  if (reply && !reply->IsDone()) PopupManager::Instance()->ShowPopupError(request.GetRoute(), reply->error);
  // Failure sets the wallet's sum to 0 and does not keep the previous one.
  SetHistoryData(walletIndex, reply && reply->IsDone() ? SumWaiting(reply->withdrawalList) : 0);
}

// A withdrawal listed in several unfinished states counts once, by its uuid; entries with uuid "0"
// are all counted. A Request and a Pending of one uuid, each 100 with a fee of 1, plus a Success
// of 40 give 101 - 40 = 61.
Decimal PlayerLimitWithdrawInfo::SumWaiting(const std::vector<VirtualCurrencyLogData>& withdrawals) {
  Decimal sum;
  std::set<std::string> counted;
  for (const VirtualCurrencyLogData& entry : withdrawals) {
    const std::string action = entry.Action();
    if (action == "Success") {
      sum -= AmountOf(entry.amount);
    } else if (action == "Request" || action == "Pending" || action == "Send") {
      if (entry.uuid == "0" || counted.insert(entry.uuid).second) sum += AmountOf(entry.amount) + AmountOf(entry.fee);
    }
  }
  return sum;
}

void PlayerLimitWithdrawInfo::UpdateHistoryData(int walletIndex, Decimal addData) {
  // The test also keeps the index within the array of two.
  if (walletIndex == 1 || walletIndex == 2) m_waitingWithdrawals[walletIndex - 1] += addData;
}

void PlayerLimitWithdrawInfo::SetHistoryData(int walletIndex, Decimal addData) {
  if (walletIndex == 1 || walletIndex == 2) m_waitingWithdrawals[walletIndex - 1] = addData;
}

const LimitSettingInfo* PlayerLimitWithdrawInfo::ReadBinding(int coinId) {
  CheckLimitData(coinId);
  return GetCurrentLimit(coinId);
}

// Both wallets' sums are taken off, whichever record is given: a limit of 1000 with 300 used and
// 61 waiting leaves 639.
Decimal PlayerLimitWithdrawInfo::Remaining(const LimitSettingInfo* record) const {
  return record ? record->limitCoin - record->coin - Waiting() : 0;
}

Decimal PlayerLimitWithdrawInfo::GetWithdrawValue(int coinId, LimitCycle cycle) {
  const LimitSettingInfo* record = Read(coinId, cycle);
  return record ? record->coin + Waiting() : 0;
}

Decimal PlayerLimitWithdrawInfo::GetLimitWithdrawValue(int coinId) {
  const LimitSettingInfo* binding = ReadBinding(coinId);
  return binding ? binding->limitCoin : 0;
}

void PlayerMonthlyPaymentLimit::UpdateResetDate() {
  // Adding a month to the whole date carries the year: from 15 December 2024 it gives January
  // 2025, hence 1 January 2025.
  const DateTime next = DateTime::UtcNow().AddMonths(1);
  ResetDate =
      SwitchingDateTimeManager::Instance()->ConvertTimeToDateTimeForLocal(DateTime(next.Year(), next.Month(), 1));
}

}  // namespace quellin
