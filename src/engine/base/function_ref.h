#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace quellin {

template <class Signature>
class FunctionRef;

// A callable borrowed for the length of one call. To keep one, use `Callback`.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
  FunctionRef(F&& function)
      : m_function(const_cast<void*>(static_cast<const void*>(std::addressof(function)))),
        m_call([](void* target, Args... args) {
          return static_cast<R>((*static_cast<std::remove_reference_t<F>*>(target))(std::forward<Args>(args)...));
        }) {}

  R operator()(Args... args) const { return m_call(m_function, std::forward<Args>(args)...); }

 private:
  void* m_function;
  R (*m_call)(void*, Args...);
};

}  // namespace quellin
