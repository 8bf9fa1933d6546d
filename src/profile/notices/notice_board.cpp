/*
 * Shows a list of notices or patch notes and, on a click, the full text of one entry. A board asks
 * for its list when opened, and the answer reaches it through listeners set up at start, which
 * fill the rows once. Clicking a row activates the detail panel, marks the entry read and shows
 * its text, from the panel's kept answers if it can and from the server if not. A title's colour
 * follows a player prefs key, looked up as its row is filled.
 */
#include "profile/notices/notice_board.h"

#include "app/game_master.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "core/time/switching_date_time_manager.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "net/http/web_executer.h"
#include "ui/reddot/reddot_component.h"

namespace quellin {

REGISTER_COMPONENT(NoticeBoardItem);
REGISTER_COMPONENT(NoticeBoardDetail);
REGISTER_COMPONENT(NoticeBoard);

namespace {

constexpr std::string_view kDateFormat = "yyyy.M.dd";

ReddotCategory CategoryOf(NoticeBoardDetail::BoardKind kind) {
  return kind == NoticeBoardDetail::BoardKind::Notice ? ReddotCategory::Notice : ReddotCategory::Patch;
}

}  // namespace

void NoticeBoardItem::Describe(Fields& fields) { REQUIRED_FIELDS(date, title, m_titleColors, reddotComp); }

void NoticeBoardItem::OnCreate() {
  const std::vector<Ref<SceneObject>> children = Object()->Children();
  // Stays empty for an item without children, so Fill tests it before adding a click handler.
  if (!children.empty()) button = children.front()->GetComponent<Button>();
}

void NoticeBoardItem::SetUI(ReddotCategory category, const ApplyLangCommunityInfo& info) {
  date->SetText(SwitchingDateTimeManager::Instance()->ConvertTimeToString(info.createTime.Date(), kDateFormat));
  title->SetText(info.title);
  const bool read = PlayerPrefs::HasKey(ReddotManager::ReadKey(category, info.seq));
  // READ is 1, so at least two colours are needed; with fewer the title keeps the colour it has.
  if (m_titleColors.size() > READ) title->SetColor(m_titleColors[read ? READ : NOT_YET]);
  reddotComp->Deactive();
  reddotComp->SetReddotData(category, info.seq, true);
}

void NoticeBoardDetail::Describe(Fields& fields) {
  REQUIRED_FIELDS(date, title, content);
  fields.Action("HideDetailPanel", &NoticeBoardDetail::HideDetailPanel);
}

int64_t NoticeBoardDetail::CacheKey(int seq, BoardKind kind) {
  return kind == BoardKind::Notice ? CommunityNoticeInfoDetailRequest{.seq = seq, .lang = 0}.Key()
                                   : CommunityPatchNoteInfoDetailRequest{.seq = seq, .lang = 0}.Key();
}

void NoticeBoardDetail::SetProperty(int seq, DateTime updateTime, BoardKind kind) {
  const auto kept = responseDic.find(CacheKey(seq, kind));
  // A text kept with update time T is shown again while the list still says T. With another time
  // it is asked for anew, and Keep overwrites the old one.
  if (kept != responseDic.end() && kept->second.updateTime == updateTime) return SetUI(kept->second);
  Ask(seq, kind);
}

void NoticeBoardDetail::DirectSetProperty(int seq, BoardKind kind) {
  const auto kept = responseDic.find(CacheKey(seq, kind));
  if (kept != responseDic.end()) return SetUI(kept->second);
  Ask(seq, kind);
}

void NoticeBoardDetail::Ask(int seq, BoardKind kind) {
  const Ref<WebExecuter> web = GameMaster::Instance()->webExecuter;
  const int64_t key = CacheKey(seq, kind);
  const RequestOptions options{.wating = true};
  if (kind == BoardKind::Notice) {
    web->Request(CommunityNoticeInfoDetailRequest{.seq = seq, .lang = 0},
                 {this, [this, key](const CommunityNoticeInfoDetailResponse& res) { Keep(key, res); }}, options);
  } else {
    web->Request(CommunityPatchNoteInfoDetailRequest{.seq = seq, .lang = 0},
                 {this, [this, key](const CommunityPatchNoteInfoDetailResponse& res) { Keep(key, res); }}, options);
  }
}

void NoticeBoardDetail::Keep(int64_t key, const CommunityInfoDetailResponseBase& res) {
  if (!res.IsDone()) return;
  // Stored before SetUI, which returns early on a hidden panel: an answer that comes after closing
  // can still serve the next opening.
  responseDic[key] = res;
  SetUI(res);
}

void NoticeBoardDetail::SetUI(const CommunityInfoDetailResponseBase& res) {
  if (!IsActiveInHierarchy()) return;
  date->SetText(Format(kDateFormat, res.createTime.Date(), Culture::Named("en-US")));
  title->SetText(res.title);
  content->SetText(res.content);
  const float height = content->PreferredHeight();
  // The parent is laid out again only when the text height changes, say from 300 to 420. The field
  // starts at -1, so a first text of any real height counts as a change.
  if (height != prevContentPeferredHeight) {
    if (const Ref<SceneObject> parent = content->Object()->Parent()) Layout::RebuildNow(parent);
    prevContentPeferredHeight = height;
  }
}

void NoticeBoardDetail::Clear() {
  title->SetText("");
  content->SetText("");
}

void NoticeBoardDetail::HideDetailPanel() {
  Clear();
  SetActive(false);
}

void NoticeBoard::Describe(Fields& fields) {
  REQUIRED_FIELDS(kind, items, detailPanel);
  OPTIONAL_FIELDS(scrollbar, m_emptyState);
}

void NoticeBoard::OnStart() {
  const Ref<WebExecuter> web = GameMaster::Instance()->webExecuter;
  m_noticeListener = web->AddNetworkResponse<CommunityNoticeInfoResponse>({this, &NoticeBoard::OnNotices});
  m_patchListener = web->AddNetworkResponse<CommunityPatchNoteInfoResponse>({this, &NoticeBoard::OnPatchNotes});
}

void NoticeBoard::OnDestroy() {
  // Empty while the program quits, and then there is no executer to take the listeners from.
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  const Ref<WebExecuter> web = master->webExecuter;
  web->RemoveNetworkResponse(m_noticeListener);
  web->RemoveNetworkResponse(m_patchListener);
}

ReddotCategory NoticeBoard::Category() const { return CategoryOf(kind); }

void NoticeBoard::Init() {
  if (!scrollbar) return;
  // Stands before the early return, so a board that is already filled gets its scroll position
  // reset at each opening too.
  scrollbar->SetVerticalPosition(1);
  if (m_isInitialized) return;

  for (size_t i = 0; i < items.size() && i < COUNT; ++i) items[i]->SetActive(false);
  GameUtil::SafeActive(m_emptyState, false);
  // Made at the first opening, and asked again at each opening until the list comes.
  if (std::holds_alternative<std::monostate>(communityInfoReq)) {
    if (kind == BoardKind::Notice) {
      communityInfoReq = CommunityNoticeInfoRequest{.c = COUNT, .lang = 0};
    } else {
      communityInfoReq = CommunityPatchNoteInfoRequest{.c = COUNT, .lang = 0};
    }
  }
  // The answer comes to the listeners, which also hear the lists that others ask for.
  const Ref<WebExecuter> web = GameMaster::Instance()->webExecuter;
  if (const auto* request = std::get_if<CommunityNoticeInfoRequest>(&communityInfoReq)) {
    web->Request(*request, {this, [](const CommunityNoticeInfoResponse&) {}});
  } else if (const auto* request = std::get_if<CommunityPatchNoteInfoRequest>(&communityInfoReq)) {
    web->Request(*request, {this, [](const CommunityPatchNoteInfoResponse&) {}});
  }
}

void NoticeBoard::OnNotices(const CommunityNoticeInfoResponse& response) {
  // Each board listens for both kinds, so the list of the other kind is dropped here. A failed
  // answer leaves the board unfilled, and the next Init asks again.
  if (kind != BoardKind::Notice || !response.IsDone()) return;
  Fill({response.list.begin(), response.list.end()});
}

void NoticeBoard::OnPatchNotes(const CommunityPatchNoteInfoResponse& response) {
  if (kind != BoardKind::Patchnote || !response.IsDone()) return;
  Fill(response.list);
}

void NoticeBoard::Fill(const std::vector<ApplyLangCommunityInfo>& list) {
  // A list can be heard more than once. Filling again would add another click handler to each row,
  // so later lists are ignored.
  if (m_isInitialized) return;
  GameUtil::SafeActive(m_emptyState, list.empty());
  // The board stays uninitialised after an empty list, so the next Init asks again.
  if (list.empty()) return;
  // The shorter side sets the end: 3 entries on 10 rows show rows 0 to 2, and 12 entries show the
  // first 10.
  for (size_t i = 0; i < list.size() && i < items.size(); ++i) {
    const Ref<NoticeBoardItem> item = items[i];
    item->SetActive(true);
    item->SetUI(Category(), list[i]);
    // The handler holds its own copy of the entry, because it runs long after the list passed in
    // here is gone.
    if (item->button) item->button->Clicked.Add(this, [this, entry = list[i]] { ShowDetailPanel(entry); });
  }
  m_isInitialized = true;
}

void NoticeBoard::MarkRead(int seq) { ReddotManager::Instance()->MarkRead(Category(), seq); }

void NoticeBoard::ShowDetailPanel(const ApplyLangCommunityInfo& info) {
  // Comes first because enabling the panel clears its texts and SetUI does nothing on an inactive
  // panel; a kept text shown earlier would be lost.
  detailPanel->SetActive(true);
  MarkRead(info.seq);
  detailPanel->SetProperty(info.seq, info.updateTime, kind);
}

void NoticeBoard::ShowDetailPanel(int infoSeq) {
  detailPanel->SetActive(true);
  MarkRead(infoSeq);
  detailPanel->DirectSetProperty(infoSeq, kind);
}

}  // namespace quellin
