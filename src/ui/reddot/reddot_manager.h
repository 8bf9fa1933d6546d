#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/reactive_property.h"
#include "core/singleton.h"
#include "data/ui_kinds.h"
#include "engine/base/date_time.h"

namespace quellin {

struct ApplyLangCommunityInfo;
struct ApplyLangNoticeInfo;
struct FriendInfo;
struct GetNewSlotInfoResponse;
struct InquiryInfo;

NAMED_ENUM(ReddotType, None, New);

// In place of a count: raise or lower it by one.
inline constexpr int kReddotStep = -1;

// One thing that is new or read. A category that tracks a single thing uses the item 0.
struct ReddotData : Tracked {
  int64_t ItemID = 0;
  ReddotCategory Category = ReddotCategory::None;
  ReactiveProperty<ReddotType> Type;

  bool IsNew() const { return Type.Value() == ReddotType::New; }
};

// The items of one category, and the number that its badges show.
class ReddotCollectionData {
 public:
  explicit ReddotCollectionData(ReddotCategory category) : Category(category) {}

  // Both make the item if need be. Any `count` but `kReddotStep` becomes the category's count.
  void New(int64_t itemID, int count);
  void Read(int64_t itemID, int count);

  Ref<ReddotData> Get(int64_t itemID);
  bool ExistData(int64_t itemID) { return static_cast<bool>(Get(itemID)); }
  void Remove(Ref<ReddotData> data);
  void AllRemove();

  int GetNewCount() const { return newCount.Value(); }
  void AddObserveCount(const ReactiveProperty<int>::Listener& listener) { newCount.AddReact(listener); }
  void RemoveObserveCount(const ReactiveProperty<int>::Listener& listener) { newCount.RemoveReact(listener); }

 private:
  ReddotData& GetOrAdd(int64_t itemID);
  bool IsCounted(const ReddotData& item) const;

  ReddotCategory Category;
  std::list<ReddotData> reddotList;
  ReactiveProperty<int> newCount;
};

// Knows what is new to the player. Of notices, patch notes and inquiries it remembers what was read across runs.
class ReddotManager final : public Singleton<ReddotManager> {
 public:
  static constexpr int NOTICE_MAX_COUNT = 10;
  // Begins every settings key of red dots.
  static constexpr std::string_view REDDOT = "REDDOT_";

  // The settings keys of an item's read mark, and of the list or banner last seen.
  static std::string ReadKey(ReddotCategory category, int64_t itemID);
  static std::string RecordKey(ReddotCategory category);

  void New(ReddotCategory category, int64_t itemID = 0, int count = kReddotStep);
  void Read(ReddotCategory category, int64_t itemID = 0, int count = kReddotStep);
  // The player opened a notice, patch note or inquiry: reads it for good.
  void MarkRead(ReddotCategory category, int64_t itemID);
  void RemoveData(Ref<ReddotData> data);
  void AllRemoveCollectionReddotData(ReddotCategory category) { GetReddotList(category).AllRemove(); }
  // Drops every item, count and listener. The stored marks stay.
  void ClearReddot() { reddotDict.clear(); }

  // A listener that is added is called at once.
  void ObserveCountChange(ReddotCategory category, const ReactiveProperty<int>::Listener& countChangeAction,
                          bool isEnroll);
  int GetReddotNewCount(ReddotCategory category) { return GetReddotList(category).GetNewCount(); }
  Ref<ReddotData> GetReddotData(ReddotCategory category, int64_t itemID) { return GetReddotList(category).Get(itemID); }
  ReddotCollectionData& GetReddotList(ReddotCategory category);

  // The refresh at the start of the lobby, and its sources. They need `UiEvents` connected.
  Task<> RequestReddotData();
  void RequestNoticeAndPatch();
  void RequestFriend();
  void RequestMail();
  void RequestInquiry();
  void RequestInviteHoldemRoom();
  // Not part of the refresh.
  void RequestRewardAd();
  void RequestNewSlotBanner();
  void RequestSlotReward();

  // From what the server says to red dots.
  void ConvertDataPush(int64_t itemId, ReddotCategory category, ReddotType type, int count = kReddotStep);
  void ConvertReddotEvents(int id, bool reward);
  // At a device's first refresh only the first entry is new.
  void ConvertNoticeData(bool isDone, ReddotCategory category, const std::vector<ApplyLangNoticeInfo>& list,
                         bool isFirst);
  void ConvertPatchData(bool isDone, ReddotCategory category, const std::vector<ApplyLangCommunityInfo>& list,
                        bool isFirst);
  void ConvertSupportInquiryData(bool isDone, ReddotCategory category, const std::vector<InquiryInfo>& list);
  // A reply without a list counts as a request.
  void ConvertFriendRequest(const std::optional<std::vector<FriendInfo>>& friendInfos);
  void ConvertMailRequest(int count);
  void ConvertInviteHoldemRoom(int count);
  void ConvertRewardAD(bool isSuccess, DateTime rewardTime, ReddotCategory category = ReddotCategory::FreeAdReward);
  void ConvertNewSlotBanner(const std::string& slotUrl, ReddotCategory category = ReddotCategory::SlotBanner);
  void ConvertSlotReward(const GetNewSlotInfoResponse& res, ReddotCategory category = ReddotCategory::SlotEventReward);

 private:
  void CheckFirstReddotActiveTime();
  // Forgets the read marks of the items in the record that the server no longer lists.
  static void DeleteNotUseKey(ReddotCategory category, const std::vector<int64_t>& seqKeyList,
                              const std::string& recordTitle);
  void ShowUnread(ReddotCategory category, const std::vector<int64_t>& items, bool onlyFirstIsNew);

  std::map<ReddotCategory, ReddotCollectionData> reddotDict;
  bool isFirstRecord = false;
};

}  // namespace quellin
