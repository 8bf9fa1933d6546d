#pragma once

#include "core/cache_object.h"
#include "data/assets/asset_kinds.h"

namespace quellin {

// Places an avatar, and gives it its voice.
class CharacterNav final : public CacheObject {
 public:
  // `rotation` is in degrees about the vertical axis.
  void SetPosition(Vec3 position, float rotation);
  void SetMovable(bool movable);
  void SetSoundPack(VOICE_TYPE type, int voicepackID);
  // For an avatar that walks in the world instead of sitting at a table.
  void BecomeWorldPlayer();
};

}  // namespace quellin
