/*
 * Defines the rows of the avatar item, mount, mount emotion and voice tables, with a script class
 * for each that searches them. A row lists its fields in `RECORD_FIELDS` and gives its key through
 * `GetKey`, and the script is keyed by that number. Searches by other fields are added on top. A
 * voice line refers to its pack through `VoiceID`.
 */
#pragma once

#include "data/avatar_kinds.h"
#include "data/csv/script.h"

namespace quellin {

struct AvatarItemScriptData {
  // `Count` follows the last ordinary kind and so equals 19, the number of kinds before it; a new
  // ordinary kind belongs ahead of it. `BodySet` and `None` have numbers of their own, outside
  // that run. The names matter too, as `GetImageName` puts them into image names.
  NAMED_ENUM(Kind, Body, HairColor, EyeColor, Face, Hair, Eyebrows, Mustache, BodyUp, BodyDown, Feet, Ears, Glasses,
             FingersL, FingersR, Neck, WristL, WristR, Skate, VoicePack, Count, BodySet = 100, None = 1000);

  int id = 0;
  // Rows of one kind may share this number, for instance one for each gender, so it can't serve as
  // the key.
  int item_id = 0;  // within the kind: what an outfit stores
  Kind kind = Kind::Body;
  Gender gender = Gender::Man;
  bool set = false;
  int duration = 0;  // 0 is for good
  int type = 0;      // the price's currency
  int price = 0;
  bool sell = false;
  int new_item = 0;

  RECORD_FIELDS(id, item_id, kind, gender, set, duration, type, price, sell, new_item)
  int GetKey() const { return id; }
  std::string GetImageName() const;
};

// The `using` line for `GET` keeps the base's look-up by key visible, which the overload declared
// here would otherwise hide.
class AvatarItemScript final : public Script_MapData<int, AvatarItemScriptData> {
 public:
  using Kind = AvatarItemScriptData::Kind;

  using Script_MapData::GET;
  // The gender matters only where several rows have that item number.
  const AvatarItemScriptData* GET(Kind kind, int id, Gender gender) const;
  std::vector<const AvatarItemScriptData*> GET_LIST(Kind kind, std::optional<Gender> gender = {}) const;
  std::vector<int> GET_ITEMIDS(Kind kind, Gender gender) const;
  std::vector<const AvatarItemScriptData*> GET_DURATIONITEMLIST(Kind kind) const;
  // `Body` gives false here, though its image name is also built apart from the other kinds.
  static bool IS_COLOR_BASE(Kind kind) { return kind == Kind::HairColor || kind == Kind::EyeColor; }
};

// Carries two numbers that can't be swapped: `id` is the key of the table, while `item_id` is
// found through `GET_BY_ITEM_ID`.
struct MountItemScriptData {
  NAMED_ENUM(Kind, None, WorldMove, SceneMove);
  NAMED_ENUM(Sort, None, Board, Skate);
  // Equal to the default `id`, so a row that was never filled in has this value.
  static constexpr int MOUNT_NONE = 0;

  int id = 0;       // what is owned and equipped
  int item_id = 0;  // what packages and mail name
  Gender gender = Gender::Man;
  std::string name;  // also of its picture and its model
  Kind kind = Kind::None;
  Sort sort = Sort::None;
  float speed = 0;
  int type = 0;
  int price = 0;
  bool sell = false;
  int new_item = 0;

  RECORD_FIELDS(id, item_id, gender, name, kind, sort, speed, type, price, sell, new_item)
  int GetKey() const { return id; }
  std::string GetImageName() const { return name; }
};

class MountItemScript final : public Script_MapData<int, MountItemScriptData> {
 public:
  using Kind = MountItemScriptData::Kind;
  using Sort = MountItemScriptData::Sort;

