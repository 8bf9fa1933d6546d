/*
 * Declares the calls that read and change limits on loss, deposit and withdrawal, and those that
 * record and list reality checks. Limits are read as one entry for each house and cycle setting
 * but updated with the 1, 7 and 30 day values together in one request. The helpers on top turn a
 * cycle into days or an index for both kinds of setting record.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"

// Responsible gaming: limits and reality checks.
namespace quellin {

NAMED_ENUM(LimitType, LOSS, DEPOSIT, WITHDRAWAL);
NAMED_ENUM(LimitCycle, d1, d7, d30);

// Both give 0 for a cycle that the client does not know.
constexpr int CycleDays(LimitCycle cycle) {
  // A cycle added to the enum needs its own branch here, otherwise it counts as unknown: 0 days
  // here and index 0 in CycleIndex.
  return cycle == LimitCycle::d1 ? 1 : cycle == LimitCycle::d7 ? 7 : cycle == LimitCycle::d30 ? 30 : 0;
}
// Uses the day count as the test for a known cycle, so a stray enum value gives 0 and not its raw
// number. An index of 0 therefore does not prove that the cycle was known; GetCycle does, by being
// other than 0.
constexpr int CycleIndex(LimitCycle cycle) { return CycleDays(cycle) == 0 ? 0 : ToInt(cycle); }

struct LossLimitSetting {
  int houseSeq = 0;
  Decimal loss;  // in the running cycle
  Decimal lossLimit;
  LimitCycle lossLimitResetCycle{};
  std::string lossLimitStartTime, lossLimitChangeTime;
  int lossLimitChangeCount = 0;

  // The cycle is described by its name and not with the other fields, which is why the list is
  // split in two around it.
  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(houseSeq, loss, lossLimit);
    DescribeByName(fields, "lossLimitResetCycle", lossLimitResetCycle);
    OPTIONAL_FIELDS(lossLimitStartTime, lossLimitChangeTime, lossLimitChangeCount);
  }

  int GetCycle() const { return CycleDays(lossLimitResetCycle); }
  int GetCycleIndex() const { return CycleIndex(lossLimitResetCycle); }
};

// The general form of LossLimitSetting, with a type that says which limit it is. The alias lets
// callers write LimitSettingInfo::LimitCycle.
struct LimitSettingInfo {
  using LimitCycle = quellin::LimitCycle;
  int houseSeq = 0;
  Decimal limitCoin;
  int changeCnt = 0;
  LimitCycle resetCycle{};
  std::string limitStartTime, limitChangeTime;
  LimitType type{};
  Decimal coin;  // used in the running cycle

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(houseSeq, limitCoin, changeCnt);
    DescribeByName(fields, "resetCycle", resetCycle);
    OPTIONAL_FIELDS(limitStartTime, limitChangeTime, type, coin);
  }

  int GetCycle() const { return CycleDays(resetCycle); }
  int GetCycleIndex() const { return CycleIndex(resetCycle); }
};

struct GetLossLimitSettingInfoResponse : ResponseHeader {
  std::vector<LossLimitSetting> list;
  Decimal silverTodayLoss;
  RECORD_FIELDS(list, silverTodayLoss)
};
struct GetLossLimitSettingInfoRequest : Route<"Player/GetLossLimitSettingInfo", GetLossLimitSettingInfoResponse> {};

struct UpdateLossLimitSettingResponse : ResponseHeader {
  enum { ERROR_INVALID_REQUEST = 1, ERROR_DB = 2, ERROR_CHANGE_COUNT = 3 };
  std::string lossLimitD1ChangeTime, lossLimitD7ChangeTime, lossLimitD30ChangeTime;
  RECORD_FIELDS(lossLimitD1ChangeTime, lossLimitD7ChangeTime, lossLimitD30ChangeTime)
};
struct UpdateLossLimitSettingRequest
    : Route<"Player/UpdateLossLimitSetting", UpdateLossLimitSettingResponse, kFullJson> {
  static constexpr bool kLogsBody = true;
  int houseSeq = 0;
  // The three limits go out together, so fill in the unchanged ones too; one left alone is sent as
  // a default Decimal.
  Decimal lossLimitD1, lossLimitD7, lossLimitD30;
  RECORD_FIELDS(houseSeq, lossLimitD1, lossLimitD7, lossLimitD30)
};

struct GetLimitSettingInfoResponse : ResponseHeader {
  enum { ERROR_COIN_KIND = 5 };
  std::vector<LimitSettingInfo> list;
  int refreshWallet = 0;
  RECORD_FIELDS(list, refreshWallet)
};
struct GetLimitSettingInfoRequest : Route<"Player/GetLimit", GetLimitSettingInfoResponse> {
  int houseSeq = 0;
  int type = 0;  // a LimitType
  RECORD_FIELDS(houseSeq, type)
};

// Shares its reply with the general limit request but has no type field, since the path itself
// stands for deposits.
struct GetDepositLimitSettingInfoRequest : Route<"Player/getDepositLimit", GetLimitSettingInfoResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct UpdateLimitSettingResponse : ResponseHeader {
  enum {
    ERROR_INVALID_REQUEST = 1,
    ERROR_DB = 2,
    ERROR_CHANGE_COUNT = 3,
    ERROR_NOT_EXIST = 4,
    ERROR_COIN_KIND = 5,
  };
  // The names say loss whatever type the request asked for, so the caller has to remember which
  // limit it changed.
  std::string lossLimitD1ChangeTime, lossLimitD7ChangeTime, lossLimitD30ChangeTime;
  RECORD_FIELDS(lossLimitD1ChangeTime, lossLimitD7ChangeTime, lossLimitD30ChangeTime)
};
struct UpdateLimitSettingRequest : Route<"Player/UpdateLimit", UpdateLimitSettingResponse, kFullJson> {
  static constexpr bool kLogsBody = true;
  int houseSeq = 0;
  Decimal limitD1, limitD7, limitD30;
  int type = 0;  // a LimitType
  RECORD_FIELDS(houseSeq, limitD1, limitD7, limitD30, type)
};

struct RealityCheckClickResponse : ResponseHeader {};
struct RealityCheckClickRequest : Route<"Player/RealityCheckClick", RealityCheckClickResponse> {
  NAMED_ENUM(ClickKind, Confirm, Cancel);
  int playHour = 0;
  ClickKind clickKind{};
  RECORD_FIELDS(playHour, clickKind)
};

// Borrows ClickKind from the click request, so that struct has to stay declared first and a new
// kind of click applies to both.
struct RealityCheckLog {
  std::string wrtime;
  int hour = 0;
  RealityCheckClickRequest::ClickKind click{};

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(wrtime, hour);
    DescribeByName(fields, "click", click);
  }
};

struct RealityCheckInfoResponse : ResponseHeader {
  std::vector<RealityCheckLog> list;
  RECORD_FIELDS(list)
};
struct RealityCheckInfoRequest : Route<"Player/RealityCheckInfo", RealityCheckInfoResponse> {};

}  // namespace quellin
