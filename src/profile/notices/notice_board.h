#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "core/cache_object.h"
#include "data/ui_kinds.h"
#include "engine/base/date_time.h"
#include "net/http/routes/community.h"

namespace quellin {

class Button;
class ReddotComponent;
class ScrollView;
class Text;

// One line of a board: the date, the title in the read or unread colour, and the dot of an unread entry.
class NoticeBoardItem final : public CacheObject {
 public:
  enum READ_NOTICE { NOT_YET, READ };

  void Describe(Fields& fields) override;
  void SetUI(ReddotCategory category, const ApplyLangCommunityInfo& info);

  Ref<Button> button;

 private:
  void OnCreate() override;

  Ref<Text> date, title;
  std::vector<Color> m_titleColors;  // unread, read
  Ref<ReddotComponent> reddotComp;
};

// The full text of one entry. What the server said of an entry is kept for as long as the panel lives.
class NoticeBoardDetail final : public CacheObject {
 public:
  NAMED_ENUM(BoardKind, Notice, Patchnote);

  void Describe(Fields& fields) override;
  // Shows the kept text while its entry is unchanged since, else asks for it.
  void SetProperty(int seq, DateTime updateTime, BoardKind kind);
  // Shows any kept text, however old, else asks for it.
  void DirectSetProperty(int seq, BoardKind kind);
  void SetUI(const CommunityInfoDetailResponseBase& res);
  void HideDetailPanel();

  // The key of an entry's text: a notice and the patch note of the same number never share one.
  static int64_t CacheKey(int seq, BoardKind kind);

 private:
  void OnEnable() override { Clear(); }
  void Clear();
  void Ask(int seq, BoardKind kind);
  void Keep(int64_t key, const CommunityInfoDetailResponseBase& res);

  Ref<Text> date, title, content;
  std::map<int64_t, CommunityInfoDetailResponseBase> responseDic;
  float prevContentPeferredHeight = -1;
};

// The latest notices or patch notes, and the detail of one. It fills its rows once, at its first opening.
class NoticeBoard final : public Component {
 public:
  using BoardKind = NoticeBoardDetail::BoardKind;
  static constexpr int COUNT = 10;

  void Describe(Fields& fields) override;
  void Init();
  void ShowDetailPanel(const ApplyLangCommunityInfo& info);
  void ShowDetailPanel(int infoSeq);

  BoardKind Kind() const { return kind; }
  bool IsInitialized() const { return m_isInitialized; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnNotices(const CommunityNoticeInfoResponse& response);
  void OnPatchNotes(const CommunityPatchNoteInfoResponse& response);
  void Fill(const std::vector<ApplyLangCommunityInfo>& list);
  ReddotCategory Category() const;
  void MarkRead(int seq);

  BoardKind kind = BoardKind::Notice;
  std::vector<Ref<NoticeBoardItem>> items;
  Ref<ScrollView> scrollbar;
  Ref<NoticeBoardDetail> detailPanel;
  Ref<SceneObject> m_emptyState;  // for a list that came back empty
  bool m_isInitialized = false;
  std::variant<std::monostate, CommunityNoticeInfoRequest, CommunityPatchNoteInfoRequest> communityInfoReq;
  Callback<void(const CommunityNoticeInfoResponse&)> m_noticeListener;
  Callback<void(const CommunityPatchNoteInfoResponse&)> m_patchListener;
};

}  // namespace quellin
