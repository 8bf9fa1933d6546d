// What the lobby asks for at each arrival home.
#include "net/http/routes/community.h"
#include "net/http/routes/limit.h"
#include "net/http/routes/mail.h"
#include "net/http/routes/player.h"
#include "net/http/routes/tournament.h"
#include "practice/frame/routes.h"

namespace quellin::practice {
namespace {

const DateTime kOpening = DateTime::FromUnixSeconds(1'798'761'600);  // the practice tables' first day

CommunityNoticeInfoResponse GetNotices(Call&, const CommunityNoticeInfoRequest& request) {
  CommunityNoticeInfoResponse reply;
  if (request.c <= 0) return reply;
  ApplyLangNoticeInfo notice;
  notice.seq = 1;
  notice.title = "The practice tables are open: every chip here is play money.";
  notice.createTime = notice.updateTime = kOpening;
  reply.list.push_back(notice);
  return reply;
}

CommunityPatchNoteInfoResponse GetPatchNotes(Call&, const CommunityPatchNoteInfoRequest& request) {
  CommunityPatchNoteInfoResponse reply;
  if (request.c <= 0) return reply;
  reply.list.push_back({.seq = 1,
                        .title = "New: the home lobby, with its ways into every game.",
                        .createTime = kOpening,
                        .updateTime = kOpening});
  return reply;
}

// No tournament is scheduled on the practice servers.
TournamentGetListByTimeResponse GetTournamentsByTime(Call&, const TournamentGetListByTime&) { return {}; }

// Nothing is waiting: rakeback comes from cash tables, which credit it as they go.
PlayerCheckReceiveBuyinRakebackResponse CheckRakeback(Call&, const PlayerCheckReceiveBuyinRakeback&) { return {}; }

// The practice servers send no mail and take no inquiries, so there is never anything unread.
MessageCountResponse CountMail(Call&, const MessageCount&) { return {}; }
InquiryResponse ListInquiries(Call&, const CommunityInquiryInfoRequest&) { return {}; }

RealityCheckClickResponse NoteRealityCheck(Call&, const RealityCheckClickRequest&) { return {}; }

}  // namespace

PRACTICE_ROUTES(GetNotices, GetPatchNotes, GetTournamentsByTime, CheckRakeback, CountMail, ListInquiries,
                NoteRealityCheck);

}  // namespace quellin::practice
