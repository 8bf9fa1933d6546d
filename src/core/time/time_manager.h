#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/date_time.h"
#include "engine/base/enum.h"

namespace quellin {

// Every_Hour_ForTableGame stands still until it is started. Every_Day_0Clock fires when the UTC date changes.
NAMED_ENUM(TimeActionType, Every_Seconds, Every_Minute, Every_Hour, Every_Hour_ForTableGame, Every_Day_0Clock,
           Every_Ten_Minute, Count);

// Counts periods of real time, and gives its subscribers the count. After a stall the count jumps, in one call.
class ElapseTimeActionData {
 public:
  using Action = Callback<void(int)>;

  ElapseTimeActionData(Seconds period, bool running);
  virtual ~ElapseTimeActionData() = default;

  void Add(const Action& action);
  // Removes its latest registration.
  void Remove(const Action& action);

  // From a count of zero.
  void Restart();
  void Stop() { canUpdate = false; }
  // Stops, and drops the subscribers.
  void Clear();

  // The owner calls `UpdateTime` in each frame in which `CanUpdate` holds.
  bool CanUpdate() const;
  void UpdateTime();

 protected:
  virtual void ActionCall();

 private:
  double m_period;
  double checkTime = Time::RealNow();
  int elapseTime = 0;
  bool canUpdate;
  Event<int> timeAction;
};

// The shared clocks behind countdowns and periodic refreshes.
//   TimeManager::Instance()->ActionSafeAdd(TimeActionType::Every_Seconds, {this, &Banner::ShowTimeLeft});
class TimeManager final : public SingletonMono<TimeManager> {
 public:
  using Action = ElapseTimeActionData::Action;

  // "01D 03H", "02H 05M" or "45M 07S".
  static std::string GetTimeStr(TimeSpan span);

  TimeManager();

  void ActionAdd(TimeActionType type, const Action& action);
  // Never registers a method twice.
  void ActionSafeAdd(TimeActionType type, const Action& action);
  void ActionRemove(TimeActionType type, const Action& action);

  // The count restarts for every subscriber of the group.
  void StartTimer(TimeActionType type);
  void StopTimer(TimeActionType type);

 private:
  void OnLateUpdate() override;
  void OnDestroy() override;

  // Null, with an error in the log, for a type that has no group.
  ElapseTimeActionData* Group(TimeActionType type);

  std::vector<std::unique_ptr<ElapseTimeActionData>> timeActionGroup;
};

}  // namespace quellin
