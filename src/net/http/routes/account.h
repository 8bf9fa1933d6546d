/*
 * Pairs each account request with the response that its answer is read into; Route ties the two
 * together and fixes the path and whether token and signature go along. RequestHeader writes a
 * filled request as JSON through the RECORD_FIELDS list, and ReadBody fills the response through
 * its own list. A member left off an existing list is neither sent nor read, and nothing reports
 * it. The enum of a response holds the positive codes of its route: the same name may have another
 * number elsewhere, so compare error with the enum of the matching response.
 */
#pragma once

#include <string>

#include "net/http/route.h"

// Creating, signing in to, linking and closing accounts.
namespace quellin {

struct AccountContainResponse : ResponseHeader {
  bool exist = false;  // the signed-in user already has a game account
  RECORD_FIELDS(exist)
};
// A request without fields passes the check in Body only while its type is empty; a member added
// here without RECORD_FIELDS stops the build.
struct AccountContain : Route<"Account/Contain", AccountContainResponse> {};

struct AccountRegisterResponse : ResponseHeader {
  enum {
    ERROR_EXIST = 1,
    ERROR_FORMAT = 2,
    ERROR_NICKNAME = 3,
    ERROR_NOT_FOUND_INFO = 4,
    ERROR_NOT_CERT = 5,
  };
};
// Sent with the identity token, as there is no login token yet.
struct AccountRegister : Route<"Account/Register", AccountRegisterResponse> {
  std::string nickname;
  uint8_t gender = 0;
  bool adult = false;
  std::string device_id;
  std::string connInfo, dupInfo;  // from the identity verification
  std::string devicePlatform, countryCode;
  RECORD_FIELDS(nickname, gender, adult, device_id, connInfo, dupInfo, devicePlatform, countryCode)
};

struct AccountLinkResponse : ResponseHeader {
  enum { ERROR_EXIST_ACCOUNT = 1, ERROR_UNABLE_LINK = 2, ERROR_ALREADY_LINK = 3, ERROR_IMPOSSIBLE_ACCOUNT = 4 };
};
struct AccountLink : Route<"Account/Link", AccountLinkResponse> {
  std::string uid, platform;  // the provider's account id and name
  RECORD_FIELDS(uid, platform)
};

struct AccountWithdrawResponse : ResponseHeader {
  enum { ERROR_ALREADY_WITHDRAW = 1, ERROR_IMPOSSIBLE_ACCOUNT = 2 };
};
// Closes the account.
struct AccountWithdraw : Route<"Account/Withdraw", AccountWithdrawResponse> {};

struct AccountWithdrawCancelResponse : ResponseHeader {
  enum { ERROR_STATE_NORMAL = 1, ERROR_NOT_FOUND_USER = 2 };
};
struct AccountWithdrawCancel : Route<"Account/WithdrawCancel", AccountWithdrawCancelResponse> {};

struct AccountXsollaLoginResponse : ResponseHeader {
  std::string token;  // for the outside payment store
  RECORD_FIELDS(token)
};
struct AccountXsollaLogin : Route<"Account/XsollaLogin", AccountXsollaLoginResponse> {};

struct AccountCreateAuthResponse : ResponseHeader {
  enum {
    ERROR_ID_FORMAT = 11,
    ERROR_PW_FORMAT = 12,
    ERROR_EXIST_ID = 13,
    ERROR_INVALID_EMAIL_FORMAT = 14,
    ERROR_WRONG_CODE = 15,
    ERROR_EXIST_EMAIL = 16,
  };
};
// Carries the mailed code itself and has its own ERROR_WRONG_CODE, so a client that ran
// AccountVerifyEmailVerificationCode first must keep the code for this call.
struct AccountCreateAuth : Route<"Account/CreateAuth", AccountCreateAuthResponse, kOpen> {
  std::string id, pw, email;
  std::string code;  // from the verification mail
  RECORD_FIELDS(id, pw, email, code)
};

struct AccountLoginAuthResponse : ResponseHeader {
  enum { ERROR_NOT_FOUND_ACCOUNT = 1, ERROR_PASSWORD = 2 };
  std::string token;
  // Read even when error is set, since ReadBody fills the fields without looking at error; a
  // refused password can so come with its count.
  uint8_t invalidCount = 0;  // failed attempts so far
  RECORD_FIELDS(token, invalidCount)
};
struct AccountLoginAuth : Route<"Account/LoginAuth", AccountLoginAuthResponse, kOpen> {
  std::string id, pw;
  RECORD_FIELDS(id, pw)
};

struct AccountResetAuthResponse : ResponseHeader {
  enum { ERROR_NOT_FOUND_ACCOUNT = 1, ERROR_PASSWORD = 2, ERROR_PW_FORMAT = 3 };
  uint8_t invalidCount = 0;
  RECORD_FIELDS(invalidCount)
};
// Open, so the old password is the proof here. If it is lost, AccountResetAuthSendMail comes
// first, and the temporary password from that mail goes into pw.
struct AccountResetAuth : Route<"Account/ResetAuth", AccountResetAuthResponse, kOpen> {
  std::string id;
  std::string pw;  // the current or the temporary password
  std::string newpw;
  RECORD_FIELDS(id, pw, newpw)
};

struct AccountResetAuthSendMailResponse : ResponseHeader {
  enum { ERROR_NOT_FOUND_ACCOUNT = 1 };
  std::string email;  // where the temporary password went
  RECORD_FIELDS(email)
};
struct AccountResetAuthSendMail : Route<"Account/ResetAuthSendMail", AccountResetAuthSendMailResponse, kOpen> {
  std::string id;
  RECORD_FIELDS(id)
};

struct AccountSendEmailVerificationCodeResponse : ResponseHeader {
  enum { ERROR_INVALID_EMAIL_FORMAT = 1, ERROR_EXIST_EMAIL = 2 };
};
struct AccountSendEmailVerificationCode
    : Route<"Account/SendEmailVerificationCode", AccountSendEmailVerificationCodeResponse, kOpen> {
  std::string email;
  RECORD_FIELDS(email)
};

struct AccountVerifyEmailVerificationCodeResponse : ResponseHeader {
  enum { ERROR_INVALID_EMAIL_FORMAT = 1, ERROR_WRONG_CODE = 2 };
};
struct AccountVerifyEmailVerificationCode
    : Route<"Account/VerifyEmailVerificationCode", AccountVerifyEmailVerificationCodeResponse, kOpen> {
  std::string email, code;
  RECORD_FIELDS(email, code)
};

// Joins two sets of codes: 1 to 5 have the names and numbers of AccountRegisterResponse, 11 to 16
// those of AccountCreateAuthResponse. The ranges do not overlap, so 3 is still the nickname and 13
// still ERROR_EXIST_ID.
struct CreateAuthAndAccountRegisterResponse : ResponseHeader {
  enum {
    ERROR_EXIST = 1,
    ERROR_FORMAT = 2,
    ERROR_NICKNAME = 3,
    ERROR_NOT_FOUND_INFO = 4,
    ERROR_NOT_CERT = 5,
    ERROR_ID_FORMAT = 11,
    ERROR_PW_FORMAT = 12,
    ERROR_EXIST_ID = 13,
    ERROR_INVALID_EMAIL_FORMAT = 14,
    ERROR_WRONG_CODE = 15,
    ERROR_EXIST_EMAIL = 16,
    ERROR_NOT_ADULT = 17,
    ERROR_AGENT = 21,
  };
};
// Does the work of AccountCreateAuth and AccountRegister in one call, and is open like the first.
struct CreateAuthAndAccountRegisterRequest
    : Route<"Account/CreateAuthAndAccountRegister", CreateAuthAndAccountRegisterResponse, kOpen> {
  std::string id, pw, email, code, nickname;
  uint8_t gender = 0;
  std::string recommender, device_id;
  bool adult = false;
  std::string connInfo, dupInfo, agentNickname, birthDay, devicePlatform, countryCode;
  bool isSimple = false;  // without id and password
  RECORD_FIELDS(id, pw, email, code, nickname, gender, recommender, device_id, adult, connInfo, dupInfo, agentNickname,
                birthDay, devicePlatform, countryCode, isSimple)
};

// Takes over the codes and adds no member, so it is still the size of ResponseHeader, which Body
// demands of a response without RECORD_FIELDS.
struct CreateAuthSimpleResponse : CreateAuthAndAccountRegisterResponse {};
struct CreateAuthSimpleRequest : Route<"Account/CreateAuthSimple", CreateAuthSimpleResponse, kOpen> {
  std::string email, device_id, agentNickname, birthDay;
  std::string qrcodeId;  // the agent's code that the player scanned
  std::string devicePlatform, countryCode;
  RECORD_FIELDS(email, device_id, agentNickname, birthDay, qrcodeId, devicePlatform, countryCode)
};

struct CheckIdDuplicateResponse : ResponseHeader {
  // False is also what a failed answer or one without the field leaves, so look at IsDone() first;
  // false alone does not mean that the id is free.
  bool isDuplicate = false;
  RECORD_FIELDS(isDuplicate)
};
struct CheckIdDuplicateRequest : Route<"Account/CheckIdDuplicate", CheckIdDuplicateResponse, kOpen> {
  std::string id;
  RECORD_FIELDS(id)
};

struct AccountCheckAgentResponse : ResponseHeader {
  enum { ERROR_AGENT = 1 };
  bool isAgent = false;
  RECORD_FIELDS(isAgent)
};
struct AccountCheckAgent : Route<"Account/CheckAgent", AccountCheckAgentResponse, kOpen> {
  std::string agentNickname;
  RECORD_FIELDS(agentNickname)
};

// Has numbers of its own: ERROR_EXIST_ID is 3 here but 13 in AccountCreateAuthResponse.
// RouteErrorKey turns this route and 3 into "ERROR_ACCOUNT_CHANGEID_3".
struct AccountChangeIdResponse : ResponseHeader {
  enum {
    ERROR_DB = 1,
    ERROR_ID = 2,
    ERROR_EXIST_ID = 3,
    ERROR_NOT_CHANGE_ACCOUNT = 4,
    ERROR_ALREADY_CHANGE = 5,
  };
};
struct AccountChangeId : Route<"Account/ChangeId", AccountChangeIdResponse> {
  std::string id;
  RECORD_FIELDS(id)
};

struct AccountGetFirebaseUserInfoResponse : ResponseHeader {
  std::string uid, refreshToken;  // either may be empty
  RECORD_FIELDS(uid, refreshToken)
};
// Trades an idToken for a uid and a refreshToken; AccountGetFirebaseToken trades a refreshToken
// for an idToken. An answer without error can still hold empty strings, so test them before use.
struct AccountGetFirebaseUserInfo : Route<"Account/GetFirebaseUserInfo", AccountGetFirebaseUserInfoResponse, kOpen> {
  std::string idToken;
  RECORD_FIELDS(idToken)
};

struct AccountGetFirebaseTokenResponse : ResponseHeader {
  std::string idToken;  // may be empty
  RECORD_FIELDS(idToken)
};
struct AccountGetFirebaseToken : Route<"Account/GetFirebaseToken", AccountGetFirebaseTokenResponse, kOpen> {
  std::string refreshToken;
  RECORD_FIELDS(refreshToken)
};

struct SetAgentResponse : ResponseHeader {
  enum { INVALID_REQUEST = 1, RESERVATION_AGENT_USER_1 = 2 };
};
struct SetAgentRequest : Route<"Account/SetAgent", SetAgentResponse> {
  std::string agentNickname;
  RECORD_FIELDS(agentNickname)
};

// The answer is a bare ResponseHeader, so error is all there is to look at.
struct AdvertisingIDRegister : Route<"AdvertisingID/Register", ResponseHeader> {
  std::string adid, devicePlatform;
  RECORD_FIELDS(adid, devicePlatform)
};

}  // namespace quellin
