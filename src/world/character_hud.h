#pragma once

#include "engine/base/not_yet.h"
#include "engine/scene/component.h"

namespace quellin {

class CharacterParts;

// The name plate above a character.
class CharacterHUD_Base : public Component {
 public:
  void SetPosition(Ref<CharacterParts>, bool) { NotYet("CharacterHUD_Base::SetPosition"); }
};

// Holds the name plates of a scene.
class CharacterGroundHUD final : public Component {
 public:
  // What a player's plate shows; -1 for one who has none.
  int GetCharacterHUDSymbol(std::string_view) const { return NotYet("CharacterGroundHUD::GetCharacterHUDSymbol"), -1; }
  int GetCharacterHUDFrame(std::string_view) const { return NotYet("CharacterGroundHUD::GetCharacterHUDFrame"), -1; }
};

}  // namespace quellin
