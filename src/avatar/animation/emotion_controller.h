#pragma once

#include <map>
#include <optional>
#include <span>

#include "data/csv/emotion_scripts.h"
#include "engine/scene/component.h"

namespace quellin {

class BaseObject;
class CharacterAction;
struct GamePlayerAnim_Property;

// Plays a seated avatar's emotions on the seat itself, its chair and the chip that some of them need.
class EmotionController final : public Tracked {
 public:
  using Connect = EmotionScriptData::Connect;

  explicit EmotionController(CharacterAction& owner);

  // One prop for each connect type.
  void SetData(std::span<const Ref<BaseObject>> baseList);
  // Forgets the props: the chair comes to rest and the chip is destroyed.
  void ClearObject();
  // Destroys them all.
  void ClearActionObjectList();
  void RemoveData(int connecttype) { m_actionObjList.erase(Connect{connecttype}); }

  // Of all but the seat itself.
  void SetAmimationSpeed(float speed);
  void PlayerIdleEmotionSet(int index);
  // False when the caller has to start the action itself.
  bool PlayerEmotionAction(const GamePlayerAnim_Property& property, int index, bool isIdle, bool isClosetMountUI);
  void HideActionObject();
  // False when there is no such emotion. `isFinish` returns to the last idle.
  bool PlayAction(EmotionScriptData::Kind kind, bool isFinish);

  // Whether the avatar wears the item that a prop needs for the emotion with that id; nothing when it needs none.
  Callback<std::optional<bool>(Connect, int)> CheckSpecialItemAniamtion;

 private:
  Ref<BaseObject> Prop(Connect connect) const;
  void InitActionObject(const EmotionScriptData& emotion, bool isFinish);
  Ref<BaseObject> CreateActionObject(const EmotionScriptData& emotion) const;
  bool Joins(Connect connect, const EmotionScriptData& emotion) const;
  void SitOut(Connect connect, BaseObject& prop);
  void Register(Ref<BaseObject> prop);

  std::map<Connect, Ref<BaseObject>> m_actionObjList;
  const GamePlayerAnim_Property* m_property = nullptr;
  int m_actionIndex = -1, m_lastIdleIndex = -1;
  bool isIdless = false;
  Routine m_currentWaitCrt;
};

// Tells a controller that the prop on its object has been destroyed.
class EmotionControllerRemover final : public Component {
 public:
  // Does nothing when the object has one.
  static void AddRemover(Ref<SceneObject> obj, Callback<void(int)> remove, int connecttype);
  void Init(Callback<void(int)> remove, int connenttype);

 private:
  void OnDestroy() override { m_removeFunc(m_connectType); }

  Callback<void(int)> m_removeFunc;
  int m_connectType = 0;
};

}  // namespace quellin
