#pragma once

#include <deque>
#include <map>
#include <string>

#include "core/cache_object.h"
#include "data/assets/asset_kinds.h"

// A special item is a prop with a skeleton and an animator of its own, which stands below the avatar's root.
namespace quellin {

class CharacterParts;
class FollowBone;
struct SpecialItem_Property;

// Hides what the item covers while it shows, and makes its bones follow the avatar's of the same names.
class CharacterParts_Controller : public CacheObject_CheckApplicationQuit {
 public:
  // By the row id of the avatar item, and by the id of the special item's own row.
  void InitSpecialPart(Ref<CharacterParts> parts, int id);
  void InitSpecialPartByID(Ref<CharacterParts> parts, int id);

  void ResetCascadePart() { CascadePart_Special(false); }
  void CascadePart_Special(bool restore);
  // A parameter of the item's animator that is set again whenever the item shows.
  void SetDefaultValue(std::string name, bool value);

  Ref<SceneObject> TargetDummy;
  // Told the avatar item's row id when the item goes.
  Callback<void(int)> DestoryFunc;
  // The avatar is going too, so nothing is to be restored.
  bool OnDestoryParents = false;

 protected:
  virtual Ref<FollowBone> AddFollowBone(Ref<SceneObject> obj);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FollowAvatar();

  Ref<CharacterParts> m_myParts;
  const SpecialItem_Property* m_property = nullptr;
  std::pair<std::string, bool> m_defaultValue;
};

// Stands for the item among the ordinary parts of its slot, so that clearing the slot removes the item too.
class CharacterParts_Dummy final : public CacheObject {
 public:
  Ref<CharacterParts_Controller> TargetController;

 private:
  void OnDestroy() override;
};

// Shows the effects that the events of the item's clips ask for. A short one ends with its clip at the latest.
class CharacterPartsAnimation final : public CacheObject {
 public:
  static constexpr std::string_view CHARACTER_PARTS_ANIMATION_START = "CharacterPartsAnimation_Start",
                                    CHARACTER_PARTS_ANIMATION_END = "CharacterPartsAnimation_End";

  void Describe(Fields& fields) override;

  void ShowEffect(AniamtionEffectType type);
  // The oldest of that type.
  void RemoveEffect(AniamtionEffectType type);
  // One of each type, which lasts as long as the item.
  void ShowEffectContinue(AniamtionEffectType type);

 private:
  void OnStart() override;
  void OnDestroy() override;
  Ref<SceneObject> MakeEffect(AniamtionEffectType type);
  void ClearObject();

  std::map<AniamtionEffectType, std::deque<Ref<SceneObject>>> m_objectList;
  std::map<AniamtionEffectType, Ref<SceneObject>> m_continueobjectList;
};

}  // namespace quellin
