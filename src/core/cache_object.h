#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Animator;

// A component with its object's usual parts at hand.
class CacheObject : public Component {
 public:
  // An object carries its own placement, so these two are the same.
  Ref<SceneObject> MyTrans() const { return Object(); }
  Ref<SceneObject> MyObject() const { return Object(); }
  // Empty when the object has no rectangle.
  Ref<RectTransform> MyRT() const { return Rectangle(); }

  // Of the object itself; empty while it has none. A template, so that only callers need the animator's header.
  template <class T = Animator>
  Ref<T> MyAnimator() const {
    Ref<T>& animator = m_myAnimator;
    if (!animator) animator = GetComponent<T>();
    return animator;
  }

 protected:
  // Adds one when the object has none.
  template <class T>
  Ref<T> GetComponentInObject() const {
    return Object()->GetOrAddComponent<T>();
  }

 private:
  mutable Ref<Animator> m_myAnimator;
};

// For components whose clean-up is needless at shutdown.
class CacheObject_CheckApplicationQuit : public CacheObject {
 protected:
  bool IsApplicationQuit() const;
};

// For components that repeat an asynchronous job, each run replacing the one before.
class CacheObjectToken : public CacheObject {
 public:
  // Cancelled by `ResetToken` and by destruction. It is cancelled from the start once the component is destroyed or
  // the application quits.
  CancelToken Token() const;

 protected:
  void ResetToken() { m_cancellation.Renew(); }
  bool ApplicationPause() const;

  // An override calls this one.
  void OnDestroy() override { m_cancellation.Cancel(); }

 private:
  CancelSource m_cancellation;
};

}  // namespace quellin
