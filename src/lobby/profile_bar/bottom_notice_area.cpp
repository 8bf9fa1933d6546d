/*
 * Fills and rotates the ticker. Init leaves just the greeting and sends two requests; their
 * replies append boxes to m_noticeBoxList in the order they arrive, and the patch note reply also
 * starts CoSlideNotice. A notice with a picture fills the banner on the side, through its own
 * task.
 */
#include "lobby/profile_bar/bottom_notice_area.h"

#include "app/game_master.h"
#include "core/config.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/lobby_screens.h"
#include "net/http/routes/community.h"
#include "net/http/web_executer.h"
#include "ui/effects/web_image.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

REGISTER_COMPONENT(BottomNoticeBox);
REGISTER_COMPONENT(BottomNoticeArea);

void BottomNoticeBox::Describe(Fields& fields) { REQUIRED_FIELDS(m_noticeText, m_noticeLinkButton); }

void BottomNoticeBox::Set(Callback<> action, const std::string& text) {
  SetActive(true);
  // Adds to the button's actions and replaces none, so Set is meant for a fresh box. The greeting
  // passes no action and gets no click.
  if (action) m_noticeLinkButton->Clicked.Add(action);
  m_noticeText->SetText(text);
}

void BottomNoticeArea::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_noticeBox, m_noticeParent);
  OPTIONAL_FIELDS(m_noticeBanner, m_noticeImage);
}

// The model's height stands for that of every box, both in stacking and in sliding.
float BottomNoticeArea::BoxHeight() const { return m_noticeBox->Rectangle()->Size().y; }

void BottomNoticeArea::Init() {
  ++m_round;
  m_noticeBoxList.clear();
  // Destroys whatever is under the parent, listed or not, so the model itself must not be kept
  // there.
  for (const Ref<SceneObject>& child : m_noticeParent->Children()) child->Destroy();
  AddBox({}, Lang::GET_UI("MAINMENU_BOTTOM_AREA_NOTICE"));
  GameUtil::SafeActive(m_noticeBanner, false);
  // The slide that an earlier `Init` started would rotate boxes that are gone.
  m_slideCrt.Stop();

  const Ref<WebExecuter> web = GameMaster::Instance()->webExecuter;
  // Each reply carries the round it was asked in: after a second Init m_round is 2, and a reply
  // carrying 1 is ignored.
  const int round = m_round;
  web->Request(CommunityNoticeInfoRequest{.c = 10, .lang = 0},
               {this, [this, round](const CommunityNoticeInfoResponse& response) {
                  if (round == m_round) ShowNotices(response);
                }});
  web->Request(CommunityPatchNoteInfoRequest{.c = 10, .lang = 0},
               {this, [this, round](const CommunityPatchNoteInfoResponse& response) {
                  if (round == m_round) ShowPatchNotes(response);
                }});
}

void BottomNoticeArea::AddBox(Callback<> action, const std::string& text) {
  const Ref<BottomNoticeBox> box = Instantiate(m_noticeBox, m_noticeParent);
  box->Set(std::move(action), text);
  // The size is read before the box is added, so it is the new box's index: at height 40 the third
  // box goes to -80.
  box->Rectangle()->SetAnchoredPosition({0, -static_cast<float>(m_noticeBoxList.size()) * BoxHeight()});
  m_noticeBoxList.push_back(box);
}

void BottomNoticeArea::ShowNotices(const CommunityNoticeInfoResponse& response) {
  if (!response.IsDone()) {
    PopupManager::Instance()->ShowPopupError("Community/NoticeInfo", response.error);
    return;
  }
  if (response.list.empty()) return;
  // Copied, because the click can come long after the response is gone.
  const ApplyLangNoticeInfo newest = response.list.front();
  AddBox({this, [this, newest] { OnClickNoticeBox(0, newest); }}, newest.title);
  // The picture is taken from the first notice that has one, which may be a different notice from
  // the one in the ticker.
  for (const ApplyLangNoticeInfo& notice : response.list) {
    if (notice.imageName.empty()) continue;
    Start(LoadImageToBanner(notice));
    break;
  }
}

void BottomNoticeArea::ShowPatchNotes(const CommunityPatchNoteInfoResponse& response) {
  if (!response.IsDone()) {
    PopupManager::Instance()->ShowPopupError("Community/PatchNoteInfo", response.error);
  } else if (!response.list.empty()) {
    const ApplyLangCommunityInfo newest = response.list.front();
    AddBox({this, [this, newest] { OnClickNoticeBox(1, newest); }}, newest.title);
  }
  // Reached after an error or an empty list too, so a notice box that is already there still gets
  // its slide.
  if (!Config::BRINDLE_BUILD() && IsActiveInHierarchy()) Restart(m_slideCrt, CoSlideNotice());
}

void BottomNoticeArea::OnClickNoticeBox(int index, const ApplyLangCommunityInfo& info) {
  PushLobbyScreen(GAME_UI_MODE::NoticePanel, {index, info});
}

// Takes the notice by value, since the task goes on after the response it came from is gone.
Task<> BottomNoticeArea::LoadImageToBanner(ApplyLangNoticeInfo info) {
  if (!m_noticeBanner || !m_noticeImage) co_return;
  // The button is reused by each Init; with the old actions left in, one click would open several
  // notices.
  m_noticeBanner->Clicked.actions.clear();
  m_noticeBanner->Clicked.Clear();
  const ApplyLangCommunityInfo entry = info;
  m_noticeBanner->Clicked.Add(this, [this, entry] { OnClickNoticeBox(0, entry); });
  const bool loaded = co_await m_noticeImage->ActiveImage(info.imageName + std::to_string(info.seq));
  // The banner stays hidden until its picture is there, and this component may have gone during
  // the wait.
  if (loaded && IsAlive()) m_noticeBanner->SetActive(true);
}

// The greeting shows once; then the others take turns, one every 5 s.
Routine BottomNoticeArea::CoSlideNotice() {
  // An earlier run may have been stopped halfway, so the boxes are first put back in their stack.
  const float h = BoxHeight();
  for (size_t i = 0; i < m_noticeBoxList.size(); ++i) {
    m_noticeBoxList[i]->Rectangle()->SetAnchoredPosition({0, -static_cast<float>(i) * h});
  }
  if (m_noticeBoxList.size() <= 1) co_return;
  co_await Delay(5s);
  Slide(0, 1);
  if (m_noticeBoxList.size() <= 2) co_return;
  size_t i = 1;
  while (true) {
    co_await Delay(5s);
    // Wraps to 1 and not to 0, which leaves the greeting out: three boxes go 1, 2, 1, 2. The size
    // is read at each turn, so a box added meanwhile joins in.
    const size_t next = i + 1 < m_noticeBoxList.size() ? i + 1 : 1;
    Slide(i, next);
    i = next;
  }
}

void BottomNoticeArea::Slide(size_t from, size_t to) {
  const float h = BoxHeight();
  SlideYTo(m_noticeBoxList[from], h, 0.5s);
  // After its last turn this box stands above the view, so it is moved below before it rises.
  m_noticeBoxList[to]->Rectangle()->SetAnchoredPosition({0, -h});
  SlideYTo(m_noticeBoxList[to], 0, 0.5s);
}

}  // namespace quellin
