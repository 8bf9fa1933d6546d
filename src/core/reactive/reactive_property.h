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
  explicit ReactiveProperty(T value) : myValue(std::move(value)) {}

  const T& Value() const { return myValue; }
  void SetValue(T value) {
    myValue = std::move(value);
    ForceNotify();
  }

  // Listeners get a copy, so one of them may assign again or destroy the property.
  void ForceNotify() const { _valueChangedAction(T(myValue)); }

  // Calls the new listener at once with the current value.
  void AddReact(const Listener& listener) { Subscribe(listener, true); }
  // Removes its latest registration.
  void RemoveReact(const Listener& listener) { _valueChangedAction.Remove(listener); }
  // Adds the listener, or moves it to the end when it is there already.
  void ChangeReact(const Listener& listener, bool isEntrollCall = true) {
    RemoveReact(listener);
    Subscribe(listener, isEntrollCall);
  }

  // Drops the listeners and the value; nobody is told.
  void Clear() {
    _valueChangedAction.Clear();
    myValue = T();
  }

 private:
  void Subscribe(const Listener& listener, bool callNow) {
    _valueChangedAction.Add(listener);
    if (callNow) listener(T(myValue));
  }

  Event<const T&> _valueChangedAction;
  T myValue{};
};

}  // namespace quellin
