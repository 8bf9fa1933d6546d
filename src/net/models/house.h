/*
 * Describes a club in three forms: House holds its own data with rakes and points, HouseInfo adds
 * what concerns one player, and RuleInfo holds the terms of one betting level. They are plain data
 * that only list their fields, and HouseInfo borrows its enums from House.
 */
#pragma once

#include <string>

#include "engine/base/fields.h"
#include "engine/base/serialize.h"

// A club is a "house" on the wire.
namespace quellin {

struct House {
  NAMED_ENUM(HouseKind, Sundrel, Big, Small);
  NAMED_ENUM(Hidden, N, Y);
  // Starts at 1, so a value-initialised State is none of these names.
  NAMED_ENUM(State, Vendor = 1, Request, Cancel);
  NAMED_ENUM(MatchKind, House, Vendor);
  int seq = 0;
  std::string name, contents;
  HouseKind kind{};
  double rake = 0, maxRake = 0;
  std::string masterUid;
  int emblem = 0;
  int64_t usedPoint = 0, presentPoint = 0;
  Hidden hidden{};
  RECORD_FIELDS(seq, name, contents, kind, rake, maxRake, masterUid, emblem, usedPoint, presentPoint, hidden)
};

struct Base_HouseInfo {
  static constexpr const char* HOUSE_INITIAL_FORMAT = "[{0}]";
  static constexpr const char* HOUSE_NAME_INITIAL_FORMAT = "{0} [{1}]";
  int houseSeq = 0, emblem = 0;
  std::string houseName, contents, initial;
  RECORD_FIELDS(houseSeq, emblem, houseName, contents, initial)
};

struct HouseInfo : Base_HouseInfo {
  int64_t payback = 0;
  bool isMaster = false;  // the player is its admin
  House::HouseKind kind{};
  std::string country;
  House::MatchKind matchKind{};

  void Describe(Fields& fields) {
    Base_HouseInfo::Describe(fields);
    OPTIONAL_FIELDS(payback, isMaster);
    // The enums go through DescribeByName one at a time, which splits the list; the pieces still
    // follow the order of the members.
    DescribeByName(fields, "kind", kind);
    OPTIONAL_FIELDS(country);
    DescribeByName(fields, "matchKind", matchKind);
  }
};

// A club's rule for one betting level.
struct RuleInfo {
  int bettingLevel = 0;
  double rake = 5.5, payback = 0;
  bool isActive = false;
  RECORD_FIELDS(bettingLevel, rake, payback, isActive)
};

}  // namespace quellin
