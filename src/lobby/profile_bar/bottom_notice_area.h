#pragma once

#include <string>
#include <vector>

#include "core/cache_object.h"

namespace quellin {

class Button;
class LoadImageFromWeb;
class Text;
struct ApplyLangCommunityInfo;
struct ApplyLangNoticeInfo;
struct CommunityNoticeInfoResponse;
struct CommunityPatchNoteInfoResponse;

// One line of the ticker.
class BottomNoticeBox final : public CacheObject {
 public:
  void Describe(Fields& fields) override;
  void Set(Callback<> action, const std::string& text);

 private:
  Ref<Text> m_noticeText;
  Ref<Button> m_noticeLinkButton;
};

// Home's ticker: a greeting, then the newest notice and the newest patch note in turn, and a notice's picture.
class BottomNoticeArea final : public Component {
 public:
  void Describe(Fields& fields) override;
  // Starts over, and asks the server again.
  void Init();
  // The notice board on that tab (0 notices, 1 patch notes), at that entry.
  void OnClickNoticeBox(int index, const ApplyLangCommunityInfo& info);

 private:
  void OnDisable() override { m_slideCrt.Stop(); }

  void ShowNotices(const CommunityNoticeInfoResponse& response);
  void ShowPatchNotes(const CommunityPatchNoteInfoResponse& response);
  void AddBox(Callback<> action, const std::string& text);
  Task<> LoadImageToBanner(ApplyLangNoticeInfo info);
  Routine CoSlideNotice();
  void Slide(size_t from, size_t to);
  float BoxHeight() const;

  Ref<BottomNoticeBox> m_noticeBox;  // the model of the others
  Ref<SceneObject> m_noticeParent;
  Ref<Button> m_noticeBanner;
  Ref<LoadImageFromWeb> m_noticeImage;
  std::vector<Ref<BottomNoticeBox>> m_noticeBoxList;
  Routine m_slideCrt;
  int m_round = 0;  // counts `Init`, so that late replies to an earlier one are dropped
};

}  // namespace quellin
