/*
 * Shows the notice boards in three forms: a full screen with tabs, a popup with one board, and a
 * popup with a single entry. In the tabbed screen StartGameSequence reads its parameters, and the
 * routes to an entry go through OnClick_Tab, which shows and initialises the board before
 * ShowDetailPanel is called on it. The screen hides the side panel's top right part when it starts
 * and brings it back in Close.
 */
#include "lobby/panels/popup_notice_board.h"

#include "engine/text/text.h"
#include "engine/widgets/toggle.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/community.h"
#include "profile/notices/notice_board.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

REGISTER_COMPONENT(PopupNoticeBoardList);
REGISTER_COMPONENT(PopupNoticeBoard);
REGISTER_COMPONENT(PopupNoticeBoardDetail);

void PopupNoticeBoardList::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_windows, m_tabSelected);
  OPTIONAL_FIELDS(noticeItemParent, patchnoteItemParent);
  fields.Action("OnClick_Tab", &PopupNoticeBoardList::OnClick_Tab);
}

// With {1, 57} the tab is 1 and the second parameter matches neither info type, so it is read as a
// number and entry 57 opens on board 1. With {1} alone the board opens without an entry.
void PopupNoticeBoardList::StartGameSequence(const Parameters& parameters) {
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->HideRightTop();
  FadeInStartGameSequence();
  if (IsNulllParamters(parameters)) return OnClick_Tab(0);

  const int kind = ParameterAt<int>(parameters).value_or(0);
  if (const auto info = ParameterAt<ApplyLangCommunityInfo>(parameters, 1)) return MoveSelectedNotice(kind, *info);
  if (const auto info = ParameterAt<ApplyLangNoticeInfo>(parameters, 1)) return MoveSelectedNotice(kind, *info);
  if (const auto seq = ParameterAt<int>(parameters, 1)) return MoveSelectedNotice(kind, *seq);
  OnClick_Tab(kind);
}

// Init runs on the chosen board at each call, even if it was already showing. There may be fewer
// toggles than boards, hence the size check.
void PopupNoticeBoardList::OnClick_Tab(int index) {
  for (size_t i = 0; i < m_windows.size(); ++i) {
    const bool chosen = static_cast<int>(i) == index;
    m_windows[i]->SetActive(chosen);
    if (chosen) m_windows[i]->Init();
    if (i < m_tabSelected.size()) m_tabSelected[i]->SetOnSilently(chosen);
  }
}

void PopupNoticeBoardList::MoveSelectedNotice(int kind, const ApplyLangCommunityInfo& info) {
  if (kind < 0 || kind >= std::ssize(m_windows)) return;
  OnClick_Tab(kind);
  m_windows[kind]->ShowDetailPanel(info);
}

void PopupNoticeBoardList::MoveSelectedNotice(int kind, int infoSeq) {
  if (kind < 0 || kind >= std::ssize(m_windows)) return;
  OnClick_Tab(kind);
  m_windows[kind]->ShowDetailPanel(infoSeq);
}

void PopupNoticeBoardList::Close() {
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->ShowRightTop();
  GameUISequence::Close();
}

void PopupNoticeBoard::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_board);
}

void PopupNoticeBoard::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  m_board->Init();
}

void PopupNoticeBoardDetail::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(date, title, content);
}

void PopupNoticeBoardDetail::SetBoard(const std::string& date, const std::string& title, const std::string& content) {
  // The parameters hide the members of the same name, so this-> is needed to reach the texts.
  this->date->SetText(date);
  this->title->SetText(title);
  this->content->SetText(content);
}

void PopupNoticeBoardDetail::ActionClose() {
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::NoticeBoard);
  PopupBase::ActionClose();
}

}  // namespace quellin
