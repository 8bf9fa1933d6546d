/*
 * Covers what players and club admins do through the House routes: finding and creating clubs,
 * joining, leaving and moving points. A join starts with MemberJoinRequest; the player sees it as
 * a JoinRequestInfo and the admin as a JoinRequestPlayer. The admin then accepts or refuses by
 * player name, or the player cancels by club number. Many answers are empty, so after such a call
 * error is all the client learns, and changed data has to be asked for again. The codes stand
 * together in HouseError, as the responses have no enums of their own.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/house.h"

// Clubs, their members and their points.
namespace quellin {

// One set of codes for many routes, so ERROR_FORMAT can stand where RouteErrorKey takes a route:
// with 27 it gives "ERROR_HOUSE_TOTAL_27", whichever route failed. AgentError in agent.h has the
// same ERROR_FORMAT and starts at 34, so a code added after 33 here would share a key with one of
// those.
struct HouseError {
  enum {
    INVALID_REQUEST = 1,
    DB = 2,
    BAD_NAME = 3,
    DUPLICATED_NAME = 4,
    NO_AUTHORITY = 5,
    NOT_MEMBER = 6,
    MAX_REQUEST = 7,
    ALREADY_MEMBER = 8,
    ALREADY_JOIN_REQUEST = 9,
    ADMIN_CANNOT_EXIT = 10,
    ONE_ADMIN_ONE_HOUSE = 11,
    MEMBER_CANNOT_BE_ADMIN = 12,
    ADMIN_CANNOT_JOIN_REQUEST = 13,
    MAX_HOUSE_JOIN = 14,
    MAX_TABLE = 15,
    SMALL_HOUSE_CANNOT_BUY = 16,
    BAD_CONTENTS = 17,
    INVALID_HOUSE_NAME = 18,
    FREE_CHARGE_MIN_POINT = 19,
    FREE_CHARGE_COOL_TIME = 20,
    MAX_CHILD = 21,
    MAX_PARENT_REQUEST = 22,
    NOT_VENDOR = 23,
    ALREADY_HAS_PARENT = 24,
    DUPLICATED_INITIAL = 25,
    BAD_INITIAL = 26,
    NOT_ENOUGH_POINT = 27,
    VENDOR = 28,
    NOT_ENOUGH_ADMIN_POINT = 29,
    DUPLICATED_INITIAL_REQUEST = 30,
    BAD_TABLE_CONTENTS = 31,
    ALREADY_JOIN_HOUSE = 32,
    BAD_COUNTRY = 33,
  };
  static constexpr const char* ERROR_FORMAT = "HOUSE_TOTAL";
};

// A club that the player has asked to join.
struct JoinRequestInfo : Base_HouseInfo {
  std::string requestTime;

  // This Describe hides the inherited one, so the first line has to pass on the club's own fields;
  // without it just requestTime would be read.
  void Describe(Fields& fields) {
    Base_HouseInfo::Describe(fields);
    OPTIONAL_FIELDS(requestTime);
  }
};

struct JoinRequestPlayer {
  std::string name;
  int symbol = 0;
  std::string requestTime;
  RECORD_FIELDS(name, symbol, requestTime)
};

struct Member {
  std::string name;
  int symbol = 0;
  int64_t point = 0;
  std::string joinTime;
  RECORD_FIELDS(name, symbol, point, joinTime)
};

struct HousePointInfo {
  int houseSeq = 0;
  std::string houseName;
  int64_t point = 0, payback = 0;
  RECORD_FIELDS(houseSeq, houseName, point, payback)
};

// Travels with the purchase that creates a small club.
struct CreateSmallClubPayload {
  // The same fields as in CreateHouseRequest, but this record is no Route and so cannot become a
  // RequestHeader by itself.
  std::string houseName, contents;
  int emblem = 0;
  bool hidden = false;  // from the public list
  RECORD_FIELDS(houseName, contents, emblem, hidden)
};

struct HouseGetHouseNameResponse : ResponseHeader {
  std::string name;
  RECORD_FIELDS(name)
};
// The one route here that is open: a club's name can be asked for without a token.
struct HouseGetHouseName : Route<"House/GetHouseName", HouseGetHouseNameResponse, kOpen> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct GetHouseListResponse : ResponseHeader {
  std::vector<HouseInfo> joinedList, randomList, hiddenList;
  std::vector<JoinRequestInfo> list;
  RECORD_FIELDS(joinedList, randomList, hiddenList, list)
};
struct GetHouseListRequest : Route<"House/GetHouseList", GetHouseListResponse> {
  int requestCount = 0;  // of public clubs
  bool containJoined = false;
  RECORD_FIELDS(requestCount, containJoined)
};

struct GetHouseAdminInfoResponse : ResponseHeader {
  int houseSeq = 0;
  std::string contents, tableContents;
  int emblem = 0;
  int64_t point = 0, usedPoint = 0, presentPoint = 0;
  int memberCount = 0, nextChare = 0;
  House::State vendorState{};
  std::string secretKey;  // the vendor key, empty until generated
  std::string initial, country;
  House::HouseKind kind{};
  House::MatchKind matchKind{};

  // Written out, as three of the members go through DescribeByName, each with its key. A new
  // member has to be added here too, or it keeps its default whatever the server sends.
  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(houseSeq, contents, tableContents, emblem, point, usedPoint, presentPoint, memberCount, nextChare);
    DescribeByName(fields, "vendorState", vendorState);
    OPTIONAL_FIELDS(secretKey, initial, country);
    DescribeByName(fields, "kind", kind);
    DescribeByName(fields, "matchKind", matchKind);
  }
};
struct GetHouseAdminInfoRequest : Route<"House/GetHouseAdminInfo", GetHouseAdminInfoResponse> {
  int houseSeq = 0;
  std::string houseName;
  RECORD_FIELDS(houseSeq, houseName)
};

struct GetHouseInfoResponse : ResponseHeader {
  int houseSeq = 0;
  std::string houseName, tableContents;
  int emblem = 0, memberCount = 0;
  int64_t payback = 0;
  House::HouseKind kind{};
  House::MatchKind matchKind{};

  // kind goes through DescribeByName and matchKind through the plain list, while
  // GetHouseAdminInfoResponse describes both by name. The two functions are not interchangeable: a
  // line copied from there changes how matchKind is read.
  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(houseSeq, houseName, tableContents, emblem, memberCount, payback);
    DescribeByName(fields, "kind", kind);
    OPTIONAL_FIELDS(matchKind);
  }
};
struct GetHouseInfoRequest : Route<"House/GetHouseInfo", GetHouseInfoResponse> {
  int houseSeq = 0;
  std::string houseName;
  RECORD_FIELDS(houseSeq, houseName)
};

struct GetJoindHouseListResponse : ResponseHeader {
  std::vector<HouseInfo> list;
  RECORD_FIELDS(list)
};
// The path is the literal "House/GetJoinHouseList"; the spelling of the type never reaches the
// server.
struct GetJoindHouseListRequest : Route<"House/GetJoinHouseList", GetJoindHouseListResponse> {};

struct CreateHouseResponse : ResponseHeader {};
struct CreateHouseRequest : Route<"House/CreateHouse", CreateHouseResponse> {
  std::string houseName, contents;
  int emblem = 0;
  bool hidden = false;
  RECORD_FIELDS(houseName, contents, emblem, hidden)
};

struct HouseMemberResponse : ResponseHeader {
  std::vector<Member> memberList;
  std::vector<JoinRequestPlayer> requestList;
  RECORD_FIELDS(memberList, requestList)
};
struct HouseMemberRequest : Route<"House/GetHouseMember", HouseMemberResponse> {
  // Starts at 1, so LittlePoint is 4 and the default orderKind{} is 0, none of the named orders; a
  // caller has to choose one.
  NAMED_ENUM(OrderKind, SignUp = 1, ReversSignUp, ManyPoint, LittlePoint);
  int houseSeq = 0, page = 0;
  OrderKind orderKind{};
  RECORD_FIELDS(houseSeq, page, orderKind)
};

struct FreeChargeHousePointResponse : ResponseHeader {};
struct FreeChargeHousePointRequest : Route<"House/FreeChargeHousePoint", FreeChargeHousePointResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct GetPaybackPointResponse : ResponseHeader {};
// The answer tells just whether the call worked; the amounts are in HousePointInfo and
// GetHouseInfoResponse.
struct GetPaybackPointRequest : Route<"House/GetPaybackPoint", GetPaybackPointResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct UpdateNameResponse : ResponseHeader {};
struct UpdateNameRequest : Route<"House/UpdateName", UpdateNameResponse> {
  int houseSeq = 0;
  std::string requestName;
  RECORD_FIELDS(houseSeq, requestName)
};

struct UpdateContentsResponse : ResponseHeader {};
// Sends the texts and the emblem together. UpdateEmblemRequest, and UpdateTableContentsRequest in
// club_admin.h, carry one of them alone.
struct UpdateContentsRequest : Route<"House/UpdateContents", UpdateContentsResponse> {
  int houseSeq = 0;
  std::string contents;
  int emblem = 0;
  std::string tableContents;
  RECORD_FIELDS(houseSeq, contents, emblem, tableContents)
};

struct UpdateEmblemResponse : ResponseHeader {};
struct UpdateEmblemRequest : Route<"House/UpdateEmblem", UpdateEmblemResponse> {
  int houseSeq = 0, emblem = 0;
  RECORD_FIELDS(houseSeq, emblem)
};

struct MemberJoinRequestResponse : ResponseHeader {};
struct MemberJoinRequestRequest : Route<"House/MemberJoinRequest", MemberJoinRequestResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct CancelJoinRequestResponse : ResponseHeader {};
struct CancelJoinRequestRequest : Route<"House/CancelJoinRequest", CancelJoinRequestResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct GetJoinRequestListResponse : ResponseHeader {
  std::vector<JoinRequestInfo> list;
  RECORD_FIELDS(list)
};
struct GetJoinRequestListRequest : Route<"House/GetJoinRequestList", GetJoinRequestListResponse> {};

// What the admin sees of the requests to one club; GetJoinRequestListResponse is the player's
// view, a list of clubs.
struct GetJoinRequestPlayerListResponse : ResponseHeader {
  std::vector<JoinRequestPlayer> list;
  RECORD_FIELDS(list)
};
struct GetJoinRequestPlayerListRequest : Route<"House/GetJoinRequestPlayerList", GetJoinRequestPlayerListResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

// Together with the name and symbol of the JoinRequestPlayer, these two fields make up a complete
// Member, so the client can move the player from one list to the other without loading them again.
struct AcceptJoinRequestResponse : ResponseHeader {
  int64_t point = 0;  // of the new member
  std::string joinTime;
  RECORD_FIELDS(point, joinTime)
};
struct AcceptJoinRequestRequest : Route<"House/AcceptJoinRequest", AcceptJoinRequestResponse> {
  int houseSeq = 0;
  std::string playerName;
  RECORD_FIELDS(houseSeq, playerName)
};

struct RefuseJoinRequestResponse : ResponseHeader {};
struct RefuseJoinRequestRequest : Route<"House/RefuseJoinRequest", RefuseJoinRequestResponse> {
  int houseSeq = 0;
  std::string playerName;
  RECORD_FIELDS(houseSeq, playerName)
};

struct ExitHouseRequestResponse : ResponseHeader {};
// The player leaves.
struct ExitHouseRequestRequest : Route<"House/ExitHouseRequest", ExitHouseRequestResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct ExitMemberResponse : ResponseHeader {};
// The admin removes a member.
struct ExitMemberRequest : Route<"House/ExitMember", ExitMemberResponse> {
  int houseSeq = 0;
  std::string playerName;
  RECORD_FIELDS(houseSeq, playerName)
};

struct BuyHousePointResponse : ResponseHeader {};
// point is an int, so one purchase cannot go above 2,147,483,647, while the balances are 64 bits
// wide.
struct BuyHousePointRequest : Route<"House/BuyHousePoint", BuyHousePointResponse> {
  int houseSeq = 0, point = 0;
  RECORD_FIELDS(houseSeq, point)
};

struct GiveHousePointResponse : ResponseHeader {
  // A balance, not the amount given: with 100 before and 50 given it is 150, so replace the old
  // number and do not add to it.
  int64_t point = 0;  // what the member now has
  RECORD_FIELDS(point)
};
struct GiveHousePointRequest : Route<"House/GiveHousePoint", GiveHousePointResponse> {
  int houseSeq = 0;
  std::string playerNickname;
  int64_t point = 0;
  RECORD_FIELDS(houseSeq, playerNickname, point)
};

struct GetHousePointListResponse : ResponseHeader {
  std::vector<HousePointInfo> list;
  RECORD_FIELDS(list)
};
struct GetHousePointListRequest : Route<"House/GetHousePointList", GetHousePointListResponse> {};

}  // namespace quellin
