#pragma once

#include <deque>
#include <vector>

#include "core/player_prefs.h"
#include "net/http/routes/event_list.h"
#include "ui/stack/chrome.h"

namespace quellin {

class Graphic;

// Shows the day's events one after another on the way into the lobby: those with a reward waiting, the guide of a new
// player, the notice. Meanwhile the lobby's panels stay away.
class EventScheduler final : public Component, public IGameUIAction {
 public:
  NAMED_ENUM(EVENT_TYPE, DailySpin = 1, Attendance, DrawCard, SevenDays = 101, Christmas, ChristmasCollection,
             SOFT_LAUNCHING, TwentyOneAttendance, NewSlotEvent);

  struct EventData {
    EVENT_TYPE type{};
    EventInfo info;
    GAME_UI_MODE UIObject{};  // only for an event that opens by itself
  };

  void Describe(Fields& fields) override;

  void CheckEventSchedule();
  // Each event's screen awaits this as it closes. After the last comes the guide.
  Task<> OpenNextEvent();
  void OpenEventNotice();
  // The last step. The notice's screen calls it as it closes.
  void OpenNewSlot();
  void CloseEvents();
  void ShowMainLobbyUI();
  void DeepLinkLogin();

  // False while that setting holds today's date, or a later one.
  static bool CanEventUIOpenDay(PlayerPrefs::Key key);
  GAME_UI_STATE GetBlockUIState() const override;
  bool IsShowDailyEventProcess() const { return m_isShowing; }
  size_t eventListCount() const { return m_AlwaysOpenEventList.size(); }
  const std::vector<EventData>& GetSpecialEventList() const { return m_SpecialEventList; }
  const std::vector<EventData>& AlwaysOpenEventList() const { return m_AlwaysOpenEventList; }
  const std::deque<EventData>& Queued() const { return ShowEventQueue; }
  bool IsNewSlot() const { return m_isNewSlot; }

  // Splits the server's list, puts it in order, sets the red dots and queues the screens that open by themselves.
  void SortEvents(const std::vector<EventInfo>& list);

 private:
  void OnStart() override;
  void OnDestroy() override { ResetUI(); }
  void ResetUI();

  Task<> RunCheck();
  void CreateDailyBonus();
  Task<> CoShowNextEvent();
  void OpenGuide();
  void OpenSettings();
  void FinishGuide();
  Task<> LoadNotice();
  void EndShowing();

  Ref<Graphic> m_background;
  std::deque<EventData> ShowEventQueue;
  std::vector<EventData> m_AlwaysOpenEventList, m_SpecialEventList;
  Ref<SceneObject> dailyBonus;
  Ref<Component> m_newSlotBanner;
  bool m_isShowing = false;
  bool m_isNewSlot = false;
};

}  // namespace quellin