  using Script_MapData::GET;
  // This and `GET_ITEMIDS` go by `id`, not `item_id`.
  const MountItemScriptData* GET(Kind kind, int itemID) const;
  const MountItemScriptData* GET_BY_ITEM_ID(int itemID) const;
  std::vector<const MountItemScriptData*> GET_LIST(Kind kind) const;
  // Returns a reference, so no rows are copied, whereas `GET_LIST` builds a new list of pointers
  // at each call.
  const std::vector<MountItemScriptData>& GET_ALL_LIST() const { return GetList(); }
  std::vector<std::string> GET_NAMES_BY_SORT(Sort sort) const;
  std::vector<int> GET_ITEMIDS(Kind kind) const;
  // `Kind` and `Sort` both have a `None`, so the type of the argument decides which field is
  // compared.
  std::vector<int> GET_ITEMIDS(Sort sort) const;
  static bool IS_DETACHABLE(Kind) { return true; }
};

struct MountEmotionScriptData {
  // A separate type from `MountItemScriptData::Sort`, which also has `Skate`. A value of one must
  // be turned into the other before it is passed to `GetSortList`.
  NAMED_ENUM(Sort, None, Board);
  NAMED_ENUM(Kind, IdleMotion, MoveMotion, Emotion, EnterMotion, ExitMotion);

  int id = 0;
  Sort sort = Sort::None;
  Gender gender = Gender::Man;
  Kind kind = Kind::IdleMotion;
  int index = 0;
  std::string name;

  RECORD_FIELDS(id, sort, gender, kind, index, name)
  int GetKey() const { return id; }
};

class MountEmotionScript final : public Script_MapData<int, MountEmotionScriptData> {
 public:
  // Goes by the row's `id`, not by its `index`.
  const MountEmotionScriptData* GET_Emotion(int targetid) const { return Find(targetid); }
  std::vector<const MountEmotionScriptData*> GetSortList(MountEmotionScriptData::Sort sort) const;
};

struct VoicePackScriptData {
  int ID = 0;
  std::string Name;  // a text key
  // `Gender` is a plain number in this row, unlike in the other rows here, so it must be converted
  // before it is compared with the enum.
  int Gender = 0, Type = 0, Price = 0;
  bool Sell = false;
  int New_Item = 0;

  RECORD_FIELDS(ID, Name, Gender, Type, Price, Sell, New_Item)
  int GetKey() const { return ID; }
  // Gives the text itself, where the field `Name` holds only its key.
  std::string GetName() const;
};

class VoicePackScript final : public Script_MapData<int, VoicePackScriptData> {
 public:
  std::vector<int> GET_IDs() const;
};

// One line of a voice pack.
struct VoiceScriptData {
  int ID = 0;
  int VoiceID = 0;  // the pack
  // The field has the same name as its type, so inside this struct the enum must be written with
  // its namespace.
  quellin::Gender Gender = quellin::Gender::Man;
  // Stored as a number, which `GetKind` turns into a `VoicPlayerType`: 1 is `Call` and 7 is
  // `EmotGood`. Moving the members of that enum would change what the table's numbers mean.
  int Kind = 0;
  int Index = 0;
  int Active = 0;

  RECORD_FIELDS(ID, VoiceID, Gender, Kind, Index, Active)
  int GetKey() const { return ID; }
  std::string GetName() const;
  VoicPlayerType GetKind() const { return VoicPlayerType{Kind}; }
  // Numbers other than 1 count as inactive, including the default 0.
  bool IsActive() const { return Active == 1; }
  // The address of its sound; empty unless the speaker is a man or a woman.
  std::string GetFilePath(bool isWeb) const;
};

class VoiceScript final : public Script_MapData<int, VoiceScriptData> {
 public:
  using Script_MapData::GetList;
  // Both conditions must hold, so a pack with lines for men and women needs one call for each
  // gender. The base's `GetList`, which takes no arguments, stays usable through the `using` line.
  std::vector<const VoiceScriptData*> GetList(int voicePackID, Gender gender) const;
};

}  // namespace quellin
