/*
 * Runs a set of shared timers, one group per TimeActionType, that call their subscribers with a
 * running count. The constructor builds the groups in enum order, and Group turns a type into its
 * place in that list for the add, remove, start and stop calls. OnLateUpdate asks each group in
 * turn whether a period has passed and, if so, lets it advance its count and notify. OnDestroy
 * empties and stops the groups.
 */
#include "core/time/time_manager.h"

#include "core/debug.h"
#include "engine/base/log.h"

namespace quellin {
namespace {

constexpr std::string_view TIME_FORMAT_DH = "{:02}D {:02}H";
constexpr std::string_view TIME_FORMAT_HM = "{:02}H {:02}M";
constexpr std::string_view TIME_FORMAT_MS = "{:02}M {:02}S";

// Counts seconds, and calls its subscribers in the first of each UTC day.
class ElapseDayActionData final : public ElapseTimeActionData {
 public:
  ElapseDayActionData() : ElapseTimeActionData(1s, true) {}

 private:
  void ActionCall() override {
    // The stored date is replaced and compared in one step, so a new date passes the test once.
    // Subscribers get the count of seconds, not of days.
    const DateTime today = DateTime::UtcNow().Date();
    if (std::exchange(utcUpdateDateTime, today) != today) ElapseTimeActionData::ActionCall();
  }

  // Starting from the current date keeps the day of creation from firing.
  DateTime utcUpdateDateTime = DateTime::UtcNow().Date();
};

namespace TimeManagerFactory {

constexpr Seconds ONE_SEC = 1s;
constexpr Seconds ONE_MINUTE = 1min;
constexpr Seconds ONE_HOUR = 1h;

// Null for a type that has no group.
std::unique_ptr<ElapseTimeActionData> CreateInstance(TimeActionType type) {
  // Each value below Count needs a case here, because OnLateUpdate and OnDestroy use the groups
  // without a null check.
  switch (type) {
    case TimeActionType::Every_Seconds:
      return std::make_unique<ElapseTimeActionData>(ONE_SEC, true);
    case TimeActionType::Every_Minute:
      return std::make_unique<ElapseTimeActionData>(ONE_MINUTE, true);
    case TimeActionType::Every_Hour:
      return std::make_unique<ElapseTimeActionData>(ONE_HOUR, true);
    case TimeActionType::Every_Hour_ForTableGame:
      return std::make_unique<ElapseTimeActionData>(ONE_HOUR, false);
    case TimeActionType::Every_Day_0Clock:
      return std::make_unique<ElapseDayActionData>();
    case TimeActionType::Every_Ten_Minute:
      return std::make_unique<ElapseTimeActionData>(10min, true);
    case TimeActionType::Count:
      break;
  }
  return nullptr;
}

}  // namespace TimeManagerFactory
}  // namespace

REGISTER_COMPONENT(TimeManager);

ElapseTimeActionData::ElapseTimeActionData(Seconds period, bool running) : m_period(period.value), canUpdate(running) {}

void ElapseTimeActionData::Add(const Action& action) {
  timeAction.Add(action);
  Debug::Log("AddAction : {} subscribers every {} s", timeAction.Count(), m_period);
}

void ElapseTimeActionData::Remove(const Action& action) {
  timeAction.Remove(action);
  Debug::Log("RemoveAction : {} subscribers every {} s", timeAction.Count(), m_period);
}

// The way back from Stop: time spent stopped is not counted, and the subscribers stay.
void ElapseTimeActionData::Restart() {
  elapseTime = 0;
  checkTime = Time::RealNow();
  canUpdate = true;
}

void ElapseTimeActionData::Clear() {
  timeAction.Clear();
  Stop();
}

bool ElapseTimeActionData::CanUpdate() const { return canUpdate && Time::RealNow() - checkTime >= m_period; }

// Call only when CanUpdate holds, otherwise subscribers are called with an unchanged count.
void ElapseTimeActionData::UpdateTime() {
  const int periods = static_cast<int>((Time::RealNow() - checkTime) / m_period);
  // Moves on by whole periods and not to the present, so the remainder carries over. With a period
  // of 60 s and 150 s passed, the count grows by 2, checkTime by 120, and the next call is due 30
  // s later.
  checkTime += periods * m_period;
  elapseTime += periods;
  // Comes last, so a subscriber that throws does not get the same periods counted again.
  ActionCall();
}

void ElapseTimeActionData::ActionCall() { timeAction(elapseTime); }

std::string TimeManager::GetTimeStr(TimeSpan span) {
  // Shows the two largest units and cuts off the rest: 59 min 59 s gives "59M 59S", exactly one
  // hour "01H 00M".
  if (span.Days() >= 1) return fmt::format(TIME_FORMAT_DH, span.Days(), span.Hours());
  if (span.Hours() < 1) return fmt::format(TIME_FORMAT_MS, span.Minutes(), span.Seconds());
  return fmt::format(TIME_FORMAT_HM, span.Hours(), span.Minutes());
}

TimeManager::TimeManager() {
  // Pushing in enum order makes a type's value its index, which Group relies on.
  for (int type = 0; type < ToInt(TimeActionType::Count); ++type) {
    timeActionGroup.push_back(TimeManagerFactory::CreateInstance(static_cast<TimeActionType>(type)));
  }
}

void TimeManager::ActionAdd(TimeActionType type, const Action& action) {
  if (ElapseTimeActionData* group = Group(type)) group->Add(action);
}

void TimeManager::ActionSafeAdd(TimeActionType type, const Action& action) {
  if (ElapseTimeActionData* group = Group(type)) {
    group->Remove(action);
    group->Add(action);
  }
}

void TimeManager::ActionRemove(TimeActionType type, const Action& action) {
  if (ElapseTimeActionData* group = Group(type)) group->Remove(action);
}

void TimeManager::StartTimer(TimeActionType type) {
  if (ElapseTimeActionData* group = Group(type)) group->Restart();
}

void TimeManager::StopTimer(TimeActionType type) {
  if (ElapseTimeActionData* group = Group(type)) group->Stop();
}

void TimeManager::OnLateUpdate() {
  for (const auto& group : timeActionGroup) {
    if (group->CanUpdate()) Guarded("A subscriber of a timer", [&] { group->UpdateTime(); });
  }
}

void TimeManager::OnDestroy() {
  // The emptied groups stay in the list, so a later ActionRemove still finds its group.
  for (const auto& group : timeActionGroup) group->Clear();
}

ElapseTimeActionData* TimeManager::Group(TimeActionType type) {
  // The unsigned cast turns a negative type into a huge index, so one comparison guards both ends.
  if (const auto index = static_cast<size_t>(type); index < timeActionGroup.size()) return timeActionGroup[index].get();
  Debug::LogError("Index OverFlow. type = {}", EnumName(type));
  return nullptr;
}

}  // namespace quellin
