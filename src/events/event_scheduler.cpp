/*
 * Runs the chain of screens shown on the way into the lobby. CheckEventSchedule hides the lobby's
 * panels, asks the server for the event list and has it sorted; OpenNextEvent then shows one
 * queued screen per call until the queue is empty. From there the steps are guide, settings in
 * some builds, fade-out, notice and OpenNewSlot, each starting the next directly or through a
 * callback handed to a screen. m_isShowing is true from the start of the chain until EndShowing,
 * and GetBlockUIState turns it into a block on the UI.
 */
#include "events/event_scheduler.h"

#include <algorithm>

#include "app/game_master.h"
#include "core/config.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/base/date_time.h"
#include "engine/base/not_yet.h"
#include "engine/render/graphic.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/panels/popup_guide.h"
#include "lobby/profile_bar/bottom_banners.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/community.h"
#include "net/http/web_executer.h"
#include "profile/settings/setting_panel.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "ui/toggle_day_reset.h"

namespace quellin {
namespace {

constexpr int kLastAlwaysOpenId = 100;  // above it, an event is shown as pages and banners
constexpr int kNewSlotId = 106;
constexpr Seconds kBackgroundFade{0.25f};
constexpr float kBackgroundAlpha = 0.8f;

}  // namespace

REGISTER_COMPONENT(EventScheduler);

void EventScheduler::Describe(Fields& fields) { OPTIONAL_FIELDS(m_background); }

void EventScheduler::OnStart() {
  // Paired with the removal in ResetUI, which runs on destruction, so the manager does not keep an
  // object that is gone.
  if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->AddGameUIActionObject(this);
}

void EventScheduler::ResetUI() {
  if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->RemoveGameUIActionObject(this);
  if (m_newSlotBanner) m_newSlotBanner->Object()->Destroy();
}

GAME_UI_STATE EventScheduler::GetBlockUIState() const {
  return m_isShowing ? GAME_UI_STATE::AllState : GAME_UI_STATE::None;
}

bool EventScheduler::CanEventUIOpenDay(PlayerPrefs::Key key) { return ToggleDayResetComponent::CanEventUIOpenDay(key); }

void EventScheduler::CheckEventSchedule() {
  // Set before the request goes out, so the block also covers the wait for the server.
  m_isShowing = true;
  if (const Ref<MainMenu> menu = MainMenu::Instance()) {
    if (menu->sidePanel) {
      menu->sidePanel->ShowLeftPanel(false);
      menu->sidePanel->ShowRightPanel(false);
    }
    if (menu->goButton) menu->goButton->ActiveGoPanel(false);
  }
  // Emptied at once, so the getters do not report the previous run's events while the request is
  // pending.
  m_SpecialEventList.clear();
  m_AlwaysOpenEventList.clear();
  if (dailyBonus) dailyBonus->Destroy();
  Start(RunCheck());
}

Task<> EventScheduler::RunCheck() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) co_return;
  // The component can be destroyed during this wait, so IsAlive is tested before the reply is put
  // into members.
  const auto reply = co_await master->webExecuter->Call(GetEventList{});
  // A failed list leaves the day unmarked, so the next home layout asks again.
  if (!reply || !reply->IsDone() || !IsAlive()) co_return;
  SortEvents(reply->list);
  CreateDailyBonus();
  co_await OpenNextEvent();
}

void EventScheduler::SortEvents(const std::vector<EventInfo>& list) {
  m_SpecialEventList.clear();
  m_AlwaysOpenEventList.clear();
  ShowEventQueue.clear();
  for (const EventInfo& info : list) {
    // The limit itself still counts as always open: id 100 goes to the second list, id 101 to this
    // one.
    if (info.id > kLastAlwaysOpenId) {
      m_SpecialEventList.push_back({.type = static_cast<EVENT_TYPE>(info.id), .info = info});
    } else {
      // The screen is found by a fixed offset, so GAME_UI_MODE has to keep its event values at id
      // + 100. Attendance, id 2, opens mode 102.
      m_AlwaysOpenEventList.push_back({.type = static_cast<EVENT_TYPE>(info.id),
                                       .info = info,
                                       .UIObject = static_cast<GAME_UI_MODE>(info.id + 100)});
    }
    ReddotManager::Instance()->ConvertReddotEvents(info.id, info.reward);
  }
  // Has to come before m_isNewSlot is worked out, because that flag looks at what is left in the
  // list.
  if (GameMaster::KOR()) {
    const auto newSlot =
        std::ranges::find(m_SpecialEventList, kNewSlotId, [](const EventData& e) { return e.info.id; });
    if (newSlot != m_SpecialEventList.end()) m_SpecialEventList.erase(newSlot);
  }
  m_isNewSlot = std::ranges::any_of(m_SpecialEventList, [](const EventData& e) { return e.info.id == kNewSlotId; });
  const auto byOrder = [](const EventData& a, const EventData& b) { return a.info.order < b.info.order; };
  // Stable, so events with the same order value keep the server's sequence.
  std::ranges::stable_sort(m_SpecialEventList, byOrder);
  std::ranges::stable_sort(m_AlwaysOpenEventList, byOrder);
  // Filled after the sort, so the screens open in display order. An event needs both a non-zero
  // state and a reward to open by itself.
  for (const EventData& event : m_AlwaysOpenEventList) {
    if (event.info.state != 0 && event.info.reward) ShowEventQueue.push_back(event);
  }
}

void EventScheduler::CreateDailyBonus() {
  // The daily-bonus screens that it holds are not part of this client yet.
  NotYet("DailyBonus");
}

