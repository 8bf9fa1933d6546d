/*
 * Declares the requests that fetch past games of holdem, blackjack and baccara, each paired with a
 * reply that holds its rows in `l`. The silver and gold routes ask without naming a house, while
 * the house routes add `houseSeq`. Some routes only take a row count; others also take a page and
 * a time span, and their replies add `totalCount`. Row types differ between the games, and between
 * room and house histories.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/game_logs.h"

// The histories of the table games. `c` is the number of rows wanted; times are "yyyy-MM-dd HH:mm:ss".
namespace quellin {

struct TableGetHoldemSilverHistoryResponse : ResponseHeader {
  std::vector<HoldemRoomHistoryData> l;
  RECORD_FIELDS(l)
};
struct TableGetHoldemSilverHistory : Route<"Table/GetHoldemSilverHistory", TableGetHoldemSilverHistoryResponse> {
  int c = 0;
  RECORD_FIELDS(c)
};

// Uses the same row type as the silver reply, so code that shows rows can serve both. Only this
// one is paged, hence the count beside the rows: at 20 rows a page, a total of 45 needs three
// pages.
struct TableGetHoldemGoldHistoryResponse : ResponseHeader {
  std::vector<HoldemRoomHistoryData> l;
  int totalCount = 0;
  RECORD_FIELDS(l, totalCount)
};
struct TableGetHoldemGoldHistory : Route<"Table/GetHoldemGoldHistory", TableGetHoldemGoldHistoryResponse> {
  int c = 0, page = 0;
  // Plain strings that start out empty. Nothing here formats or checks them, so the caller must
  // write them in the form given at the top.
  std::string startTime, endTime;
  RECORD_FIELDS(c, page, startTime, endTime)
};

struct TableGetBlackjackSilverHistoryResponse : ResponseHeader {
  std::vector<BlackjackRoomHistoryData> l;
  RECORD_FIELDS(l)
};
struct TableGetBlackjackSilverHistory
    : Route<"Table/GetBlackjackSilverHistory", TableGetBlackjackSilverHistoryResponse> {
  int c = 0;
  RECORD_FIELDS(c)
};

// Unlike the holdem gold history, this has no page, time span or total, so paging code written for
// holdem does not carry over.
struct TableGetBlackjackGoldHistoryResponse : ResponseHeader {
  std::vector<BlackjackRoomHistoryData> l;
  RECORD_FIELDS(l)
};
struct TableGetBlackjackGoldHistory : Route<"Table/GetBlackjackGoldHistory", TableGetBlackjackGoldHistoryResponse> {
  int c = 0;
  RECORD_FIELDS(c)
};

struct TableGetBaccaraSingleSilverHistoryResponse : ResponseHeader {
  std::vector<BaccaraRoomHistoryData> l;
  RECORD_FIELDS(l)
};
struct TableGetBaccaraSingleSilverHistory
    : Route<"Table/GetBaccaraSingleSilverHistory", TableGetBaccaraSingleSilverHistoryResponse> {
  int c = 0;
  RECORD_FIELDS(c)
};

struct TableGetBaccaraSingleGoldHistoryResponse : ResponseHeader {
  std::vector<BaccaraRoomHistoryData> l;
  RECORD_FIELDS(l)
};
struct TableGetBaccaraSingleGoldHistory
    : Route<"Table/GetBaccaraSingleGoldHistory", TableGetBaccaraSingleGoldHistoryResponse> {
  int c = 0;
  RECORD_FIELDS(c)
};

// The multi-player rows are a separate type from the BaccaraRoomHistoryData of the single game, so
// the two lists cannot be mixed or assigned to each other.
struct TableGetBaccaraMultiSilverHistoryResponse : ResponseHeader {
  std::vector<BaccaraMultiRoomHistoryData> l;
  RECORD_FIELDS(l)
};
struct TableGetBaccaraMultiSilverHistory
    : Route<"Table/GetBaccaraMultiSilverHistory", TableGetBaccaraMultiSilverHistoryResponse> {
  int c = 0;
  RECORD_FIELDS(c)
};

struct TableGetBaccaraMultiGoldHistoryResponse : ResponseHeader {
  std::vector<BaccaraMultiRoomHistoryData> l;
  RECORD_FIELDS(l)
};
struct TableGetBaccaraMultiGoldHistory
    : Route<"Table/GetBaccaraMultiGoldHistory", TableGetBaccaraMultiGoldHistoryResponse> {
  int c = 0;
  RECORD_FIELDS(c)
};

struct TableGetHoldemHouseHistoryResponse : ResponseHeader {
  std::vector<HoldemHouseGameLog> l;
  int totalCount = 0;
  RECORD_FIELDS(l, totalCount)
};
struct TableGetHoldemHouseHistory : Route<"Table/GetHoldemHouseHistory", TableGetHoldemHouseHistoryResponse> {
  int c = 0, houseSeq = 0, page = 0;
  std::string startTime, endTime;
  RECORD_FIELDS(c, houseSeq, page, startTime, endTime)
};

// Shaped like the holdem house reply but with tournament rows; the request fields match as well,
// so only the row handling has to differ.
struct TableGetHoldemTournamentHouseHistoryResponse : ResponseHeader {
  std::vector<HoldemTournamentHouseGameLog> l;
  int totalCount = 0;
  RECORD_FIELDS(l, totalCount)
};
struct TableGetHoldemTournamentHouseHistory
    : Route<"Table/GetHoldemTournamentHouseHistory", TableGetHoldemTournamentHouseHistoryResponse> {
  int c = 0, houseSeq = 0, page = 0;
  std::string startTime, endTime;
  RECORD_FIELDS(c, houseSeq, page, startTime, endTime)
};

struct GetHoldemTournamentSitNGoHouseHistoryResponse : ResponseHeader {
  std::vector<HoldemTournamentSitAndGoGameLog> l;
  int totalCount = 0;
  RECORD_FIELDS(l, totalCount)
};
struct GetHoldemTournamentSitNGoHouseHistoryRequest
    : Route<"Table/GetHoldemTournamentSitNGoHouseHistory", GetHoldemTournamentSitNGoHouseHistoryResponse> {
  // Narrows the one list that holds both sorts of game. With ordinary enum numbering, `kind{}` is
  // the first name, All, so a request that leaves it alone asks for both.
  NAMED_ENUM(SitAndGoHistoryType, All, SitNGo, AllinAndFold);
  int c = 0, houseSeq = 0, page = 0;
  std::string startTime, endTime;
  SitAndGoHistoryType kind{};
  RECORD_FIELDS(c, houseSeq, page, startTime, endTime, kind)
};

// The one house history without paging: its request takes only a row count and a house, and its
// reply gives no total.
struct TableGetBlackjackHouseHistoryResponse : ResponseHeader {
  std::vector<BlackjackHouseGameLog> l;
  RECORD_FIELDS(l)
};
struct TableGetBlackjackHouseHistory : Route<"Table/GetBlackjackHouseHistory", TableGetBlackjackHouseHistoryResponse> {
  int c = 0, houseSeq = 0;
  RECORD_FIELDS(c, houseSeq)
};

struct TableGetBaccaraSingleHouseHistoryResponse : ResponseHeader {
  std::vector<BaccaraSingleHouseGameLog> l;
  int totalCount = 0;
  RECORD_FIELDS(l, totalCount)
};
struct TableGetBaccaraSingleHouseHistory
    : Route<"Table/GetBaccaraSingleHouseHistory", TableGetBaccaraSingleHouseHistoryResponse> {
  int c = 0, page = 0;
  std::string startTime, endTime;
  // Comes after the times here, but directly after `c` in the holdem house requests. Set these
  // fields by name, because values given by position for one request land in the wrong fields of
  // the other.
  int houseSeq = 0;
  RECORD_FIELDS(c, page, startTime, endTime, houseSeq)
};

struct TableGetBaccaraMultiHouseHistoryResponse : ResponseHeader {
  std::vector<BaccaraMultiHouseGameLog> l;
  int totalCount = 0;
  RECORD_FIELDS(l, totalCount)
};
struct TableGetBaccaraMultiHouseHistory
    : Route<"Table/GetBaccaraMultiHouseHistory", TableGetBaccaraMultiHouseHistoryResponse> {
  int c = 0, page = 0;
  std::string startTime, endTime;
  int houseSeq = 0;
  RECORD_FIELDS(c, page, startTime, endTime, houseSeq)
};

}  // namespace quellin
