// What the lobby asks for at each arrival home.
#include <algorithm>
#include <span>

#include "net/http/routes/community.h"
#include "net/http/routes/limit.h"
#include "net/http/routes/mail.h"
#include "net/http/routes/player.h"
#include "net/http/routes/tournament.h"
#include "practice/frame/routes.h"

namespace quellin::practice {
namespace {

constexpr int kNoSuchEntry = 1;  // the detail routes' only refusal

// The board's entries, newest first.
struct Entry {
  int seq;
  int daysAgo;  // before the server's today
  const char* title;
  const char* content;
};

constexpr Entry kNotices[] = {
    {3, 0, "Weekend hold'em: more tables at every coin",
     "From Friday evening to Sunday night more hold'em tables open at every coin and level.\n\nSeats fill fast at the "
     "lower levels; the room list shows how many are free before you join."},
    {2, 1, "Take a break: play reminders are in the settings",
     "Quellin can remind you how long you have played. Choose one, two or three hours under Settings, General, and a "
     "reminder shows once that time has passed."},
    {1, 2, "The practice tables are open: every chip here is play money.",
     "Welcome. Every coin on the practice tables is play money: nothing you win or lose here is worth anything outside "
     "the game. Enjoy the tables, and take breaks."},
};

constexpr Entry kPatchNotes[] = {
    {2, 0, "Notices now remember what you have read",
     "A red dot marks each notice and patch note that you have not opened yet. Opening an entry clears its dot."},
    {1, 1, "New: the home lobby, with its ways into every game.",
     "The home lobby is here: hold'em, baccarat, blackjack and the slots are one tap away, and the panel at the right "
     "lists the hold'em coins with their tables."},
};

// Counted back from today, so that no entry is ever dated in the future.
DateTime DayOf(const Entry& entry) { return DateTime::UtcNow().Date() - TimeSpan::FromDays(entry.daysAgo); }

template <class Info>
std::vector<Info> ListOf(std::span<const Entry> entries, int count) {
  std::vector<Info> list;
  for (const Entry& entry : entries) {
    if (std::ssize(list) >= count) break;
    Info info;
    info.seq = entry.seq;
    info.title = entry.title;
    info.createTime = info.updateTime = DayOf(entry);
    list.push_back(info);
  }
  return list;
}

template <class Response>
Response DetailOf(std::span<const Entry> entries, int seq) {
  const auto entry = std::ranges::find(entries, seq, &Entry::seq);
  Require(entry != entries.end(), kNoSuchEntry);
  Response reply;
  reply.seq = static_cast<uint32_t>(entry->seq);
  reply.title = entry->title;
  reply.content = entry->content;
  reply.createTime = reply.updateTime = DayOf(*entry);
  reply.status = true;
  return reply;
}

CommunityNoticeInfoResponse GetNotices(Call&, const CommunityNoticeInfoRequest& request) {
  CommunityNoticeInfoResponse reply;
  reply.list = ListOf<ApplyLangNoticeInfo>(kNotices, request.c);
  return reply;
}

CommunityPatchNoteInfoResponse GetPatchNotes(Call&, const CommunityPatchNoteInfoRequest& request) {
  CommunityPatchNoteInfoResponse reply;
  reply.list = ListOf<ApplyLangCommunityInfo>(kPatchNotes, request.c);
  return reply;
}

CommunityNoticeInfoDetailResponse GetNotice(Call&, const CommunityNoticeInfoDetailRequest& request) {
  return DetailOf<CommunityNoticeInfoDetailResponse>(kNotices, request.seq);
}

CommunityPatchNoteInfoDetailResponse GetPatchNote(Call&, const CommunityPatchNoteInfoDetailRequest& request) {
  return DetailOf<CommunityPatchNoteInfoDetailResponse>(kPatchNotes, request.seq);
}

// No tournament is scheduled on the practice servers.
TournamentGetListByTimeResponse GetTournamentsByTime(Call&, const TournamentGetListByTime&) { return {}; }

// Nothing is waiting: rakeback comes from cash tables, which credit it as they go.
PlayerCheckReceiveBuyinRakebackResponse CheckRakeback(Call&, const PlayerCheckReceiveBuyinRakeback&) { return {}; }

// The practice servers send no mail and take no inquiries, so there is never anything unread.
MessageCountResponse CountMail(Call&, const MessageCount&) { return {}; }
InquiryResponse ListInquiries(Call&, const CommunityInquiryInfoRequest&) { return {}; }

// Every answer to the play-time reminder, oldest first, as the settings' play history lists them.
struct RealityChecks {
  std::vector<RealityCheckLog> list;
  RECORD_FIELDS(list)
};

RealityCheckClickResponse NoteRealityCheck(Call& call, const RealityCheckClickRequest& request) {
  auto checks = call.servers.accounts.Load<RealityChecks>(call.account.id);
  checks.list.push_back(
      {.wrtime = DateTime::UtcNow().ToString(), .hour = request.playHour, .click = request.clickKind});
  call.servers.accounts.Store(call.account.id, checks);
  return {};
}

RealityCheckInfoResponse ListRealityChecks(Call& call, const RealityCheckInfoRequest&) {
  RealityCheckInfoResponse reply;
  reply.list = call.servers.accounts.Load<RealityChecks>(call.account.id).list;
  return reply;
}

}  // namespace

PRACTICE_ROUTES(GetNotices, GetPatchNotes, GetNotice, GetPatchNote, GetTournamentsByTime, CheckRakeback, CountMail,
                ListInquiries, NoteRealityCheck, ListRealityChecks);

}  // namespace quellin::practice
