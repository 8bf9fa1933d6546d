/*
 * Dresses a figure from JSON for the avatar tests and reads back what shows in a slot. Assemble
 * parses the text into a record, turns that into a part list and hands it to the assembler, which
 * the fixture loads as it is constructed.
 */
#pragma once

#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "data/assets/resource_table.h"
#include "engine/base/json.h"
#include "net/models/player_items.h"
#include "tests/support/data_test.h"

namespace quellin {

class AvatarTest : public DataTest {
 protected:
  using Kind = AvatarItemScriptData::Kind;

  template <class Record = EquipItem>
  Ref<CharacterParts> Assemble(std::string_view json, Gender gender = Gender::Man) {
    return m_assembler->RefineCreatePlayerAsync(false, "Guest", false, nullptr, "Guest", gender,
                                                CharacterAssembler::ConvertPlayerPartsInfo(FromJson<Record>(json)));
  }

  // The name of the object that shows in a slot; empty for none.
  static std::string Shown(Ref<CharacterParts> avatar, Kind kind) {
    // A part that is switched off reads the same as an empty slot.
    const Ref<SceneObject> part = avatar->GetPartsInfo(kind)->go_MyPartObject;
    return part && part->IsActive() ? part->Name() : "";
  }

  Ref<CharacterAssembler> m_assembler =
      ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<CharacterAssembler>(
          ResourceType::CharacterAssembler);
};

}  // namespace quellin
