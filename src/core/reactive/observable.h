#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace quellin {
namespace Observable {

// Work for the frame loop, set up in one chain:
//   m_uid = Observable::Update().Timing(1s).Once().Subscribe({this, &Panel::Close}).GetUID();
// It also ends when the owner of its action or condition is destroyed.
class UpdateSlotData final : public Tracked {
 public:
  explicit UpdateSlotData(int uid = 0) : m_uid(uid) {}

  int GetUID() const { return m_uid; }

  UpdateSlotData& Subscribe(Callback<> action);
  UpdateSlotData& Condition(Callback<bool()> condition);
  // Ends with that object or component.
  UpdateSlotData& UntilAlive(AnyRef target);
  UpdateSlotData& Once() { return Count(1); }
  // 0 or less is no limit.
  UpdateSlotData& Count(int callLimit);
  // Tries once in each interval of real time, from now.
  UpdateSlotData& Timing(Seconds interval);
  // Tries at that time, and at the same time on the following days.
  UpdateSlotData& When(DateTime utcTime);
  // The condition must have held for that much frame time.
  UpdateSlotData& Throttle(Seconds delay);
  // At most one run in each stretch in which the condition holds.
  UpdateSlotData& SetOnceExecuteThrottle(bool isOnce);

  void SetDelete(bool isDelete) { m_isDelete = isDelete; }
  // Forgets its work and limits, and leaves the list in the next pass.
  void Dispose();

  // For the manager's pass.
  bool IsDisposalTarget() const;
  bool CanExecute();
  void Execute();

 private:
  bool PassTimingGate();

  int m_uid;
  std::optional<Callback<bool()>> m_condition;
  std::optional<Callback<>> m_action;
  std::optional<AnyRef> m_boundObject;
  int m_callLimit = 0;
  int64_t curCallCount = 0;
  bool m_isDelete = false;

  std::optional<double> updateTimingFlowSecond;
  double lastUpdateSecond = 0;
  std::optional<DateTime> nextDate;

  double myThrottleDelay = 0;
  double curThrottleDelay = 0;
  bool isExecuteByThrottle = false;
  bool isOnceExecuteThrottle = false;
};

// A new slot. To keep it beyond the chain, hold its uid or a `Ref`.
UpdateSlotData& Update();
void RemoveUpdate(int uid);

}  // namespace Observable

// Walks the update slots once a frame, from the newest to the oldest.
class ObservableManager final : public Tracked {
 public:
  static Ref<ObservableManager> Instance();

  // Nothing runs until this is called. The pass is a routine of that component.
  void SetLinkEngineMainBehaviour(Ref<Component> mainBehaviour);

  void AddUpdate(std::shared_ptr<Observable::UpdateSlotData> slot);
  void RemoveUpdate(int uid);
  int GetReactiveUID() { return ++uIDList; }
  size_t SlotCount() const { return updateList.size(); }

  // Drops every slot and stops the keyed routines; uids start again at 1. The pass goes on.
  void Clear();

  // Runs a routine on the bound component. Throws std::invalid_argument for an id that is taken.
  void Play(int id, Routine routine);
  void Stop(int id);

 private:
  Routine PassEveryFrame();
  void Pass();

  Ref<Component> m_mainBehaviour;
  Routine m_pass;
  std::map<int, Routine> routineDict;
  std::vector<std::shared_ptr<Observable::UpdateSlotData>> updateList;
  size_t m_unvisited = 0;  // during a pass
  int uIDList = 0;         // the last uid handed out
};

// Base of a model that may belong to a larger one.
class ModelBase : public Tracked {
 public:
  explicit ModelBase(Ref<ModelBase> mainModel = nullptr) : m_mainModel(mainModel) {}

  virtual void Init(Ref<ModelBase>) {}
  virtual void Clear() {}

 protected:
  Ref<ModelBase> m_mainModel;
};

}  // namespace quellin
