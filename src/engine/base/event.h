#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace quellin {

class Routine;

namespace detail {

// The bytes of a pointer to a method; all zero for any other function.
using MethodKey = std::array<std::byte, 2 * sizeof(void*)>;

template <class F>
MethodKey KeyOf(const F& function) {
  MethodKey key{};
  if constexpr (std::is_member_function_pointer_v<F>) std::memcpy(key.data(), &function, sizeof function);
  return key;
}

struct Callable {
  Callable(AnyRef owner, MethodKey method);
  virtual ~Callable();

  AnyRef owner;
  MethodKey method;
};

template <class R, class... Args>
struct CallableOf : Callable {
  using Callable::Callable;
  virtual R Call(Args... args) = 0;
};

template <class F, class C>
C* ClassOfMethod(F C::*);

// Calls with the arguments, or without them when the function takes none.
template <class F, class... Args>
decltype(auto) CallOwned(AnyRef owner, F& function, Args&&... args) {
  if constexpr (std::is_member_function_pointer_v<F>) {
    auto* self = dynamic_cast<decltype(ClassOfMethod(function))>(owner.Target());
    if constexpr (requires { (self->*function)(std::forward<Args>(args)...); }) {
      return (self->*function)(std::forward<Args>(args)...);
    } else {
      return (self->*function)();
    }
  } else if constexpr (requires { function(std::forward<Args>(args)...); }) {
    return function(std::forward<Args>(args)...);
  } else {
    return function();
  }
}

template <class F, class R, class... Args>
struct BoundCallable final : CallableOf<R, Args...> {
  BoundCallable(AnyRef owner, F bound) : CallableOf<R, Args...>(owner, KeyOf(bound)), function(std::move(bound)) {}

  R Call(Args... args) override {
    using Result = decltype(CallOwned(this->owner, function, std::forward<Args>(args)...));
    static_assert(std::is_same_v<R, Routine> || !std::is_same_v<Result, Routine>, "nothing would start this routine");
    return static_cast<R>(CallOwned(this->owner, function, std::forward<Args>(args)...));
  }

  F function;
};

class CallbackBase {
 public:
  // False when empty, and once the owner is destroyed.
  explicit operator bool() const { return m_callable && m_callable->owner; }
  // True for copies of one callback, and for the same method of the same owner.
  bool operator==(const CallbackBase& other) const;

  // How many functions all callbacks and events hold; for finding leaks.
  static size_t LiveCount();

 protected:
  CallbackBase() = default;
  // Adopts `callable`. Out of line, so that no shared pointer is instantiated for each function.
  explicit CallbackBase(Callable* callable);

  std::shared_ptr<Callable> m_callable;

  friend class EventBase;
};

class EventBase {
 public:
  EventBase() = default;
  // Listeners stay with the event they were added to: a copied record starts without any.
  EventBase(const EventBase&) {}
  EventBase& operator=(const EventBase&) { return *this; }

  // Removes the latest registration of that method.
  template <class Method>
  void Remove(AnyRef owner, Method method) {
    static_assert(std::is_member_function_pointer_v<Method>, "remove a lambda with RemoveAll or by its Callback");
    RemoveLatest(owner, KeyOf(method));
  }
  void Remove(const CallbackBase& callback);
  void RemoveAll(AnyRef owner);
  void Clear();

  size_t Count() const;
  bool IsEmpty() const { return Count() == 0; }

 protected:
  struct Listener {
    std::shared_ptr<Callable> callable;
    bool removed = false;

    bool IsLive() const { return !removed && callable->owner; }
  };
  using Listeners = std::vector<std::shared_ptr<Listener>>;

  void Append(const CallbackBase& callback);

  // Copied on write while a firing holds it.
  std::shared_ptr<Listeners> m_listeners;

 private:
  void RemoveLatest(AnyRef owner, const MethodKey& method);
  void DropDead();
};

}  // namespace detail

template <class Signature = void()>
class Callback;

// A stored function with an owner: `{this, &Panel::Refresh}` or `{this, [this] { ... }}`. The function may leave out
// all of the arguments. Calling an empty callback, or one whose owner is destroyed, does nothing and gives `R()`.
template <class R, class... Args>
class Callback<R(Args...)> : public detail::CallbackBase {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class F>
  Callback(AnyRef owner, F function)
      : CallbackBase(new detail::BoundCallable<F, R, Args...>(owner, std::move(function))) {}

  R operator()(Args... args) const {
    if (!*this) return R();
    const auto held = m_callable;  // the function may reassign this callback
    return static_cast<detail::CallableOf<R, Args...>&>(*held).Call(std::forward<Args>(args)...);
  }
};

// Calls its listeners in the order they were added. One may be added several times, and goes with its owner.
// While the event fires it may be changed or destroyed: a listener added meanwhile waits for the next firing, and a
// removed one is not called.
template <class... Args>
class Event : public detail::EventBase {
 public:
  using Handler = Callback<void(Args...)>;

  template <class F>
  void Add(AnyRef owner, F function) {
    Append(Handler(owner, std::move(function)));
  }
  void Add(const Handler& callback) { Append(callback); }

  // Adds the method, or moves it to the end when it is there already.
  template <class Method>
  void AddOnce(AnyRef owner, Method method) {
    Remove(owner, method);
    Add(owner, method);
  }

  void operator()(Args... args) const {
    if (!m_listeners) return;
    const auto listeners = m_listeners;
    for (const auto& listener : *listeners) {
      if (listener->IsLive()) static_cast<detail::CallableOf<void, Args...>&>(*listener->callable).Call(args...);
    }
  }
};

inline size_t LiveCallbackCount() { return detail::CallbackBase::LiveCount(); }

}  // namespace quellin
