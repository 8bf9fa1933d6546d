#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/position_info.h"
#include "engine/scene/component.h"

namespace quellin {

class CharacterNav;
class CharacterParts;
struct MetaUser;

// Puts somebody else's avatar on the layer "OtherPlayer", which the main camera films and the minimap leaves out: every
// object on the avatar's own layer, so that its marker and hair keep theirs. Parts put on later take its layer.
void PutOnOtherPlayersLayer(SceneObject& avatar);

// A scene's spawn points, and the other players and the figures in it. A player's key is the Base64 of the nickname,
// and is also the name of the avatar's object. Every call finishes at once.
class CharacterGround final : public Component {
 public:
  // Stands in for a point that a list lacks.
  static constexpr PositionInfo kDefaultPoint{.cameraRotationY = 0.25f};

  void Describe(Fields& fields) override;

  // Only in a street scene. One who is there already has looks and mount brought up to date.
  void AddPlayer(const MetaUser& player);
  // The same for an avatar that cannot be clicked; one who is there already is left alone.
  void AddPlayerAsync(const MetaUser& player);
  void RemovePlayer(std::string_view key);
  void RemoveAllPlayers();
  Ref<CharacterNav> GetPlayerNav(std::string_view key) const;
  bool IsGroundExistPlayer(std::string_view nickname) const;

  PositionInfo GetPlayerPos(int index) const;
  PositionInfo GetPlayerPosRandom() const;
  // Any of them for a negative index.
  PositionInfo GetGatePos(int index) const;

  static void AddCharacterApperenceEffect(Ref<CharacterParts> characterParts);
  static void AddCharacterApperenceEffect(Vec3 position, float scale = 1);

  // Hides those who are far from the player and shows those who are near: everybody, or one avatar.
  void CalculateCharactersDistance();
  void CalculateCharactersDistance(Ref<CharacterNav> characterNav, std::string_view key);
  // Whether the object is to be shown.
  bool CalculateCharactersDistance(const SceneObject& object) const;

  // Between the two, an object stays as it is.
  float CharacterInDistance = 30, CharacterOutDistance = 35;
  Ref<SceneObject> movableNpcTransform, immovableNpcTransform, movableCharacterTransform;
  std::vector<PositionInfo> playerPos, gatePos;
  std::vector<Ref<SceneObject>> NotCullingTransform;

 private:
  void OnCreate() override { InitImmovableNpc(); }
  void OnDestroy() override { RemoveAllPlayers(); }

  void InitImmovableNpc();
  void Admit(Ref<CharacterParts> parts, const MetaUser& player);
  void TryNPCCulling(Ref<SceneObject> parent) const;

  std::map<std::string, Ref<CharacterNav>, std::less<>> _players;
};

}  // namespace quellin
