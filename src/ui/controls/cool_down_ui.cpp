/*
 * Runs cool-downs in two separate ways, both in real time. For ICoolDown widgets, each kind has a
 * routine that adds up a fraction and passes it on through Tell until the widgets report the end.
 * For ICoolDownRate widgets, entries keyed by kind and name store a start time and a length, and
 * OnLateUpdate works out and sends their rate in every frame. The component publishes itself in
 * OnCreate for Shared to find.
 */
#include "ui/controls/cool_down_ui.h"

#include <algorithm>

#include "engine/base/type_name.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

struct SharedCoolDown {
  Ref<CoolDownUI> service;
};

std::string ClassOf(const ICoolDownRate& widget) { return TypeName(typeid(widget)); }

}  // namespace

REGISTER_COMPONENT(CoolDownUI);

Ref<CoolDownUI> CoolDownUI::Shared() { return Service<SharedCoolDown>().service; }

void CoolDownUI::OnCreate() { Service<SharedCoolDown>().service = this; }

void CoolDownUI::AddCoolDown(CoolDownKind kind, Ref<ICoolDown> widget, float time) {
  if (std::ranges::count(m_coolDownData[kind], widget) == 0) m_coolDownData[kind].push_back(widget);
  m_coolDownTime.try_emplace(kind, time);
}

void CoolDownUI::StopCoolTime(CoolDownKind kind) {
  if (!m_coCoolTimes.contains(kind)) return;
  m_coCoolTimes[kind].Stop();
  Tell(kind, 1);
}

Routine CoolDownUI::RunCoolTime(CoolDownKind kind) {
  // A kind without a duration ends here, before any widget is told.
  if (!m_coolDownTime.contains(kind)) co_return;
  for (float fraction = 0; !Tell(kind, fraction);) {
    co_await NextFrame();
    // Read anew each frame, so SetCoolTime also affects a cool-down under way. With 2 s, a frame
    // of 0.5 s adds 0.25; a duration of 0 adds 1 and so completes the fraction in one step.
    const float duration = m_coolDownTime[kind];
    fraction += duration > 0 ? Time::RealDelta() / duration : 1;
  }
}

bool CoolDownUI::Tell(CoolDownKind kind, float fraction) {
  std::erase_if(m_coolDownData[kind], std::logical_not());
  bool done = false;  // the last widget decides
  // The size is read again on each pass and the widget is copied out, because CoolTime may add or
  // remove widgets and so invalidate iterators.
  for (size_t i = 0; i < m_coolDownData[kind].size(); ++i) {
    if (const Ref<ICoolDown> widget = m_coolDownData[kind][i]) done = widget->CoolTime(fraction);
  }
  return done;
}

void CoolDownUI::InitCoolTimeRate(Ref<ICoolDownRate> widget, CoolDownKind kind) {
  Register(widget, {kind, ClassOf(*widget)});
}

void CoolDownUI::InitCoolTimeRate(Ref<ICoolDownRate> widget, std::string friendname) {
  Register(widget, {CoolDownKind::None, std::move(friendname)});
}

void CoolDownUI::SetCoolTimeRate(Ref<ICoolDownRate> widget, float total, std::string name) {
  if (!widget) return;
  const RateKey key{CoolDownKind::None, name.empty() ? ClassOf(*widget) : name};
  if (!m_cooltimerateList.contains(key)) Register(widget, key);
  m_cooltimerateList[key].Restart(total);
}

void CoolDownUI::StartCoolTimeRate(CoolDownKind kind, float total) {
  for (auto& [key, info] : m_cooltimerateList) {
    if (key.first == kind) info.Restart(total);
  }
}

void CoolDownUI::Register(Ref<ICoolDownRate> widget, const RateKey& key) {
  CoolDownRateInfo& info = m_cooltimerateList[key];
  // Registering a widget twice under a key keeps one entry, moved to the end.
  std::erase(info.m_cooldown_rate_list, widget);
  info.m_cooldown_rate_list.push_back(widget);
  info.Update();
}

void CoolDownUI::OnLateUpdate() {
  for (auto& [key, info] : m_cooltimerateList) info.Update();
}

void CoolDownUI::CoolDownRateInfo::Restart(float total) {
  m_start_time = Time::RealNow();
  m_total_time = total;
}

void CoolDownUI::CoolDownRateInfo::Update() {
  std::erase_if(m_cooldown_rate_list, std::logical_not());
  // Not capped: with a total of 4 s, the rate is 0.25 after 1 s and 1.5 after 6 s. A total of 0 or
  // less counts as finished and avoids the division.
  const float rate = m_total_time > 0 ? static_cast<float>(Time::RealNow() - m_start_time) / m_total_time : 1;
  for (size_t i = 0; i < m_cooldown_rate_list.size(); ++i) {
    if (const Ref<ICoolDownRate> widget = m_cooldown_rate_list[i]) widget->SetCoolTimeRate(rate);
  }
}

}  // namespace quellin
