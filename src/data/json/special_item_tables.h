/*
 * Holds the rows for special items and for their animations, which are found by item, by row ID or
 * by emotion. An item row maps its numbered columns through its own Describe, and its two list
 * methods leave out the slots that were not filled.
 */
#pragma once

#include <array>

#include "data/assets/asset_kinds.h"
#include "data/csv/avatar_scripts.h"
#include "data/csv/emotion_scripts.h"
#include "data/json/data_table.h"

// Avatar items that hide other parts and bring animations of their own.
namespace quellin {

struct SpecialItem_Property {
  // The array has no initialiser, so without this its values would be indeterminate. A slot that
  // the file does not fill stays None, and DisableList drops it.
  SpecialItem_Property() { Disable_Kind.fill(AvatarItemScriptData::Kind::None); }

  int ID = 0;
  int ItemID = 0;
  ResourceType ItemResourceType{};
  // The file numbers them: "Disable_Kind_0", "Disable_Kind_Name_0".
  std::array<AvatarItemScriptData::Kind, 10> Disable_Kind;
  std::array<std::string, 5> Disable_Kind_Name;

  void Describe(Fields& fields);
  // What it hides, without the empty slots.
  std::vector<AvatarItemScriptData::Kind> DisableList() const;
  std::vector<std::string> DisableStrList() const;
};

class SpecialItem_Table final : public BaseDataTable<SpecialItem_Table, SpecialItem_Property> {
 public:
  // `ItemID` and `ID` are separate fields, so the two look-ups are not interchangeable.
  const SpecialItem_Property* GetProperty(int ItemID) const;
  const SpecialItem_Property* GetPropertyByID(int id) const;
};

struct SpecialItemAnimation_Property {
  int ItemID = 0;
  int EmotionID = 0;
  std::string Item_AnimTitle;
  EmotionScriptData::Connect ConnectType = EmotionScriptData::Connect::None;

  RECORD_FIELDS(ItemID, EmotionID, Item_AnimTitle, ConnectType)
};

class SpecialItemAnimation_Table final
    : public BaseDataTable<SpecialItemAnimation_Table, SpecialItemAnimation_Property> {
 public:
  // One item can have several animations, hence a list.
  std::vector<const SpecialItemAnimation_Property*> GetProperty(int itemId) const;
  std::vector<const SpecialItemAnimation_Property*> GetPropertyByConnectID(int emotionId,
                                                                           EmotionScriptData::Connect connect) const;
};

}  // namespace quellin
