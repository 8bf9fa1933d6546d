#include "engine/base/event.h"

#include <algorithm>

namespace quellin::detail {
namespace {

size_t g_liveCallables = 0;

bool IsMethod(const Callable& callable, AnyRef owner, const MethodKey& method) {
  return method != MethodKey{} && callable.owner == owner && callable.method == method;
}

bool IsSame(const Callable& a, const Callable& b) { return &a == &b || IsMethod(a, b.owner, b.method); }

template <class Listeners, class Test>
void MarkLatest(Listeners& listeners, Test test) {
  const auto found = std::find_if(listeners.rbegin(), listeners.rend(), [&](const auto& listener) {
    return !listener->removed && test(*listener->callable);
  });
  if (found != listeners.rend()) (*found)->removed = true;
}

}  // namespace

Callable::Callable(AnyRef owner, MethodKey method) : owner(owner), method(method) { ++g_liveCallables; }

Callable::~Callable() { --g_liveCallables; }

CallbackBase::CallbackBase(Callable* callable) : m_callable(callable) {}

bool CallbackBase::operator==(const CallbackBase& other) const {
  return m_callable && other.m_callable ? IsSame(*m_callable, *other.m_callable) : m_callable == other.m_callable;
}

size_t CallbackBase::LiveCount() { return g_liveCallables; }

void EventBase::Append(const CallbackBase& callback) {
  if (!callback) return;
  if (!m_listeners) m_listeners = std::make_shared<Listeners>();
  DropDead();
  m_listeners->push_back(std::make_shared<Listener>(Listener{callback.m_callable}));
}

void EventBase::Remove(const CallbackBase& callback) {
  if (!m_listeners || !callback.m_callable) return;
  MarkLatest(*m_listeners, [&](const Callable& callable) { return IsSame(callable, *callback.m_callable); });
  DropDead();
}

void EventBase::RemoveLatest(AnyRef owner, const MethodKey& method) {
  if (!m_listeners) return;
  MarkLatest(*m_listeners, [&](const Callable& callable) { return IsMethod(callable, owner, method); });
  DropDead();
}

void EventBase::RemoveAll(AnyRef owner) {
  if (!m_listeners) return;
  for (const auto& listener : *m_listeners) listener->removed |= listener->callable->owner == owner;
  DropDead();
}

void EventBase::Clear() {
  if (!m_listeners) return;
  for (const auto& listener : *m_listeners) listener->removed = true;
  m_listeners.reset();
}

size_t EventBase::Count() const { return m_listeners ? std::ranges::count_if(*m_listeners, &Listener::IsLive) : 0; }

void EventBase::DropDead() {
  if (m_listeners.use_count() > 1) m_listeners = std::make_shared<Listeners>(*m_listeners);
  std::erase_if(*m_listeners, [](const auto& listener) { return !listener->IsLive(); });
}

}  // namespace quellin::detail
