/*
 * Declares the calls that read and replace a player's own set of tags and that attach up to three
 * of those tags to another player. TagInfo defines a tag, and UserTagInfo refers to tags by index
 * in three fixed slots.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "net/http/route.h"

// The tags with which a player labels others.
namespace quellin {

struct InteractionError {
  enum { INVALID_REQUEST = 1, DB = 2, MAX_USER_TAG = 3 };
  static constexpr const char* ERROR_FORMAT = "INTERACTION_TOTAL";
};

struct TagInfo {
  int tagIndex = 0, order = 0;
  std::string text;
  RECORD_FIELDS(tagIndex, order, text)
};

struct UserTagInfo {
  std::string nickname;
  int symbol = 0, frame = 0;
  // IsEmpty adds the three slots in 64 bits, so large indices cannot overflow. It relies on
  // indices not being negative: 0, 7, 0 sums to 7 and is not empty, but 4, -4, 0 would count as
  // empty.
  int tagIndex1 = 0, tagIndex2 = 0, tagIndex3 = 0;  // 0 is an empty slot
  RECORD_FIELDS(nickname, symbol, frame, tagIndex1, tagIndex2, tagIndex3)

  bool IsEmpty() const { return int64_t{tagIndex1} + tagIndex2 + tagIndex3 == 0; }
  std::array<int, 3> GetTagIndex() const { return {tagIndex1, tagIndex2, tagIndex3}; }
  // Asking for 0 gives true as soon as one slot is empty, so rule out 0 before using this to look
  // for a real tag.
  bool IsContainTagIndex(int tagIndex) const {
    return tagIndex1 == tagIndex || tagIndex2 == tagIndex || tagIndex3 == tagIndex;
  }
  // Outside slots 0 to 2, reading gives -1 and setting does nothing.
  int operator[](int slot) const { return slot >= 0 && slot < 3 ? GetTagIndex()[slot] : -1; }
  // The subscript returns a copy, so slots are written through here. Duplicates are not checked:
  // setting slot 1 to 5 on 5, 0, 0 gives 5, 5, 0.
  void Set(int slot, int tagIndex) {
    if (slot == 0) tagIndex1 = tagIndex;
    if (slot == 1) tagIndex2 = tagIndex;
    if (slot == 2) tagIndex3 = tagIndex;
  }
};

struct TagSettingInfoResponse : ResponseHeader {
  std::vector<TagInfo> list;
  RECORD_FIELDS(list)
};
struct TagSettingInfoRequest : Route<"Interaction/GetTagSettingInfo", TagSettingInfoResponse> {};

struct TagSettingUpdateResponse : ResponseHeader {};
struct TagSettingUpdateRequest : Route<"Interaction/UpdateTagSetting", TagSettingUpdateResponse> {
  std::vector<TagInfo> list;  // the whole new set
  RECORD_FIELDS(list)
};

struct UserTagInfoResponse : ResponseHeader {
  std::vector<UserTagInfo> list;
  RECORD_FIELDS(list)
};
struct UserTagInfoRequest : Route<"Interaction/GetUserTagInfo", UserTagInfoResponse> {};

struct AddOrUpdateUserTagResponse : ResponseHeader {
  int tagCount = 0;
  RECORD_FIELDS(tagCount)
};
// All three slots travel together. To change one, copy the other two from the current UserTagInfo,
// or they go out as 0, the empty slot.
struct AddOrUpdateUserTagRequest : Route<"Interaction/AddOrUpdateUserTag", AddOrUpdateUserTagResponse> {
  std::string nickname;
  int tagIndex1 = 0, tagIndex2 = 0, tagIndex3 = 0;
  RECORD_FIELDS(nickname, tagIndex1, tagIndex2, tagIndex3)
};

struct DeleteUserTagResponse : ResponseHeader {};
struct DeleteUserTagRequest : Route<"Interaction/DeleteUserTag", DeleteUserTagResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

}  // namespace quellin
