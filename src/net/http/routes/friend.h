/*
 * Declares the calls that list, search, add, answer and remove friends, and that mark favourites.
 * Calls aimed at one player name that player by nickname, while the list request passes uids
 * instead. Several replies add nothing to ResponseHeader, so after such a call the caller learns
 * only what the header says and has to update or fetch its lists separately.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/friend_info.h"

// Friends and requests. The mixed case of the routes is the server's.
namespace quellin {

// Codes common to the friend calls rather than nested in one reply, so a code can be read without
// knowing which call failed.
struct FriendInfoError {
  enum {
    ERROR_INVALID_REQUEST = 1,
    ERROR_FIND_PLAYER = 2,
    ERROR_ALREADY_REQUEST = 3,
    ERROR_REQUEST_OVER = 4,
    ERROR_ALREADY_FRIEND = 5,
    ERROR_FRIEND_FULL = 6,
    ERROR_RECEIVE_OVER = 7,
    ERROR_TODAY_DELETE = 8,
    ERROR_FIND_REQUEST = 9,
    ERROR_FRIEND_FRIEND_FULL = 10,
  };
  static constexpr const char* ERROR_FORMAT = "FRIEND";
};

struct FriendInfo_GetFriendList_Response : ResponseHeader {
  std::vector<FriendInfo> friendInfoArray, recommendedFriendInfoArray;
  RECORD_FIELDS(friendInfoArray, recommendedFriendInfoArray)
};
struct FriendInfo_GetFriendList : Route<"Friend/GetFriendList", FriendInfo_GetFriendList_Response> {
  std::string uids;  // of the players now recommended, between commas
  RECORD_FIELDS(uids)
};

// info is empty when the reply brings no player, so check it before use.
struct FriendInfo_SearchFriend_Response : ResponseHeader {
  std::optional<FriendInfo> info;
  RECORD_FIELDS(info)
};
struct FriendInfo_SearchFriend : Route<"Friend/SearchFriend", FriendInfo_SearchFriend_Response> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct FriendInfo_RequestFriendAdd_Response : ResponseHeader {};
struct FriendInfo_RequestFriendAdd : Route<"Friend/RequestFriendAdd", FriendInfo_RequestFriendAdd_Response> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct FriendInfo_CancelRequestFriend_Response : ResponseHeader {};
struct FriendInfo_CancelRequestFriend : Route<"Friend/CancelRequestFriend", FriendInfo_CancelRequestFriend_Response> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct FriendInfo_AcceptRequestFriend_Response : ResponseHeader {};
struct FriendInfo_AcceptRequestFriend : Route<"Friend/AcceptRequestFriend", FriendInfo_AcceptRequestFriend_Response> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct FriendInfo_refuseRequestFriend_Response : ResponseHeader {};
struct FriendInfo_refuseRequestFriend : Route<"Friend/refuseRequestFriend", FriendInfo_refuseRequestFriend_Response> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

struct FriendInfo_deleteFriend_Response : ResponseHeader {};
struct FriendInfo_deleteFriend : Route<"Friend/deleteFriend", FriendInfo_deleteFriend_Response> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

// This reply and the one for received requests use the same field name, requestInfoArray, for
// opposite directions. Only the reply type tells them apart, so keep the two lists separate once
// they are taken out.
struct FriendInfo_getSendRequestList_Response : ResponseHeader {
  std::vector<FriendInfo> requestInfoArray;
  RECORD_FIELDS(requestInfoArray)
};
struct FriendInfo_getSendRequestList : Route<"Friend/getSendRequestList", FriendInfo_getSendRequestList_Response> {};

struct FriendInfo_getReceiveRequestList_Response : ResponseHeader {
  std::vector<FriendInfo> requestInfoArray;
  RECORD_FIELDS(requestInfoArray)
};
struct FriendInfo_getReceiveRequestList
    : Route<"Friend/getReceiveRequestList", FriendInfo_getReceiveRequestList_Response> {};

// Brings both directions in one reply, under names that differ from those of the two
// single-direction replies.
struct FriendInfo_getRequestList_Response : ResponseHeader {
  std::vector<FriendInfo> sendRequestInfoArray, receiveRequestInfoArray;
  RECORD_FIELDS(sendRequestInfoArray, receiveRequestInfoArray)
};
struct FriendInfo_getRequestList : Route<"Friend/getRequestList", FriendInfo_getRequestList_Response> {};

struct ToggleFavoriteFriendResponse : ResponseHeader {
  FriendInfo friendInfo;
  RECORD_FIELDS(friendInfo)
};
// Carries no wanted state, only the nickname, so the caller should take the outcome from the
// friendInfo in the reply and not from its own guess.
struct ToggleFavoriteFriendRequest : Route<"Friend/ToggleFavoriteFriend", ToggleFavoriteFriendResponse> {
  std::string nickname;
  RECORD_FIELDS(nickname)
};

// States the wanted value outright, unlike the toggle request. isFavorite starts as false, so an
// entry with only its nickname filled in asks for the mark to be off.
struct FavoriteFriendInfo {
  std::string nickname;
  bool isFavorite = false;
  RECORD_FIELDS(nickname, isFavorite)
};

// The reply does not return the friends, so the caller has to keep the list it sent if it wants to
// show the result.
struct SetFavoriteFriendsResponse : ResponseHeader {};
struct SetFavoriteFriendsRequest : Route<"Friend/SetFavoriteFriends", SetFavoriteFriendsResponse> {
  std::vector<FavoriteFriendInfo> friendList;
  RECORD_FIELDS(friendList)
};

}  // namespace quellin
