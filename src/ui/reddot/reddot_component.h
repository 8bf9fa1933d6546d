#pragma once

#include <vector>

#include "ui/reddot/reddot_manager.h"

namespace quellin {

class Text;

// A red dot: for all that is new in some categories, or as a leaf for one item. Its template is "ui/reddot".
class ReddotComponent final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetReddotCategory(std::vector<ReddotCategory> p_categoryList, bool isStart = true);
  // A leaf ignores it.
  void SetObserveReddotCounting(bool isEnroll);

  // Shows the item as it is now, and with `autoDetected` as it changes.
  void SetReddotData(Ref<ReddotData> data, bool autoDetected);
  // Does nothing for an unknown item.
  void SetReddotData(ReddotCategory category, int64_t itemID, bool autoDetected);
  // Hides the dot, and stops following the item.
  void Deactive();

  void TryShowRootReddot(int newCount);
  void TryShowLeafReddot(ReddotType type);
  // A leaf's listener: shows the new state while an item is bound.
  void CheckReddot(ReddotType type);

 private:
  void OnCreate() override;

  bool isLeaf = false;
  bool isAutoStart = true;
  bool isShowCount = false;
  std::vector<ReddotCategory> categoryList;
  Ref<SceneObject> go_New;
  Ref<Text> txt_NewCount;

  Ref<ReddotData> myReddotData;
  bool isObserve = false;
};

}  // namespace quellin
