#include "core/cache_object.h"

#include "engine/scene/engine.h"

namespace quellin {

bool CacheObject_CheckApplicationQuit::IsApplicationQuit() const { return Engine::Get().IsQuitting(); }

CancelToken CacheObjectToken::Token() const {
  if (IsAlive() && !Engine::Get().IsQuitting()) return m_cancellation.Token();
  return CancelSource().Token();  // a source cancels its tokens as it goes
}

bool CacheObjectToken::ApplicationPause() const { return Engine::Get().IsPaused(); }

}  // namespace quellin
