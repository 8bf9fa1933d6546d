/*
 * Runs repeated and delayed work from the frame loop. `Update` lists a new slot with the manager,
 * and the chained setters then fill in its action and limits. Once a frame `Pass` drops the slots
 * that are finished or have lost an owner, and takes the others through the timing gate, the
 * condition and the throttle before the action runs. Removal by uid only marks a slot and leaves
 * the erasing to the pass. The pass itself needs the component given to
 * `SetLinkEngineMainBehaviour`.
 */
#include "core/reactive/observable.h"

#include <algorithm>
#include <stdexcept>

#include "core/debug.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace Observable {

// An empty callback is stored as no value, because `IsDisposalTarget` takes a stored callback that
// tests false for one whose owner is gone.
UpdateSlotData& UpdateSlotData::Subscribe(Callback<> action) {
  m_action = action == Callback<>() ? std::nullopt : std::optional(std::move(action));
  return *this;
}

UpdateSlotData& UpdateSlotData::Condition(Callback<bool()> condition) {
  m_condition = condition == Callback<bool()>() ? std::nullopt : std::optional(std::move(condition));
  return *this;
}

UpdateSlotData& UpdateSlotData::UntilAlive(AnyRef target) {
  m_boundObject = target;
  return *this;
}

UpdateSlotData& UpdateSlotData::Count(int callLimit) {
  m_callLimit = callLimit;
  return *this;
}

UpdateSlotData& UpdateSlotData::Timing(Seconds interval) {
  updateTimingFlowSecond = interval.value < 0 ? std::nullopt : std::optional(interval.value);
  lastUpdateSecond = Time::RealNow();
  return *this;
}

UpdateSlotData& UpdateSlotData::When(DateTime utcTime) {
  nextDate = utcTime;
  return Timing(std::max(0.0, (utcTime - DateTime::UtcNow()).TotalSeconds()));
}

UpdateSlotData& UpdateSlotData::Throttle(Seconds delay) {
  myThrottleDelay = delay.value;
  curThrottleDelay = 0;
  return *this;
}

UpdateSlotData& UpdateSlotData::SetOnceExecuteThrottle(bool isOnce) {
  isOnceExecuteThrottle = isOnce;
  return *this;
}

void UpdateSlotData::Dispose() {
  // The binding survives the reset, so a slot that is given new work still ends with its object.
  const std::optional<AnyRef> boundObject = m_boundObject;
  *this = UpdateSlotData(m_uid);
  m_boundObject = boundObject;
  m_isDelete = true;
}

bool UpdateSlotData::IsDisposalTarget() const {
  return m_isDelete || (m_boundObject && !*m_boundObject) || (m_action && !*m_action) || (m_condition && !*m_condition);
}

bool UpdateSlotData::PassTimingGate() {
  if (!updateTimingFlowSecond) return true;
  if (Time::RealNow() - lastUpdateSecond < *updateTimingFlowSecond) return false;
  // A single call is due from now on, until its condition holds.
  if (m_callLimit == 1) return true;

  lastUpdateSecond = Time::RealNow();
  if (nextDate) {
    const DateTime now = DateTime::UtcNow();
    // Missed days are skipped, not made up. Due on Monday at 09:00 and reached on Wednesday at
    // 10:00, a slot has missed 2 days, so its next try is Thursday at 09:00, 82800 seconds on.
    const int daysMissed = std::max(0, (now - *nextDate).Days());
    nextDate = nextDate->AddDays(daysMissed + 1);
    updateTimingFlowSecond = (*nextDate - now).TotalSeconds();
  }
  return true;
}

bool UpdateSlotData::CanExecute() {
  if (!PassTimingGate()) return false;
  if (m_condition && !(*m_condition)()) {
    // A gap in the condition restarts the wait and rearms a slot that runs once per stretch.
    curThrottleDelay = 0;
    isExecuteByThrottle = false;
    return false;
  }
  // With a delay of 1 second and frames of 0.25, the fourth frame in a row passes; with no delay
  // the first does.
  curThrottleDelay += Time::Delta();
  return curThrottleDelay >= myThrottleDelay && !(isOnceExecuteThrottle && isExecuteByThrottle);
}

