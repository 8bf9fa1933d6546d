/*
 * Ties the numbered columns of the special items to arrays and searches the two tables. Describe
 * binds Disable_Kind and Disable_Kind_Name slot by slot, and DisableList and DisableStrList return
 * copies without the unused slots. The look-ups for one row give null when nothing matches, those
 * for several an empty list.
 */
#include "data/json/special_item_tables.h"

#include "engine/base/strings.h"

namespace quellin {

void SpecialItem_Property::Describe(Fields& fields) {
  OPTIONAL_FIELDS(ID, ItemID, ItemResourceType);
  // The bindings are references into the array, so a value read through them lands there. Their
  // names match the numbered columns, and their number must equal the array's size or the code
  // does not compile.
  auto& [Disable_Kind_0, Disable_Kind_1, Disable_Kind_2, Disable_Kind_3, Disable_Kind_4, Disable_Kind_5, Disable_Kind_6,
         Disable_Kind_7, Disable_Kind_8, Disable_Kind_9] = Disable_Kind;
  OPTIONAL_FIELDS(Disable_Kind_0, Disable_Kind_1, Disable_Kind_2, Disable_Kind_3, Disable_Kind_4, Disable_Kind_5,
                  Disable_Kind_6, Disable_Kind_7, Disable_Kind_8, Disable_Kind_9);
  auto& [Disable_Kind_Name_0, Disable_Kind_Name_1, Disable_Kind_Name_2, Disable_Kind_Name_3, Disable_Kind_Name_4] =
      Disable_Kind_Name;
  OPTIONAL_FIELDS(Disable_Kind_Name_0, Disable_Kind_Name_1, Disable_Kind_Name_2, Disable_Kind_Name_3,
                  Disable_Kind_Name_4);
}

std::vector<AvatarItemScriptData::Kind> SpecialItem_Property::DisableList() const {
  // The parentheses make this a vector of kinds; with braces it would hold the two iterators.
  std::vector kinds(Disable_Kind.begin(), Disable_Kind.end());
  std::erase(kinds, AvatarItemScriptData::Kind::None);
  return kinds;
}

std::vector<std::string> SpecialItem_Property::DisableStrList() const {
  std::vector names(Disable_Kind_Name.begin(), Disable_Kind_Name.end());
  std::erase_if(names, IsBlank);
  return names;
}

const SpecialItem_Property* SpecialItem_Table::GetProperty(int ItemID) const {
  return First([&](const auto& row) { return row.ItemID == ItemID; });
}

const SpecialItem_Property* SpecialItem_Table::GetPropertyByID(int id) const {
  return First([&](const auto& row) { return row.ID == id; });
}

std::vector<const SpecialItemAnimation_Property*> SpecialItemAnimation_Table::GetProperty(int itemId) const {
  return Where([&](const auto& row) { return row.ItemID == itemId; });
}

std::vector<const SpecialItemAnimation_Property*> SpecialItemAnimation_Table::GetPropertyByConnectID(
    int emotionId, EmotionScriptData::Connect connect) const {
  // Both must match, so a row for the same emotion with another ConnectType is left out.
  return Where([&](const auto& row) { return row.EmotionID == emotionId && row.ConnectType == connect; });
}

}  // namespace quellin
