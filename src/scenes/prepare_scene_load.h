#pragma once

#include "engine/tasks/task.h"
#include "scenes/scene_type.h"

namespace quellin {

// Which preparation a scene gets: the home, a hold'em table, a casino floor with its crowd, or a street whose crowd
// also appears with an effect.
enum class PrepareKind { Home, InGame, Instancing, Street };

// Warms up what a scene needs at once. The load goes on when the state is no longer `Wait`.
class InGamePrepareSceneLoad : public Tracked {
 public:
  enum class PrepareStateType { Wait, Fail, Success };

  virtual void InitPrepareState() { m_prepareState = PrepareStateType::Wait; }
  // Before the scene is loaded.
  virtual Task<> ActionPrepareState(SceneType scenetype) = 0;
  virtual void InitAfterState() { m_prepareState = PrepareStateType::Wait; }
  // After it is loaded.
  virtual void ActionAfterState() {}
  virtual PrepareStateType GetPrepareState() const { return m_prepareState; }

 protected:
  PrepareStateType m_prepareState = PrepareStateType::Wait;
};

}  // namespace quellin
