#pragma once

#include <vector>

#include "data/json/animation_kinds.h"
#include "net/socket/packets/holdem.h"
#include "tables/common/seats/base_object.h"

namespace quellin {

class CharacterParts;
class PlayerRaycastObject;

// A seated player at a card table. It plays the seated actions of the player-animation table, remembering the last so
// that an action that may not follow it counts as finished at once, and makes the seat's own cards.
class BasePlayer : public BaseObject {
 public:
  void Describe(Fields& fields) override;
  int GetConnectType() const override { return 0; }
  void PlaySound(VoicPlayerType type, Seconds audioDelaySec = 0s) override;

  Ref<CharacterAction> _Player() const { return m_actionObject; }
  void SetPlayer(Ref<CharacterAction> player) { m_actionObject = player; }
  Ref<CharacterParts> _Parts() const;
  GamePlayerAnimType LastAnimType() const { return m_lastAnimType; }
  void SetLastAnimType(GamePlayerAnimType type) { m_lastAnimType = type; }

  // Gives its length in seconds; 0 without a character, and when the table forbids it after the last one.
  float PlayerStartAction(GamePlayerAnimType type, int index, bool isSound);
  void PlayerLastAction();
  void PlayerIdleSetting(int index);
  // Until the character has reached that marker of its action, or has gone.
  Wait IsFinishedLastAnimation(int index) const;
  void PlayDirectSound(VoicPlayerType type, Seconds delay = 0s);
  void PlayerStartActionTime(float time);
  void PlayerSetData(std::string_view para, float value) { SetData(para, value); }
  void SetActionSpeed(float speed);
  // A card of the template `CardObject`, with the control `T`.
  template <class T>
  Ref<T> GetCardControlAsync(Ref<SceneObject> cardroot, Vec3 localpos, Quat localqut) {
    const Ref<SceneObject> card = NewCard(cardroot, localpos, localqut);
    return card ? card->GetOrAddComponent<T>() : nullptr;
  }

  int PosIndex = 0;
  bool isChangeIdle = false;
  Ref<PlayerRaycastObject> _playerCollider;  // where a press on the seated player lands

 protected:
  static Ref<SceneObject> NewCard(Ref<SceneObject> cardroot, Vec3 localpos, Quat localqut);

  GamePlayerAnimType m_lastAnimType = GamePlayerAnimType::None;
  int m_lastAnimIndex = -1;
};

// One table and its chairs, shown for the room levels of its group.
class IngameTableAndChair final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(m_gameLevel); }

  // By name, as text.
  const std::vector<Ref<BaseChair>>& Chairs();
  void SetActive(int level) { Object()->SetActive(IsSameLevel(level)); }
  void SetActive(bool isActive) { Object()->SetActive(isActive); }
  bool IsSameLevel(int level) const { return ToInt(m_gameLevel) == LevelGroup(level); }
  // Levels 4 and 5 make one group, 6 and 7 another, and all the others the first.
  static int LevelGroup(int level);

  INFO::ROOM_LEVEL m_gameLevel = INFO::ROOM_LEVEL::START_1;

 private:
  std::vector<Ref<BaseChair>> m_chairs;
  bool m_found = false;
};

// Receives the events of a seated character's clips.
class CharacterTableAnimationEvent final : public Component {
 public:
  void SoundCrash();
  void Movechair() {}

 private:
  void OnCreate() override;

  Ref<CharacterAction> action;
};

}  // namespace quellin
