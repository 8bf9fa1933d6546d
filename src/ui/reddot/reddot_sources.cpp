// Where `ReddotManager` learns what is new.
#include <algorithm>

#include "core/player_prefs.h"
#include "core/reactive/observable.h"
#include "data/csv/slot_scripts.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "net/http/routes/community.h"
#include "net/http/routes/lobby_events.h"
#include "net/http/routes/mail.h"
#include "net/http/web_executer.h"
#include "net/models/friend_info.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/ui_events.h"

namespace quellin {
namespace {

constexpr int kInquiriesWanted = 3;

// Without an executer nothing is sent and `onResponse` is not called, so the badges stay as they
// are.
template <class R, class F>
void Ask(ReddotManager* owner, const R& request, F onResponse) {
  if (const Ref<WebExecuter> web = UiEvents::Get().Executer()) web->Request(request, {owner, std::move(onResponse)});
}

template <class Request>
Request LatestEntries() {
  Request request;
  request.c = ReddotManager::NOTICE_MAX_COUNT;
  return request;
}

// Keeps the order of the list, on which `ShowUnread` relies to tell the first entry.
template <class Entry>
std::vector<int64_t> NumbersOf(const std::vector<Entry>& list) {
  std::vector<int64_t> numbers;
  for (const Entry& entry : list) numbers.push_back(entry.seq);
  return numbers;
}

ReddotType NewIf(bool isNew) { return isNew ? ReddotType::New : ReddotType::None; }

}  // namespace

// The first-time flag is settled before any request goes out, because the replies read it. The
// executer is looked up after the wait, so what counts is whether there is one then.
Task<> ReddotManager::RequestReddotData() {
  CheckFirstReddotActiveTime();
  co_await Delay(0.5s);
  if (!UiEvents::Get().Executer()) co_return;
  RequestNoticeAndPatch();
  RequestFriend();
  RequestMail();
  RequestInquiry();
  RequestInviteHoldemRoom();
}

// Reads before it writes: a missing key gives -1, which makes this the first refresh, and the
// stored 1 makes the next one an ordinary refresh, even within the same run.
void ReddotManager::CheckFirstReddotActiveTime() {
  isFirstRecord = PlayerPrefs::GetInt(PlayerPrefs::Key::FIRST_REDDOT_ACTIVE_TIME, -1) < 0;
  PlayerPrefs::SetInt(PlayerPrefs::Key::FIRST_REDDOT_ACTIVE_TIME, 1);
}

// Patch notes are asked for inside the reply to the notices, whether or not that reply is done.
// Both replies use `isFirstRecord` as it stands when they arrive.
void ReddotManager::RequestNoticeAndPatch() {
  Ask(this, LatestEntries<CommunityNoticeInfoRequest>(), [this](const CommunityNoticeInfoResponse& notices) {
    ConvertNoticeData(notices.IsDone(), ReddotCategory::Notice, notices.list, isFirstRecord);
    Ask(this, LatestEntries<CommunityPatchNoteInfoRequest>(), [this](const CommunityPatchNoteInfoResponse& notes) {
      ConvertPatchData(notes.IsDone(), ReddotCategory::Patch, notes.list, isFirstRecord);
    });
  });
}

// Raises an event in place of a request, so no reply is handled here.
void ReddotManager::RequestFriend() { UiEvents::Get().FriendRequestsWanted(); }

void ReddotManager::RequestMail() {
  Ask(this, MessageCount{}, [this](const MessageCountResponse& mail) { ConvertMailRequest(mail.count); });
}

void ReddotManager::RequestInquiry() {
  Ask(this, CommunityInquiryInfoRequest{.c = kInquiriesWanted}, [this](const InquiryResponse& inquiries) {
    ConvertSupportInquiryData(inquiries.IsDone(), ReddotCategory::Inquiry, inquiries.i_l);
  });
}

// The number is already at hand in `UiEvents`, so it is converted at once.
void ReddotManager::RequestInviteHoldemRoom() { ConvertInviteHoldemRoom(UiEvents::Get().InviteCount()); }

void ReddotManager::RequestRewardAd() {
  Ask(this, WatchADInfo{.Kind = 1}, [this](const WatchADInfoResponse& ad) { ConvertRewardAD(ad.IsDone(), ad.n_t); });
}

void ReddotManager::RequestNewSlotBanner() {
  CommunityBannerInfoRequest request;
  request.lang = ToInt(Lang::lang());
  Ask(this, request, [this](const CommunityBannerInfoResponse& banners) {
    // Checked here because `ConvertNewSlotBanner` gets no success flag; `RequestSlotReward` does
    // the same.
    if (banners.IsDone()) ConvertNewSlotBanner(banners.slot);
  });
}

void ReddotManager::RequestSlotReward() {
  Ask(this, GetNewSlotInfoRequest{}, [this](const GetNewSlotInfoResponse& info) {
    if (info.IsDone()) ConvertSlotReward(info);
  });
}

// Whatever is not `New` is read, and reading also makes an unknown item. Items that were read long
// ago thus join the list too, without raising the count.
void ReddotManager::ConvertDataPush(int64_t itemId, ReddotCategory category, ReddotType type, int count) {
  type == ReddotType::New ? New(category, itemId, count) : Read(category, itemId, count);
}

// These events track a single thing, the item 0. Id 102 with a reward marks `ChrismasEvent` as
// new, without one as read; an id outside the table changes nothing.
void ReddotManager::ConvertReddotEvents(int id, bool reward) {
  constexpr std::pair<int, ReddotCategory> kEvents[] = {{101, ReddotCategory::SevenEvent},
                                                        {102, ReddotCategory::ChrismasEvent},
                                                        {105, ReddotCategory::TwentyOneAttendanceEvent},
                                                        {106, ReddotCategory::SlotBanner}};
  for (const auto& [event, category] : kEvents) {
    if (event == id) ConvertDataPush(0, category, NewIf(reward));
  }
}

void ReddotManager::ConvertNoticeData(bool isDone, ReddotCategory category,
                                      const std::vector<ApplyLangNoticeInfo>& list, bool isFirst) {
  // The range builds a patch entry from each notice, so both kinds share one path.
  ConvertPatchData(isDone, category, {list.begin(), list.end()}, isFirst);
}

void ReddotManager::ConvertPatchData(bool isDone, ReddotCategory category,
                                     const std::vector<ApplyLangCommunityInfo>& list, bool isFirst) {
  // A failed reply may carry no entries, and going on with an empty list would forget the read
  // marks of all recorded items.
  if (!isDone) return;
  const std::vector<int64_t> listed = NumbersOf(list);
  // Must come before `ShowUnread`, which overwrites the record that this reads.
  DeleteNotUseKey(category, listed, RecordKey(category));
  ShowUnread(category, listed, isFirst);
}

void ReddotManager::ConvertSupportInquiryData(bool isDone, ReddotCategory category,
                                              const std::vector<InquiryInfo>& list) {
  if (!isDone) return;
  // Compares with the full list, so an inquiry that is filtered out below keeps its read mark.
  DeleteNotUseKey(category, NumbersOf(list), RecordKey(category));
  std::vector<InquiryInfo> shown = list;
  std::erase_if(shown, [](const InquiryInfo& inquiry) { return inquiry.answer.empty() && inquiry.answerTime; });
  ShowUnread(category, NumbersOf(shown), false);
}

// With a record of "12,15,18" and a server list of 15, 18 and 20, only the mark of 12 goes. Parts
// that are not numbers are skipped.
void ReddotManager::DeleteNotUseKey(ReddotCategory category, const std::vector<int64_t>& seqKeyList,
                                    const std::string& recordTitle) {
  for (const std::string& part : Split(PlayerPrefs::GetString(recordTitle), ',')) {
    const std::optional<int64_t> item = TryParse<int64_t>(part);
    if (item && std::ranges::count(seqKeyList, *item) == 0) Settings::Shared().Remove(ReadKey(category, *item));
  }
}

// On a first refresh with items 30, 29 and 28, the last two get the mark 0 and come out as read,
// while 30, if it has no mark, falls back to -1 and is new. On later refreshes each item without a
// mark is new.
void ReddotManager::ShowUnread(ReddotCategory category, const std::vector<int64_t>& items, bool onlyFirstIsNew) {
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string key = ReadKey(category, items[i]);
    // Stored rather than just skipped, so that these entries are still read at the next refresh,
    // when `onlyFirstIsNew` is false.
    if (onlyFirstIsNew && i > 0) PlayerPrefs::SetInt(key, 0);
    ConvertDataPush(items[i], category, NewIf(PlayerPrefs::GetInt(key, -1) < 0));
  }
  // Replaces the old record; the next `DeleteNotUseKey` compares against this one.
  PlayerPrefs::SetString(RecordKey(category), Join(items, ","));
}

