#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "avatar/position_info.h"
#include "data/assets/asset_kinds.h"
#include "data/csv/avatar_scripts.h"
#include "engine/base/asset.h"
#include "engine/scene/component.h"

namespace quellin {

class AnimatorController;
class CharacterParts;
struct EquipItem;
struct IItemConvertible;
struct RoomUserInfo;
struct SlotPlayer;

// Builds avatars out of the two part libraries. Whatever the names say, every call finishes at once.
class CharacterAssembler final : public Component {
 public:
  using Gender = quellin::Gender;
  using Kind = AvatarItemScriptData::Kind;

  struct PartsInfo {
    int id = 0;  // an item id, or 0xRRGGBB for the two colours
    Kind kind = Kind::Body;
  };
  // An outfit, in the order in which it is put on.
  using PartMap = std::map<Kind, PartsInfo>;

  // The one that was made from `ResourceType::CharacterAssembler`; empty before.
  static Ref<CharacterAssembler> Instance();

  void Describe(Fields& fields) override;

  // Outfits

  // By kind.
  static PartMap ConvertPlayerPartsInfo(std::span<const int> partsIDs);
  static PartMap ConvertPlayerPartsInfo(const IItemConvertible& user);
  static PartMap ConvertPlayerPartsInfo(const EquipItem& equipItem);
  static PartMap ConvertPlayerPartsInfo(const RoomUserInfo& user);
  static PartMap ConvertPlayerPartsInfo(const SlotPlayer& user);
  // From "#RRGGBB" or an index into the palette. Anything else gives the palette's first colour.
  static int ColorHexaCodeToDecimal(std::string_view htmlStringHexa);
  static std::string ColorDecimalToHexaCode(int rgbDecimal);

  // Avatars. One that fails half way is destroyed, and the exception passed on.

  // A walking avatar, or with `table` one that is only for show. `player` is the player's own.
  Ref<CharacterParts> RefineCreatePlayer(bool player, std::string objName, bool table, Ref<SceneObject> parent,
                                         std::string nickname, Gender gender, const PartMap& playerPartsInfo);
  // The same, ready to ride before its first frame.
  Ref<CharacterParts> RefineCreatePlayerAsync(bool player, std::string objName, bool table, Ref<SceneObject> parent,
                                              std::string nickname, Gender gender, const PartMap& playerPartsInfo);
  // A user in a seat of a card table.
  Ref<CharacterParts> RefineCreateTablePlayerParts(bool drawHead, Ref<SceneObject> parent,
                                                   const PositionInfo& positionInfo, std::string nickname,
                                                   Gender gender, const PartMap& playerPartsInfo);
  Ref<CharacterParts> RefineTestCreateParts(Gender gender, bool table, bool drawHead, const PositionInfo& positionInfo);

  // Libraries

  Ref<SceneObject> FbxParts() const { return m_fbxParts; }
  Ref<SceneObject> FbxAccs() const { return m_fbxAccs; }
  // Makes the libraries anew if one of them has been destroyed.
  void LoadParts();
  // A hidden object from outside the libraries, which lasts until `UnloadAssetBundle`. Empty for an unknown address.
  Ref<SceneObject> LoadResourceInAddressableAsync(std::string_view resourcePath);
  void UnloadAssetBundle();

  // The template of a part, or empty. Faces are kept by body; for all other kinds `bodyID` is -1.
  Ref<SceneObject> GetPartsObject(Gender gender, Kind kind, std::string path, int bodyID);
  // A copy, whose clips may be replaced.
  AssetRef<AnimatorController> GetRuntimeAnimatorController(Gender gender, bool table) const;

 private:
  using Holders = std::map<Kind, std::vector<Ref<SceneObject>>>;

  void OnCreate() override;
  void OnDestroy() override { UnloadAssetBundle(); }

  const Holders& HoldersOf(Gender gender);
  Ref<CharacterParts> Build(ResourceType type, Ref<SceneObject> parent, std::string nickname, Gender gender,
                            FunctionRef<void(CharacterParts&)> finish);

  std::vector<AssetRef<AnimatorController>> animatorMovable, animatorTable;  // by gender
  std::vector<Ref<SceneObject>> m_handleList;
  std::map<Gender, Holders> cachingTransformDict;
  Ref<SceneObject> m_fbxParts, m_fbxAccs;
};

}  // namespace quellin
