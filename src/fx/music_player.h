#pragma once

#include "data/assets/asset_kinds.h"
#include "engine/scene/component.h"

namespace quellin {

// Starts its scene's music when the scene starts.
class MusicPlayer final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(m_BgmType); }

  void PlayBGM();

 private:
  void OnStart() override { PlayBGM(); }
  // That edition has title and home music of its own.
  void CheckBrindle();

  SOUND_TYPE m_BgmType = SOUND_TYPE::None;
};

}  // namespace quellin
