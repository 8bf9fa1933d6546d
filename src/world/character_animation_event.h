#pragma once

#include "engine/scene/component.h"
#include "net/nats/messages.h"

namespace quellin {

class CharacterAction;
class CharacterNav;
class GameMaster;

// Plays the emotes that the message bus brings in a walkable scene, on the player's own avatar or on the other player
// whose key sent them. A scene may hold one, and each walking avatar one of its own: an emote plays once, through the
// receiver on its avatar when there is one.
class CharacterAnimationEvent final : public Component {
 public:
  using EmotionInfo = NatsRecords::PlayerEmotionInfo;

  void WorldCharacterEmotion(const EmotionInfo& info);

  Ref<GameMaster> m_gameMaster() const;
  // Empty without the player's own avatar.
  Ref<CharacterAction> m_action() const;

 private:
  void OnStart() override;
  void OnDestroy() override;
  Ref<CharacterNav> FindCharacter(const std::string& key) const;
};

}  // namespace quellin
