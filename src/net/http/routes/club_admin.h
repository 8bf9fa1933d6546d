/*
 * Lets a club's admin run it as a vendor, place it under a parent club and set its table rules. A
 * club asks for a parent with ParentRequest and may cancel; the parent accepts or refuses;
 * RemoveParent and RemoveChild end the tie from either side. Most of the answers are empty, so
 * GetHouseParentChildInfo, GetRuleInfo or, in club.h, GetHouseAdminInfo has to be asked again to
 * see the effect.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/house.h"

// Vendors, the hierarchy of clubs and their table rules. The error codes are HouseError's, in club.h.
namespace quellin {

struct GenerateSecretKeyResponse : ResponseHeader {
  // GetHouseAdminInfoResponse carries the vendor key too, as secretKey, which is empty until one
  // is generated.
  std::string key;
  RECORD_FIELDS(key)
};
struct GenerateSecretKeyRequest : Route<"House/GenerateSecretKey", GenerateSecretKeyResponse> {};

struct ParentRequestInfo : Base_HouseInfo {
  std::string requestDate;

  // Calls the base first for the same reason as JoinRequestInfo in club.h: it hides that Describe.
  void Describe(Fields& fields) {
    Base_HouseInfo::Describe(fields);
    OPTIONAL_FIELDS(requestDate);
  }
};

struct GetHouseParentChildInfoResponse : ResponseHeader {
  // Not an optional: if the answer lacks a parent or a sent request, that member keeps its
  // defaults, so its contents have to tell.
  HouseInfo parentHouse;
  std::vector<HouseInfo> childHouseList;
  ParentRequestInfo sendParentRequest;
  std::vector<ParentRequestInfo> receiveParentRequestList;
  RECORD_FIELDS(parentHouse, childHouseList, sendParentRequest, receiveParentRequestList)
};
struct GetHouseParentChildInfoRequest : Route<"House/GetHouseParentChildInfo", GetHouseParentChildInfoResponse> {
  int houseSeq = 0;
  std::string houseName;
  RECORD_FIELDS(houseSeq, houseName)
};

struct ParentRequestResponse : ResponseHeader {
  HouseInfo parentHouse;
  RECORD_FIELDS(parentHouse)
};
struct ParentRequestRequest : Route<"House/ParentRequest", ParentRequestResponse> {
  // The club that asks. When club 7 asks club 3, this is 7 and houseSeq is 3; to accept, club 3
  // sends houseSeq 3 and acceptHouseSeq 7.
  int myHouseSeq = 0;
  int houseSeq = 0;  // the club asked to become the parent
  std::string houseName;
  RECORD_FIELDS(myHouseSeq, houseSeq, houseName)
};

struct ParentRequestCancelResponse : ResponseHeader {};
struct ParentRequestCancelRequest : Route<"House/ParentRequestCancel", ParentRequestCancelResponse> {
  int myHouseSeq = 0, houseSeq = 0;
  std::string houseName;
  RECORD_FIELDS(myHouseSeq, houseSeq, houseName)
};

struct AcceptParentRequestResponse : ResponseHeader {};
struct AcceptParentRequestRequest : Route<"House/AcceptParentRequest", AcceptParentRequestResponse> {
  int houseSeq = 0, acceptHouseSeq = 0;  // parent and child
  RECORD_FIELDS(houseSeq, acceptHouseSeq)
};

struct RefuseParentRequestResponse : ResponseHeader {};
struct RefuseParentRequestRequest : Route<"House/RefuseParentRequest", RefuseParentRequestResponse> {
  int houseSeq = 0, refuseHouseSeq = 0;
  RECORD_FIELDS(houseSeq, refuseHouseSeq)
};

struct RemoveParentResponse : ResponseHeader {};
// One number is enough, as a club has a single parent; RemoveChildRequest also has to say which
// child.
struct RemoveParentRequest : Route<"House/RemoveParent", RemoveParentResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct RemoveChildResponse : ResponseHeader {};
struct RemoveChildRequest : Route<"House/RemoveChild", RemoveChildResponse> {
  int houseSeq = 0, removeHouseSeq = 0;
  RECORD_FIELDS(houseSeq, removeHouseSeq)
};

struct ChangeInitialResponse : ResponseHeader {};
struct ChangeInitialRequest : Route<"House/ChangeInitial", ChangeInitialResponse> {
  int houseSeq = 0;
  std::string initial;
  RECORD_FIELDS(houseSeq, initial)
};

struct GivePointToVendorResponse : ResponseHeader {};
struct GivePointToVendorRequest : Route<"House/GivePointToVendor", GivePointToVendorResponse> {
  int houseSeq = 0, vendorHouseSeq = 0, point = 0;
  RECORD_FIELDS(houseSeq, vendorHouseSeq, point)
};

struct RequestVendorResponse : ResponseHeader {};
// This only asks; how the club stands as a vendor is told by vendorState in
// GetHouseAdminInfoResponse.
struct RequestVendorRequest : Route<"House/RequestVendor", RequestVendorResponse> {
  int houseSeq = 0;
  std::string initial, country;
  RECORD_FIELDS(houseSeq, initial, country)
};

struct CancelRequestVendorResponse : ResponseHeader {};
struct CancelRequestVendorRequest : Route<"House/CancelRequestVendor", CancelRequestVendorResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct ChangeHouseKindResponse : ResponseHeader {};
struct ChangeHouseKindRequest : Route<"House/ChangeHouseKind", ChangeHouseKindResponse> {
  int houseSeq = 0;
  // Value zero unless set, so name the kind in each call.
  House::HouseKind changeKind{};
  RECORD_FIELDS(houseSeq, changeKind)
};

struct UpdateTableContentsResponse : ResponseHeader {};
struct UpdateTableContentsRequest : Route<"House/UpdateTableContents", UpdateTableContentsResponse> {
  int houseSeq = 0;
  std::string tableContents;
  RECORD_FIELDS(houseSeq, tableContents)
};

struct GetRuleInfoResponse : ResponseHeader {
  std::vector<RuleInfo> ruleList;
  RECORD_FIELDS(ruleList)
};
struct GetRuleInfoRequest : Route<"House/GetRuleInfo", GetRuleInfoResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

struct UpdateRuleResponse : ResponseHeader {};
// Changes one level at a time, while GetRuleInfoResponse brings a list. active starts as false, so
// a request that sets just rake and payback also marks the tables of that level as not open. Both
// rates are double and not Decimal, so the field writer keeps them without kFullJson.
struct UpdateRuleRequest : Route<"House/UpdateRule", UpdateRuleResponse> {
  int houseSeq = 0, bettingLevel = 0;
  double rake = 0, payback = 0;
  bool active = false;  // tables of this level are open
  RECORD_FIELDS(houseSeq, bettingLevel, rake, payback, active)
};

struct UpdateMatchKindResponse : ResponseHeader {};
struct UpdateMatchKindRequest : Route<"House/UpdateMatchKind", UpdateMatchKindResponse> {
  int houseSeq = 0;
  House::MatchKind matchKind{};
  RECORD_FIELDS(houseSeq, matchKind)
};

struct ChangeCountryResponse : ResponseHeader {};
struct ChangeCountryRequest : Route<"House/ChangeCountry", ChangeCountryResponse> {
  int houseSeq = 0;
  std::string country;
  RECORD_FIELDS(houseSeq, country)
};

}  // namespace quellin
