/*
 * Declares the requests and replies for support inquiries, notices, patch notes and banners as
 * plain records, with almost no logic of their own. Each request derives from Route, which ties a
 * path to the reply type, and each reply derives from ResponseHeader. Creating an inquiry can
 * return a seq, and the file requests carry a seq beside the uploaded log. Notices and patch notes
 * are read in two steps: a list request gives entries with their seq, then a detail request asks
 * for one entry by seq and lang.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"

// Support inquiries and the notice board.
namespace quellin {

struct InquiryError {
  enum { NOT_FOUND_USER_INFO = 1, ERROR_INPUT_INFO = 2 };
  static constexpr const char* ERROR_FORMAT = "INQUIRY";
};

// The topic of an inquiry.
NAMED_ENUM(Category, None, Game, Payment, Account, Event, Bug, Report, Limit, Propose, Etc, Log);

// A fresh record starts in state Crete, not in Delete, although Delete is the zero value.
// createTime reads the clock whenever an object is built, so two default records may differ in it.
struct InquiryInfo {
  struct State {
    static constexpr int Delete = 0, Crete = 1, Checking = 2, Complete = 3;
  };
  uint32_t seq = 0;
  Category category{};
  std::string occuredTime, deviceInfo, osInfo, content, answer;
  uint32_t appVersion = 0;
  int state = State::Crete;
  DateTime createTime = DateTime::UtcNow();
  // Being optional, it tells an inquiry without an answer time from one answered at any date, so
  // test it before reading it.
  std::optional<DateTime> answerTime;
  std::string uid, nickname;
  RECORD_FIELDS(seq, category, occuredTime, deviceInfo, osInfo, content, answer, appVersion, state, createTime,
                answerTime, uid, nickname)
};

struct InquiryResponse : ResponseHeader {
  std::vector<InquiryInfo> i_l;
  RECORD_FIELDS(i_l)
};
struct CommunityInquiryInfoRequest : Route<"Community/InquiryInfo", InquiryResponse> {
  int c = 0;  // inquiries wanted
  RECORD_FIELDS(c)
};

struct InquiryCreateResponse : ResponseHeader {
  int seq = 0;
  RECORD_FIELDS(seq)
};
struct CommunityCreateInquiryRequest : Route<"Community/CreateInquiry", InquiryCreateResponse> {
  Category category{};
  std::string occuredTime, deviceInfo, osInfo, content;
  uint32_t bundleVersionCode = 0;
  std::string bundleVersion, countryCode;
  RECORD_FIELDS(category, occuredTime, deviceInfo, osInfo, content, bundleVersionCode, bundleVersion, countryCode)
};

// Unlike the other two create replies this one has no seq, so the caller gets no number to pass on
// to a file request.
struct CommunityCreateInquiryNoPlayerResponse : ResponseHeader {};
// From the title screen.
struct CommunityCreateInquiryNoPlayerRequest
    : Route<"Community/CreateInquiryNoPlayer", CommunityCreateInquiryNoPlayerResponse, kOpen> {
  Category category{};
  std::string occuredTime, deviceInfo, osInfo, content, bundleVersion;
  uint32_t bundleVersionCode = 0;
  std::string countryCode;
  std::string email;  // where the answer goes
  RECORD_FIELDS(category, occuredTime, deviceInfo, osInfo, content, bundleVersion, bundleVersionCode, countryCode,
                email)
};

// The codes belong to this reply alone and start at 2. The same 2 means ERROR_INPUT_INFO in
// InquiryError, so a code must be read against the enum of its own route.
struct CommunityCreateInquiryNoAuthResponse : ResponseHeader {
  enum { ERROR_WRONG_REQUEST = 2, ERROR_DB = 3 };
  int seq = 0;
  RECORD_FIELDS(seq)
};
// The automatic log report.
struct CommunityCreateInquiryNoAuth
    : Route<"Community/CreateInquiryNoAuth", CommunityCreateInquiryNoAuthResponse, kOpen> {
  std::string occuredTime, deviceInfo, osInfo, bundleVersion;
  uint32_t bundleVersionCode = 0;
  std::string countryCode;
  RECORD_FIELDS(occuredTime, deviceInfo, osInfo, bundleVersion, bundleVersionCode, countryCode)
};

struct CommunityCreateInquiryFileResponse : ResponseHeader {};
// Goes with the upload of the client log.
struct CommunityCreateInquiryFile : Route<"Community/CreateInquiryFile", CommunityCreateInquiryFileResponse, kOpen> {
  int seq = 0;
  RECORD_FIELDS(seq)
};

struct CommunityCreateInquiryFileNoAuthResponse : ResponseHeader {};
struct CommunityCreateInquiryFileNoAuth
    : Route<"Community/CreateInquiryFileNoAuth", CommunityCreateInquiryFileNoAuthResponse, kOpen> {
  int seq = 0;
  RECORD_FIELDS(seq)
};

struct ApplyLangCommunityInfo {
  int seq = 0;
  std::string title;
  DateTime createTime, updateTime;
  RECORD_FIELDS(seq, title, createTime, updateTime)
};

struct ApplyLangNoticeInfo : ApplyLangCommunityInfo {
  std::string imageName;

  // Hides the Describe of the base, so it must call that one itself; without the call only
  // imageName would be described, and seq, title and both times would be lost.
  void Describe(Fields& fields) {
    ApplyLangCommunityInfo::Describe(fields);
    OPTIONAL_FIELDS(imageName);
  }
};

struct ApplyLangPatchNoteInfo : ApplyLangCommunityInfo {};

// Shared shape of the list requests. The path and the reply are template arguments, so each alias
// below is a separate type with the same two fields. A count left at 0 asks for no entries.
template <detail::Literal kName, class Reply>
struct CommunityInfoRequestBase : Route<kName, Reply, kOpen> {
  int c = 0;  // entries wanted
  int lang = 0;
  RECORD_FIELDS(c, lang)
};

struct CommunityNoticeInfoResponse : ResponseHeader {
  std::vector<ApplyLangNoticeInfo> list;
  RECORD_FIELDS(list)
};

using CommunityNoticeInfoRequest = CommunityInfoRequestBase<"Community/NoticeInfo", CommunityNoticeInfoResponse>;

struct CommunityInfoResponseBase : ResponseHeader {
  std::vector<ApplyLangCommunityInfo> list;
  RECORD_FIELDS(list)
};

struct CommunityPatchNoteInfoResponse : CommunityInfoResponseBase {};
using CommunityPatchNoteInfoRequest =
    CommunityInfoRequestBase<"Community/PatchNoteInfo", CommunityPatchNoteInfoResponse>;

struct CommunityBannerInfoResponse : ResponseHeader {
  std::string slot, notice, desc;
  RECORD_FIELDS(slot, notice, desc)
};

using CommunityBannerInfoRequest = CommunityInfoRequestBase<"Community/BannerInfo", CommunityBannerInfoResponse>;

struct CommunityInfoDetailResponseBase : ResponseHeader {
  uint32_t seq = 0;
  std::string title, content;
  DateTime createTime;
  bool status = false;
  DateTime updateTime;
  RECORD_FIELDS(seq, title, content, createTime, status, updateTime)
};

// Key packs seq and lang into one number: seq 2 with lang 1 gives 1 + 46 + 16399 = 16446 for a
// notice and -16446 for a patch note. Keys stay distinct while lang is between 0 and 22, since seq
// moves in steps of 23. Widening seq to 64 bits first keeps the product from overflowing an int.
// kSign has to be 1 or -1, as 0 would give every entry the same key.
template <detail::Literal kName, class Reply, int kSign>
struct CommunityInfoDetailRequestBase : Route<kName, Reply, kOpen> {
  int seq = 0, lang = 0;
  RECORD_FIELDS(seq, lang)

  // What the reply is kept under. The sign keeps a notice apart from the patch note of the same number.
  int64_t Key() const { return kSign * (lang + int64_t{seq} * 23 + 16399); }
};

struct CommunityNoticeInfoDetailResponse : CommunityInfoDetailResponseBase {};
using CommunityNoticeInfoDetailRequest =
    CommunityInfoDetailRequestBase<"Community/NoticeInfoDetail", CommunityNoticeInfoDetailResponse, 1>;

struct CommunityPatchNoteInfoDetailResponse : CommunityInfoDetailResponseBase {};
using CommunityPatchNoteInfoDetailRequest =
    CommunityInfoDetailRequestBase<"Community/PatchNoteInfoDetail", CommunityPatchNoteInfoDetailResponse, -1>;

}  // namespace quellin
