/*
 * Drives a badge in one of two ways. A root badge enrolls one listener with each of its categories
 * and shows the dot while their total is above zero. A leaf badge is bound to one item and shows
 * the dot while that item is new. Each rebinding first drops the old listener, so the old list or
 * item must still be in place at that moment.
 */
#include "ui/reddot/reddot_component.h"

#include "core/scene/game_util.h"
#include "engine/text/text.h"

namespace quellin {

REGISTER_COMPONENT(ReddotComponent);

void ReddotComponent::Describe(Fields& fields) {
  REQUIRED_FIELDS(go_New);
  OPTIONAL_FIELDS(isLeaf, isAutoStart, isShowCount, categoryList, txt_NewCount);
}

// A list may bind a badge before that is first shown.
void ReddotComponent::OnCreate() {
  // Hiding the dot here would undo what an earlier binding has already shown.
  if (myReddotData || isObserve) return;
  go_New->SetActive(false);
  if (isAutoStart) SetObserveReddotCounting(true);
}

void ReddotComponent::SetReddotCategory(std::vector<ReddotCategory> p_categoryList, bool isStart) {
  // Read first, as the next call resets `isObserve`.
  const bool follow = isStart || isObserve;
  SetObserveReddotCounting(false);
  categoryList = std::move(p_categoryList);
  SetObserveReddotCounting(follow);
}

void ReddotComponent::SetObserveReddotCounting(bool isEnroll) {
  // Enrolling twice would add the listener twice; leaving is let through at any time.
  if (isLeaf || (isEnroll && isObserve)) return;
  go_New->SetActive(false);
  isObserve = isEnroll;
  for (const ReddotCategory category : categoryList) {
    ReddotManager::Instance()->ObserveCountChange(category, {this, &ReddotComponent::TryShowRootReddot}, isEnroll);
  }
}

void ReddotComponent::TryShowRootReddot(int newCount) {
  // `newCount` is the count of the one category that changed, so several are summed afresh: 2 and
  // 3 show 5.
  if (categoryList.size() > 1) {
    newCount = 0;
    for (const ReddotCategory each : categoryList) newCount += ReddotManager::Instance()->GetReddotNewCount(each);
  }
  go_New->SetActive(newCount > 0);
  if (!txt_NewCount) return;
  txt_NewCount->SetActive(isShowCount);
  txt_NewCount->SetText(std::to_string(newCount));
}

void ReddotComponent::SetReddotData(ReddotCategory category, int64_t itemID, bool autoDetected) {
  if (const auto data = ReddotManager::Instance()->GetReddotData(category, itemID)) SetReddotData(data, autoDetected);
}

void ReddotComponent::SetReddotData(Ref<ReddotData> data, bool autoDetected) {
  Deactive();
  myReddotData = data;
  if (!data) return;
  TryShowLeafReddot(data->Type.Value());
  if (autoDetected) data->Type.AddReact({this, &ReddotComponent::CheckReddot});
}

void ReddotComponent::TryShowLeafReddot(ReddotType type) {
  go_New->SetActive(type == ReddotType::New);
  GameUtil::SafeActive(txt_NewCount, false);
}

void ReddotComponent::CheckReddot(ReddotType type) {
  if (myReddotData) TryShowLeafReddot(type);
}

void ReddotComponent::Deactive() {
  go_New->SetActive(false);
  if (myReddotData) myReddotData->Type.RemoveReact({this, &ReddotComponent::CheckReddot});
}

}  // namespace quellin