void UpdateSlotData::Execute() {
  // A run that fails still counts, or a single call would fail in every frame.
  if (m_action) Guarded("The action of an update slot", *m_action);
  isExecuteByThrottle = true;
  if (++curCallCount >= m_callLimit && m_callLimit > 0) Dispose();
}

UpdateSlotData& Update() {
  const Ref<ObservableManager> manager = ObservableManager::Instance();
  const auto slot = std::make_shared<UpdateSlotData>(manager->GetReactiveUID());
  manager->AddUpdate(slot);
  return *slot;
}

void RemoveUpdate(int uid) { ObservableManager::Instance()->RemoveUpdate(uid); }

}  // namespace Observable

namespace {

void Trace(std::string_view change, size_t count) {
  Debug::Log("<color=#00FF00>Observe</color> Detected {}. || Count = {}", change, count);
}

}  // namespace

Ref<ObservableManager> ObservableManager::Instance() { return &Service<ObservableManager>(); }

void ObservableManager::SetLinkEngineMainBehaviour(Ref<Component> mainBehaviour) {
  m_mainBehaviour = mainBehaviour;
  mainBehaviour->Restart(m_pass, PassEveryFrame());
}

void ObservableManager::AddUpdate(std::shared_ptr<Observable::UpdateSlotData> slot) {
  // A slot that is revived before a pass has dropped it must not run twice a frame.
  if (std::ranges::find(updateList, slot) == updateList.end()) updateList.push_back(std::move(slot));
  Trace("AddUpdate", updateList.size());
}

void ObservableManager::RemoveUpdate(int uid) {
  // 0 is what a caller holds before it has made a slot, and the uid of every timer's own slot.
  if (uid == 0) return;
  const auto found = std::ranges::find(updateList, uid, &Observable::UpdateSlotData::GetUID);
  if (found == updateList.end()) return;
  (*found)->SetDelete(true);
  // The marked slot stays in the list until a pass reaches it, so the count is given as one less.
  Trace("RemoveUpdate", updateList.size() - 1);
}

void ObservableManager::Clear() {
  for (const auto& [id, routine] : std::exchange(routineDict, {})) routine.Stop();
  // Ends a pass that is under way: with 4 slots left it would go on to read index 3 of an empty
  // list.
  m_unvisited = 0;
  updateList.clear();
  uIDList = 0;
}

void ObservableManager::Play(int id, Routine routine) {
  if (!m_mainBehaviour) return Debug::Log("ObservableManager: main behaviour not found. id = {}", id);
  // An id stays taken until `Stop` or `Clear`, even when its routine has ended by itself.
  if (!routineDict.emplace(id, routine).second) throw std::invalid_argument(fmt::format("routine {} is playing", id));
  m_mainBehaviour->Start(routine);
}

void ObservableManager::Stop(int id) {
  const auto entry = routineDict.extract(id);
  if (!entry) return Debug::Log("ObservableManager: routine not found. id = {}", id);
  entry.mapped().Stop();
}

Routine ObservableManager::PassEveryFrame() {
  while (true) {
    Pass();
    co_await NextFrame();
  }
}

void ObservableManager::Pass() {
  // Going backwards, an erase shifts only slots already visited, and a slot appended by an action
  // waits for the next frame. With 3 slots the indexes are 2, 1 and 0, so a new one at 3 is not
  // reached.
  for (m_unvisited = updateList.size(); m_unvisited > 0;) {
    const size_t index = --m_unvisited;
    const auto slot = updateList[index];  // its action may clear the list
    if (slot->IsDisposalTarget()) {
      updateList.erase(updateList.begin() + index);
      Trace("RemoveUpdate", updateList.size());
      continue;
    }
    Guarded("The condition of an update slot", [&] {
      if (slot->CanExecute()) slot->Execute();
    });
  }
}

}  // namespace quellin
