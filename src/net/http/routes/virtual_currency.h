/*
 * Declares the requests around a crypto-coin wallet, each paired with its reply. The info reply
 * shows whether a PIN exists; changing or resetting the PIN, generating a wallet and withdrawing
 * each have an error code for the case where none has been generated. A wallet is named by
 * `walletIndex` in the generate, fee, withdrawal and inquiry requests. The inquiry returns
 * deposits and withdrawals as log entries, which can tell whether they are still pending.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"

// The crypto-coin wallets: addresses, the PIN, withdrawals, history and rates.
namespace quellin {

struct VritualCurrencyWalletAddress {
  int walletIndex = 0;
  std::string address, memo;
  int houseSeq = 0;
  RECORD_FIELDS(walletIndex, address, memo, houseSeq)
};

struct AgentNotice {
  int seq = 0;
  std::string title, content;
  DateTime createTime, updateTime;
  RECORD_FIELDS(seq, title, content, createTime, updateTime)
};

struct VritualCurrencyInfoResponse : ResponseHeader {
  std::vector<VritualCurrencyWalletAddress> walletList;
  bool generatePin = false;  // a PIN has been set
  int pinInvalidCount = 0;
  DateTime pinInvalidTime;
  std::string email;
  // Absent when there is no notice, so test it before reading.
  std::optional<AgentNotice> agentNotice;
  RECORD_FIELDS(walletList, generatePin, pinInvalidCount, pinInvalidTime, email, agentNotice)
};
struct VirtualCurrencyInfo : Route<"VirtualCurrency/Info", VritualCurrencyInfoResponse> {};

struct VirtualCurrencyGeneratePinResponse : ResponseHeader {
  enum { ERROR_INVALID_PIN = 1, ERROR_ALREADY_GENERATE_PIN = 2 };
};
struct VirtualCurrencyGeneratePin : Route<"VirtualCurrency/GeneratePin", VirtualCurrencyGeneratePinResponse> {
  std::string pin;
  RECORD_FIELDS(pin)
};

struct VirtualCurrencyChangePinResponse : ResponseHeader {
  // Code 2 is the opposite of its meaning in the generate reply: there a PIN already exists, here
  // none does. Handle the two replies separately.
  enum { ERROR_INVALID_PIN = 1, ERROR_NOT_GENERATE_PIN = 2, ERROR_WRONG_BEFORE_PIN = 3, ERROR_INVALID_TIME = 4 };
};
struct VirtualCurrencyChangePin : Route<"VirtualCurrency/ChangePin", VirtualCurrencyChangePinResponse> {
  std::string beforePin, newPin;
  RECORD_FIELDS(beforePin, newPin)
};

struct VirtualCurrencyResetPinSendEmailResponse : ResponseHeader {
  enum { ERROR_NOT_FOUND_ACCOUNT = 1, ERROR_NOT_GENERATE_PIN = 2 };
};
struct VirtualCurrencyResetPinSendEmail
    : Route<"VirtualCurrency/ResetPinSendEmail", VirtualCurrencyResetPinSendEmailResponse> {};

struct VirtualCurrencyGenerateWalletResponse : ResponseHeader {
  enum { ERROR_EXIST_WALLET_ADDRESS = 1, ERROR_NOT_GENERATE_PIN = 2 };
  std::string address, childName, memo;
  RECORD_FIELDS(address, childName, memo)
};
struct VirtualCurrencyGenerateWallet : Route<"VirtualCurrency/GenerateWallet", VirtualCurrencyGenerateWalletResponse> {
  int walletIndex = 0;
  RECORD_FIELDS(walletIndex)
};

struct VirtualCurrencyWithdrawalFeesResponse : ResponseHeader {
  // A missing fee is not a fee of zero. Test for a value before showing or subtracting it.
  std::optional<Decimal> fees;
  RECORD_FIELDS(fees)
};
struct VirtualCurrencyWithdrawalFees : Route<"VirtualCurrency/WithdrawalFees", VirtualCurrencyWithdrawalFeesResponse> {
  int walletIndex = 0;
  std::string receiverAddress, memo;
  RECORD_FIELDS(walletIndex, receiverAddress, memo)
};

struct VirtualCurrencyWithdrawalResponse : ResponseHeader {
  // A malformed or unacceptable PIN and a mismatched one have separate codes, 3 and 5, as the
  // change reply has with 1 and 3.
  enum {
    ERROR_NOT_FOUND_WALLET = 1,
    ERROR_NOT_ENOUGH_POINT = 2,
    ERROR_INVALID_PIN = 3,
    ERROR_NOT_GENERATE_PIN = 4,
    ERROR_WRONG_PIN = 5,
    ERROR_INVALID_TIME = 6,
    ERROR_WITHDRAWAL_RESTRICTED_ACCOUNTS = 7,
    ERROR_NOT_WITHDRAWAL_AMOUNT = 8,
    ERROR_MOT_WITHDRAWAL_CURRENCY = 9,
    ERROR_BLOCK_IP = 10,
    ERROR_HISTORY = 11,
    ERROR_BLACK_ADDRESS = 12,
    ERROR_FAST_WITHDRAWAL_LOCK = 13,
  };
  Decimal fastWithdrawalLockPoint;  // these two explain ERROR_FAST_WITHDRAWAL_LOCK
  std::string fastWithdrawalLockDate;
  RECORD_FIELDS(fastWithdrawalLockPoint, fastWithdrawalLockDate)
};
struct VirtualCurrencyWithdrawal : Route<"VirtualCurrency/Withdrawal", VirtualCurrencyWithdrawalResponse, kFullJson> {
  std::string pin;
  int walletIndex = 0;
  std::string address, memo;
  Decimal point;
  RECORD_FIELDS(pin, walletIndex, address, memo, point)
};

struct WithdrawalResponse : ResponseHeader {
  std::string uuid;
  RECORD_FIELDS(uuid)
};

struct VirtualCurrencyLogData {
  int walletIndex = 0;
  std::string uuid;  // "0" until the transaction has one
  // `amount` and `fee` are text, unlike the Decimal totals of the inquiry, and must be parsed
  // before any arithmetic.
  std::string address, memo, action, amount, fee;
  DateTime wrtime;
  RECORD_FIELDS(walletIndex, uuid, address, memo, action, amount, fee, wrtime)

  std::string Action() const { return action == "PendingOK" ? "Pending" : action; }
  // Goes through Action() so that "PendingOK" counts too: `uuid` "0" with "PendingOK" is pending.
  // Once a real `uuid` is there the entry is not, even if its action still says "Pending".
  bool IsPending() const { return uuid == "0" && Action() == "Pending"; }
  // Stands in for a pending entry's `uuid`. It tells live objects apart, so ask the entry in its list, not a copy.
  std::string CreateOriginalID() const { return fmt::format("ORIGIN_{}", reinterpret_cast<uintptr_t>(this)); }
};

struct VirtualCurrencyWalletInquiryResponse : ResponseHeader {
  enum { ERROR_TIME_FORMAT = 1 };
  // CreateOriginalID builds on an entry's address, so ids taken from these lists hold only while
  // the vectors stay as they are. Growing one may move its entries, and sorting puts other entries
  // at the same addresses.
  std::vector<VirtualCurrencyLogData> withdrawalList, depositList;
  Decimal totalDeposit, totalWithdrawal;
  RECORD_FIELDS(withdrawalList, depositList, totalDeposit, totalWithdrawal)
};
struct VirtualCurrencyWalletInquiry : Route<"VirtualCurrency/WalletInquiry", VirtualCurrencyWalletInquiryResponse> {
  int walletIndex = 0;
  std::string startTime, endTime;  // "yyyy-MM-dd HH:mm:ss"
  RECORD_FIELDS(walletIndex, startTime, endTime)
};

// The request sends the symbol as a number, so the order matters: with ordinary enum numbering
// None is 0, KRW 1 and USD 2. Add new currencies at the end, or the later ones shift.
NAMED_ENUM(CurrencySymbol, None, KRW, USD, CNY, TWD, JPY, IDR, EUR, VND, AED, SAR, RUB, TRY, MYR, BDT, IRR, PKR, PHP,
           INR);

struct ConversionRate {
  // One request can ask for several houses, so find a rate by this and not by its place in the
  // list.
  int houseSeq = 0;
  Decimal value;
  RECORD_FIELDS(houseSeq, value)
};

struct VirtualCurrencyGetCoinConversionRateResponse : ResponseHeader {
  enum {
    NONE = 0,
    INVALID_REQUEST = 1,
    FAILED_TO_FETCH = 2,
    DOES_NOT_EXIST = 3,
    MISSING_PROPERTY = 4,
  };
  std::vector<ConversionRate> conversionRates;
  RECORD_FIELDS(conversionRates)
};
struct VirtualCurrencyGetCoinConversionRateRequest
    : Route<"VirtualCurrency/GetCoinConversionRate", VirtualCurrencyGetCoinConversionRateResponse, kOpen> {
  std::vector<int> houseSeq;
  // Starts at -1, which is no symbol at all, not even None, so the caller has to choose one.
  int currencySymbol = -1;  // a CurrencySymbol
  RECORD_FIELDS(houseSeq, currencySymbol)
};

}  // namespace quellin
