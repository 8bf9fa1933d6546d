#pragma once

#include <string_view>

#include "core/cache_object.h"
#include "data/avatar_kinds.h"

namespace quellin {

class CharacterAction;

// Something at a seat that acts: the player, the chair or a chip. An `EmotionController` plays them together.
class BaseObject : public CacheObject {
 public:
  // An `EmotionScriptData::Connect`.
  virtual int GetConnectType() const = 0;
  virtual void StartAction(std::string_view action);
  virtual void PlaySound(VoicPlayerType type, Seconds audioDelaySec = 0s);

  // The animated object, if there is one; and whether that is active.
  Ref<SceneObject> ActionTr() const;
  bool IsActionPlay() const;
  bool HasSound(VoicPlayerType type) const;
  bool IsPlayingAnim() const;
  bool IsPlayingAnimRatio(float ratio) const;
  void SetData(std::string_view para, float value);
  void SetAmimationSpeed(float value);

  // The resting pose, by the index of an idle emotion. `speed` is in blends a second; 0 keeps the pose.
  void UpdateBasicIdle();
  void DirectUpdateIdle(int id);
  void UpdateIdle(int id, bool isChange, float speed);
  // Stretches a chair's resting clip over that time.
  void HoldIdleFor(float seconds);

 protected:
  Ref<CharacterAction> m_actionObject;

 private:
  Routine BlendIdle(Vec2 target, float speed);
  void ShowIdle(Vec2 blend);

  Vec2 m_lastIdle{0};
  int m_lastIdleId = 0;
  Routine m_blending;
};

class BaseChair final : public BaseObject {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(PlayerChair); }
  int GetConnectType() const override { return 1; }
  Ref<CharacterAction> _Chair() const { return m_actionObject; }

  bool PlayerChair = false;  // belongs to a player's seat

 private:
  void OnCreate() override;
};

class BaseChip final : public BaseObject {
 public:
  int GetConnectType() const override { return 4; }
  Ref<CharacterAction> _Chip() const { return m_actionObject; }

 private:
  void OnCreate() override;
};

}  // namespace quellin