Task<> EventScheduler::OpenNextEvent() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  // One screen per call. With two events queued, the first two calls show one each and the third
  // goes on to the guide.
  if (!ShowEventQueue.empty()) {
    if (master) master->ActiveMesageBoard(MessageController::Kind::SystemMessage, false);
    co_await CoShowNextEvent();
    co_return;
  }
  if (master) master->ActiveMesageBoard(MessageController::Kind::SystemMessage, true);
  OpenGuide();
  // Recorded only once the queue has run out, so a chain broken off between two events does not
  // count as received.
  if (master) master->eventReceiveDate = DateTime::UtcNow();
}

Task<> EventScheduler::CoShowNextEvent() {
  if (m_background) {
    m_background->SetActive(true);
    FadeTo(m_background, kBackgroundAlpha, kBackgroundFade);
  }
  // Twice as long as the background's fade of 0.25 s, so the screen appears on a finished
  // backdrop. The token ties the wait to this object's life.
  co_await Delay(0.5s, DestroyToken());
  // Tested again because SortEvents may have rebuilt the queue during the wait, and front() on an
  // empty deque is undefined.
  if (ShowEventQueue.empty()) co_return;
  // A copy, since pop_front destroys the element.
  const EventData next = ShowEventQueue.front();
  ShowEventQueue.pop_front();
  const Ref<GameUISequence> screen = GameUIManager::Instance()->PushSequence(next.UIObject);
  if (!screen) co_return;
  screen->Object()->SetParent(Object());
  // Index 1 is the second place among the children, so the first child stays in front of it in the
  // order.
  screen->Object()->SetSiblingIndex(1);
}

void EventScheduler::OpenGuide() {
  const auto guide = PopupManager::Instance()->ShowOnlyOnePopup(POPUP_TYPE::Guide).As<PopupGuide>();
  // Without a guide to show, the chain moves on at once instead of waiting for a callback that
  // would not come.
  if (!guide) return FinishGuide();
  // Only the builds that carry the settings step show it after a new player's guide.
  const bool withSettings = Config::BUILD() == Config::Build::DEBUG || Config::DOZODUR_BUILD();
  Callback<> finish{this, &EventScheduler::FinishGuide};
  // Both callbacks end in FinishGuide; with the settings step, the first gets there by way of the
  // settings panel's close action.
  guide->SetChangeNickNameGuide(withSettings ? Callback<>{this, &EventScheduler::OpenSettings} : finish, finish);
}

void EventScheduler::OpenSettings() {
  const auto panel = GameUIManager::Instance()->PushSequence<SettingPanel>(GAME_UI_MODE::SettingPanel,
                                                                           {SettingPanel::WindowKind::Other, 0.0f});
  if (panel) panel->SetCloseAction({this, &EventScheduler::FinishGuide});
}

void EventScheduler::FinishGuide() {
  if (!m_background) return OpenEventNotice();
  // The notice waits until the background has faded out; with no background there is nothing to
  // wait for.
  FadeTo(m_background, 0, kBackgroundFade).OnComplete(this, [this] { OpenEventNotice(); });
}

void EventScheduler::OpenEventNotice() {
  if (!CanEventUIOpenDay(PlayerPrefs::Key::EVENT_NOTICE_DAY)) return OpenNewSlot();
  Start(LoadNotice());
}

Task<> EventScheduler::LoadNotice() {
  const auto reply = co_await GameMaster::Instance()->webExecuter->Call(
      CommunityBannerInfoRequest{.lang = static_cast<int>(Lang::lang())});
  if (!IsAlive()) co_return;
  // A failed call and an empty description are treated alike: there is nothing to show, so the
  // last step runs from here. Otherwise the notice's screen has to call it.
  if (!reply || reply->desc.empty()) co_return OpenNewSlot();
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_EventNotice, {true, reply->notice, reply->desc});
}

void EventScheduler::OpenNewSlot() {
  // First lifts the UI block and removes the background, so the panels do not return behind them.
  CloseEvents();
  if (!m_isNewSlot || !CanEventUIOpenDay(PlayerPrefs::Key::NEW_SLOT_DAY)) ShowMainLobbyUI();
}

void EventScheduler::CloseEvents() {
  // Comes before the early return, because the block must end whether or not there is a new-slot
  // event.
  EndShowing();
  if (m_newSlotBanner || GameMaster::KOR() || !m_isNewSlot) return;
  // The new-slot banner of the bottom strip is not part of this client yet.
  NotYet("NewSlotBanner");
}

void EventScheduler::EndShowing() {
  // Switched off directly, since DeepLinkLogin can get here without the fade having run.
  GameUtil::SafeActive(m_background, false);
  m_isShowing = false;
}

void EventScheduler::ShowMainLobbyUI() {
  const Ref<MainMenu> menu = MainMenu::Instance();
  if (!menu) return;
  if (menu->sidePanel) {
    menu->sidePanel->ShowLeftPanel(true);
    menu->sidePanel->ShowRightPanel(true);
  }
  if (menu->goButton) menu->goButton->ActiveGoPanel(true);
  if (menu->bottomBanners) menu->bottomBanners->ActiveBanners(true);
}

// Ends the showing from outside the chain. Unlike ShowMainLobbyUI, it also calls ShowRightTop and
// leaves the bottom banners as they are.
void EventScheduler::DeepLinkLogin() {
  EndShowing();
  const Ref<MainMenu> menu = MainMenu::Instance();
  if (!menu) return;
  if (menu->sidePanel) {
    menu->sidePanel->ShowLeftPanel(true);
    menu->sidePanel->ShowRightPanel(true);
    menu->sidePanel->ShowRightTop();
  }
  if (menu->goButton) menu->goButton->ActiveGoPanel(true);
}

}  // namespace quellin