void ReddotManager::ConvertFriendRequest(const std::optional<std::vector<FriendInfo>>& friendInfos) {
  // A step on the item 0: several requests still make one new item, and a repeated call adds
  // nothing. An empty list leaves the badge as it was.
  if (!friendInfos || !friendInfos->empty()) New(ReddotCategory::FriendAddRequ);
}

void ReddotManager::ConvertMailRequest(int count) {
  // The count is set outright, so 7 mails show 7 although the category holds one item. A count of
  // 0 changes nothing.
  if (count > 0) New(ReddotCategory::Mail, 0, count);
}

void ReddotManager::ConvertInviteHoldemRoom(int count) {
  if (count > 0) New(ReddotCategory::InviteHoldemRoom, 0, count);
}

void ReddotManager::ConvertRewardAD(bool isSuccess, DateTime rewardTime, ReddotCategory category) {
  // The dot waits for `rewardTime`, and `Once` ends the subscription after it has fired.
  if (isSuccess) Observable::Update().When(rewardTime).Once().Subscribe({this, [this, category] { New(category); }});
}

void ReddotManager::ConvertNewSlotBanner(const std::string& slotUrl, ReddotCategory category) {
  // For a banner the record holds the address last seen, not a list of numbers. It is only
  // compared here, so a banner that was announced is not yet stored as seen.
  if (slotUrl.empty() || slotUrl == PlayerPrefs::GetString(RecordKey(category))) return;
  AllRemoveCollectionReddotData(ReddotCategory::SlotEventReward);
  New(category);
}

void ReddotManager::ConvertSlotReward(const GetNewSlotInfoResponse& res, ReddotCategory category) {
  const auto rewards = GetScript<NewSlotEventScript>();
  if (!rewards) return;
  for (const int slot : rewards->GetEventSlotIDs()) {
    // A slot that the player has no count for is absent from `countList`; its rewards are then
    // marked as read.
    const auto played = std::ranges::find_if(res.countList, [slot](auto& each) { return each.slotIdx == slot; });
    for (const NewSlotEventScriptData* reward : rewards->GetListSlot(slot)) {
      // Rewards that the reply already lists are passed over, and an item made for one earlier
      // keeps its state.
      if (std::ranges::count(res.rewardList, reward->id) > 0) continue;
      // A reward that needs 50 is new at a count of 50, not at 49. The test for the end comes
      // first, as `played` must not be dereferenced there.
      ConvertDataPush(reward->id, category, NewIf(played != res.countList.end() && played->count >= reward->count));
    }
  }
}

}  // namespace quellin
