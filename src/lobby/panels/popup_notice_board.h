#pragma once

#include <vector>

#include "ui/popups/popup_base.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class NoticeBoard;
class Text;
class Toggle;
struct ApplyLangCommunityInfo;

// The notice board screen: notices and patch notes in two tabs, and perhaps one entry opened at once. Parameters are
// none, or the tab (0 notices, 1 patch notes) and an entry or its bare number.
class PopupNoticeBoardList final : public GameUISequence {
 public:
  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence>) override {}
  void Close() override;

  void OnClick_Tab(int index);
  void MoveSelectedNotice(int kind, const ApplyLangCommunityInfo& info);
  void MoveSelectedNotice(int kind, int infoSeq);

 private:
  std::vector<Ref<NoticeBoard>> m_windows;  // the index is the board's kind
  // The boards' tabs, each lit while its board shows: also when a caller opens a board, not only a click.
  std::vector<Ref<Toggle>> m_tabSelected;
  Ref<SceneObject> noticeItemParent, patchnoteItemParent;
};

// The notices on their own, as a popup over whatever is open.
class PopupNoticeBoard final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;

 private:
  Ref<NoticeBoard> m_board;
};

// One notice's date, title and text, for a caller that fills it; closing it returns to the notice board.
class PopupNoticeBoardDetail final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void SetBoard(const std::string& date, const std::string& title, const std::string& content);
  void ActionClose() override;

 private:
  Ref<Text> date, title, content;
};

}  // namespace quellin
