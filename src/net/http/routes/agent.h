/*
 * Carries the agent side of the House routes: the agent's own figures and children, requests
 * between agents, points, paybacks and the chat. The requests about child agents name the other
 * agent by nickname, and their answers bring back nothing but error, so the client has to send
 * AgentInfoRequest again to see the change. Levels are described by name, which is why two records
 * write out Describe instead of using RECORD_FIELDS.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"

// Agents recruit players and earn a share of their play.
namespace quellin {

// The codes go on where HouseError in club.h ends, at 33, so one set of texts can serve both.
// Given to RouteErrorKey in place of the route, ERROR_FORMAT and 34 make "ERROR_HOUSE_TOTAL_34".
struct AgentError {
  enum {
    ALREADY_AGENT = 34,
    ALREADY_AGENT_REQUEST = 35,
    AGENT_LEVEL_MAX = 36,
    PRESENT_WRONG_TARGET = 37,
    DO_NOT_PROVIDE = 38,
    NOT_ENOUGH_PARENT_MONEY = 39,
    AGENT_NOT_FOUND = 40,
    AGENT_PAYBACK = 41,
  };
  static constexpr const char* ERROR_FORMAT = "HOUSE_TOTAL";
};

// Counting starts at 1, so Level_1 is 2 and Level_4 is 5. A level{} that no answer fills is 0,
// which has no name here.
NAMED_ENUM(AgentLevel, SuperAgent = 1, Level_1, Level_2, Level_3, Level_4);

struct ContainPlayerInfo {
  std::string nickname;
  int symbolIcon = 0;
  RECORD_FIELDS(nickname, symbolIcon)
};

struct AgentPlayerInfo : ContainPlayerInfo {
  std::string kind;
  AgentLevel level{};
  int sharingWithCompany = 0, sharingWithParent = 0;
  double pieRate = 0;

  // Hides the Describe of the base, so it must call it; without that call nickname and symbolIcon
  // would stay at their defaults.
  void Describe(Fields& fields) {
    ContainPlayerInfo::Describe(fields);
    OPTIONAL_FIELDS(kind);
    DescribeByName(fields, "level", level);
    OPTIONAL_FIELDS(sharingWithCompany, sharingWithParent, pieRate);
  }
};

struct UserPlayerInfo : ContainPlayerInfo {};

struct AgentRequestInfo {
  std::string nickname, requestDate;
  RECORD_FIELDS(nickname, requestDate)
};

struct AgentInfoResponse : ResponseHeader {
  using AgentLevel = quellin::AgentLevel;
  std::string kind;
  AgentLevel level{};
  int sharingWithCompany = 0, sharingWithParent = 0;
  double pieRate = 0;  // the agent's share, as a fraction
  std::vector<AgentPlayerInfo> childAgentList;
  std::vector<UserPlayerInfo> userList;

  // The error field is not listed, as Body describes it before calling this.
  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(kind);
    DescribeByName(fields, "level", level);
    OPTIONAL_FIELDS(sharingWithCompany, sharingWithParent, pieRate, childAgentList, userList);
  }
};
struct AgentInfoRequest : Route<"House/AgentInfo", AgentInfoResponse> {};

struct ChildAgentRequestResponse : ResponseHeader {};
struct ChildAgentRequestRequest : Route<"House/ChildAgentRequest", ChildAgentRequestResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct CancelChildAgentRequestResponse : ResponseHeader {};
struct CancelChildAgentRequestRequest : Route<"House/CancelChildAgentRequest", CancelChildAgentRequestResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct AcceptChildAgentRequestResponse : ResponseHeader {};
struct AcceptChildAgentRequestRequest : Route<"House/AcceptChildAgentRequest", AcceptChildAgentRequestResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct RefuseChildAgentRequestResponse : ResponseHeader {};
struct RefuseChildAgentRequestRequest : Route<"House/RefuseChildAgentRequest", RefuseChildAgentRequestResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct ChangeSharingResponse : ResponseHeader {};
struct ChangeSharingRequest : Route<"House/ChangeSharing", ChangeSharingResponse> {
  int sharing = 0;
  RECORD_FIELDS(sharing)
};

struct RemoveChildAgentResponse : ResponseHeader {};
struct RemoveChildAgentRequest : Route<"House/RemoveChildAgent", RemoveChildAgentResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct RegistMyAgentResponse : ResponseHeader {};
struct RegistMyAgentRequest : Route<"House/RegistMyAgent", RegistMyAgentResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct PresentPointAgentResponse : ResponseHeader {};
// point is a Decimal, which the field writer leaves out, so without kFullJson the request would go
// out with no amount. kind starts as Agent, its first value; set it when the receiver is a User.
struct PresentPointAgentRequest : Route<"House/PresentPointAgent", PresentPointAgentResponse, kFullJson> {
  NAMED_ENUM(AgentRoleKind, Agent, User);
  std::string nickname;
  AgentRoleKind kind{};  // of the receiver
  int houseSeq = 0;
  Decimal point;
  RECORD_FIELDS(nickname, kind, houseSeq, point)
};

struct GetCryptoPaybackPointResponse : ResponseHeader {
  int houseSeq = 0;
  Decimal payback;
  RECORD_FIELDS(houseSeq, payback)
};
// The answer can hold a Decimal without kFullJson, as the flag concerns just the writing of
// requests. The small h of the path is part of the route as GetRoute gives it; RouteErrorKey
// capitalises it.
struct GetCryptoPaybackPointRequest : Route<"house/GetCryptoPaybackPoint", GetCryptoPaybackPointResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct GetPaybackToCoinInfo {
  int houseSeq = 0;
  Decimal point;
  RECORD_FIELDS(houseSeq, point)
};

struct GetAllCryptoPaybackPointResponse : ResponseHeader {
  std::vector<GetPaybackToCoinInfo> list;
  RECORD_FIELDS(list)
};
struct GetAllCryptoPaybackPointRequest : Route<"house/GetAllCryptoPaybackPoint", GetAllCryptoPaybackPointResponse> {};

// wrtime is a date, so a request that carried this record would need kFullJson to keep it; the
// responses below are read, not written.
struct AgentChattingInfo {
  NAMED_ENUM(Sender, Agent, Client);
  int64_t seq = 0;
  Sender sender{};
  std::string message;
  DateTime wrtime;
  RECORD_FIELDS(seq, sender, message, wrtime)
};

struct AgentChattingListResponse : ResponseHeader {
  std::vector<AgentChattingInfo> list;
  RECORD_FIELDS(list)
};
struct AgentChattingListRequest : Route<"House/AgentChattingList", AgentChattingListResponse> {
  int page = 0, count = 0;
  RECORD_FIELDS(page, count)
};

struct AgentChattingSendResponse : ResponseHeader {
  AgentChattingInfo chattingInfo;
  RECORD_FIELDS(chattingInfo)
};
struct AgentChattingSendRequest : Route<"House/AgentChattingSend", AgentChattingSendResponse> {
  std::string message;
  RECORD_FIELDS(message)
};

struct EmailShareAgreementResponse : ResponseHeader {};
struct EmailShareAgreementRequest : Route<"House/EmailShareAgreement", EmailShareAgreementResponse> {
  int messageSeq = 0;  // the mail that asked
  // False unless set, so a request with just messageSeq carries a refusal.
  bool agree = false;
  RECORD_FIELDS(messageSeq, agree)
};

}  // namespace quellin
