#pragma once

#include <utility>

#include "engine/base/event.h"

namespace quellin {

// A value that tells its listeners of every assignment, also of one that changes nothing.
//   wallet->Amount.AddReact({this, &Bar::ShowAmount});
template <class T>
class ReactiveProperty {
 public:
  using Listener = Callback<void(const T&)>;

  ReactiveProperty() = default;
  explicit ReactiveProperty(T value) : m_value(std::move(value)) {}

  const T& Value() const { return m_value; }
  void SetValue(T value) {
    m_value = std::move(value);
    ForceNotify();
  }

  // Listeners get a copy, so one of them may assign again or destroy the property.
  void ForceNotify() const { m_changed(T(m_value)); }

  // Calls the new listener at once with the current value.
  void AddReact(const Listener& listener) { Subscribe(listener, true); }
  // Removes its latest registration.
  void RemoveReact(const Listener& listener) { m_changed.Remove(listener); }
  // Adds the listener, or moves it to the end when it is there already.
  void ChangeReact(const Listener& listener, bool callNow = true) {
    RemoveReact(listener);
    Subscribe(listener, callNow);
  }

  // Drops the listeners and the value; nobody is told.
  void Clear() {
    m_changed.Clear();
    m_value = T();
  }

 private:
  void Subscribe(const Listener& listener, bool callNow) {
    m_changed.Add(listener);
    if (callNow) listener(T(m_value));
  }

  Event<const T&> m_changed;
  T m_value{};
};

}  // namespace quellin
