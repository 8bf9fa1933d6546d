/*
 * Searches the avatar, mount and voice tables and builds image names, shown names and sound
 * addresses from their rows. Searches for one row give a pointer or null; the others give a list,
 * which is empty when nothing matches. The ID lists are made by taking one column from the rows
 * found.
 */
#include "data/csv/avatar_scripts.h"

#include <fmt/format.h>

#include "data/lang.h"

namespace quellin {

std::string AvatarItemScriptData::GetImageName() const {
  // Bodies and voice packs have no gender in their image names, so they are handled before the
  // gender is tested.
  if (kind == Kind::Body) return fmt::format("Body-C-{}", item_id);
  if (kind == Kind::VoicePack) return fmt::format("VoicePack-{}", item_id);
  if (!IsDefined(gender)) return {};
  // Item 12 of kind `Hair` gives `Hair-M-12` for a man, `Hair-W-12` for a woman and `Hair-12` for
  // both.
  const std::string_view letter = gender == Gender::Man ? "-M" : gender == Gender::Woman ? "-W" : "";
  return fmt::format("{}{}-{}", EnumName(kind), letter, item_id);
}

const AvatarItemScriptData* AvatarItemScript::GET(Kind kind, int id, Gender gender) const {
  const auto items = Where([&](const auto& row) { return row.kind == kind && row.item_id == id; });
  for (const AvatarItemScriptData* item : items) {
    // A sole match is returned whatever its gender. Among several the gender must be equal: with
    // rows for `Man` and `Commom`, asking for `Woman` gives null.
    if (items.size() == 1 || item->gender == gender) return item;
  }
  return nullptr;
}

std::vector<const AvatarItemScriptData*> AvatarItemScript::GET_LIST(Kind kind, std::optional<Gender> gender) const {
  // A given gender must match exactly, so asking for `Man` leaves out the `Commom` rows.
  // `GET_ITEMIDS` inherits this.
  return Where([&](const auto& row) { return row.kind == kind && (!gender || row.gender == gender); });
}

std::vector<int> AvatarItemScript::GET_ITEMIDS(Kind kind, Gender gender) const {
  return Column(GET_LIST(kind, gender), &AvatarItemScriptData::item_id);
}

std::vector<const AvatarItemScriptData*> AvatarItemScript::GET_DURATIONITEMLIST(Kind kind) const {
  // Items with a duration of 0 are kept for good, so they are left out.
  return Where([&](const auto& row) { return row.kind == kind && row.duration > 0; });
}

const MountItemScriptData* MountItemScript::GET(Kind kind, int itemID) const {
  return First([&](const auto& row) { return row.kind == kind && row.id == itemID; });
}

const MountItemScriptData* MountItemScript::GET_BY_ITEM_ID(int itemID) const {
  // The kind plays no part here, and where rows share an `item_id` the first one is given.
  return First([&](const auto& row) { return row.item_id == itemID; });
}

std::vector<const MountItemScriptData*> MountItemScript::GET_LIST(Kind kind) const {
  return Where([&](const auto& row) { return row.kind == kind; });
}

std::vector<std::string> MountItemScript::GET_NAMES_BY_SORT(Sort sort) const {
  return Column(Where([&](const auto& row) { return row.sort == sort; }), &MountItemScriptData::name);
}

std::vector<int> MountItemScript::GET_ITEMIDS(Kind kind) const {
  return Column(GET_LIST(kind), &MountItemScriptData::id);
}

std::vector<int> MountItemScript::GET_ITEMIDS(Sort sort) const {
  return Column(Where([&](const auto& row) { return row.sort == sort; }), &MountItemScriptData::id);
}

std::vector<const MountEmotionScriptData*> MountEmotionScript::GetSortList(MountEmotionScriptData::Sort sort) const {
  return Where([&](const auto& row) { return row.sort == sort; });
}

std::string VoicePackScriptData::GetName() const { return Lang::GET_UI(Name); }

std::vector<int> VoicePackScript::GET_IDs() const {
  // The condition accepts each row, so packs that are not for sale are listed too.
  return Column(Where([](const auto&) { return true; }), &VoicePackScriptData::ID);
}

std::string VoiceScriptData::GetName() const {
  // The text key is built from the number: `Kind` 3 and `Index` 2 give the text of `VOICEKIND_3`
  // followed by 2.
  return fmt::format("{} {}", Lang::GET_UI(fmt::format("VOICEKIND_{}", Kind)), Index);
}

std::string VoiceScriptData::GetFilePath(bool isWeb) const {
  if (Gender != quellin::Gender::Man && Gender != quellin::Gender::Woman) return {};
  const std::string_view folder = Gender == quellin::Gender::Man ? "P-Man/P-M" : "P-Woman/P-W";
  // The two emotes have short codes, and other kinds use their enum name. For a man with `VoiceID`
  // 2 and `Index` 1, `Call` ends the address as `P-Man/P-M-2/N-Call-1-2.wav`, and `EmotGood` ends
  // it as `P-Man/P-M-2/E-G-1-2.wav`. Renaming a member of `VoicPlayerType` would therefore change
  // the file that is looked for.
  const std::string kind = GetKind() == VoicPlayerType::EmotGood  ? "E-G"
                           : GetKind() == VoicPlayerType::EmotBad ? "E-B"
                                                                  : "N-" + EnumName(GetKind());
  return fmt::format("Assets/A-Assets/Common/{}/Casino/Voice/Player/{}-{}/{}-{}-{}.wav",
                     isWeb ? "Sounds_web" : "Sounds", folder, VoiceID, kind, Index, VoiceID);
}

std::vector<const VoiceScriptData*> VoiceScript::GetList(int voicePackID, Gender gender) const {
  // Lines that aren't active are included, so a caller that wants active ones must test
  // `IsActive`.
  return Where([&](const auto& row) { return row.VoiceID == voicePackID && row.Gender == gender; });
}

}  // namespace quellin
