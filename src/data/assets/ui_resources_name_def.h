/*
 * Gathers path prefixes, address patterns and sprite names as compile-time constants, which need
 * no set-up.
 */
#pragma once

#include <string_view>

// Fixed addresses and sprite names. The patterns are for `FormatText`.
namespace quellin::UIResourcesNameDef {

// This path and the next end in a slash, so a name can follow directly. The three after them
// don't, so the caller adds one, as `CsvAddress` does.
inline constexpr std::string_view DEFAULT_PRFABS_PATH = "Assets/A-Orl-Client/Prefabs/";
inline constexpr std::string_view FX_PRFABS_PATH = "Assets/A-Assets/Common/FX/Prefabs/";
inline constexpr std::string_view DEFAULT_SPRITES_PATH = "Assets/A-Assets/Tolvary/Sprites";
inline constexpr std::string_view DEFAULT_CSV_PATH = "Assets/A-Orl-Client/Table/Csv";
inline constexpr std::string_view DEFAULT_LOCAL_TABLE_PATH = "Assets/A-Orl-Client/Table/Local";
// The name fills `{0}` without its extension: `MainUI_Table` ends the address as
// `MainUI_Table.json`.
inline constexpr std::string_view TABLE_JSON_PATH = "Assets/A-Orl-Client/Table/JSON/{0}.json";
inline constexpr std::string_view SKINNED_MESH_ANIMATION_TABLE_JSON_PATH =
    "Assets/A-Orl-Client/Table/JSON/SkinnedMeshAnimation/{0}.json";
inline constexpr std::string_view POPUP_PATH = "Assets/A-Orl-Client/Prefabs/Popup/{0}.template";
// Takes a folder and then a name. `Popup` and `Notice` give the same address as `POPUP_PATH` with
// `Notice`.
inline constexpr std::string_view POPUP_REPLCAE_PATH = "Assets/A-Orl-Client/Prefabs/{0}/{1}.template";
inline constexpr std::string_view UI_PATH = "Assets/A-Orl-Client/Prefabs/UI/{0}.template";
inline constexpr std::string_view UI_ITEM_PATH = "Assets/A-Orl-Client/Prefabs/UI/Items/{0}.template";
inline constexpr std::string_view TEST_MASTER = "Assets/A-Orl-Client/Prefabs/TestMaster.template";
inline constexpr std::string_view MASK_SPRITE_0 = "Orl-Circle";
// Has the same text as `BG_SPRITE_1`, but a change to one doesn't reach the other.
inline constexpr std::string_view MASK_SPRITE_1 = "Closet-Item-Back-0";
inline constexpr std::string_view BG_SPRITE_0 = "Closet-Color-Back-0";
inline constexpr std::string_view BG_SPRITE_1 = "Closet-Item-Back-0";

}  // namespace quellin::UIResourcesNameDef
