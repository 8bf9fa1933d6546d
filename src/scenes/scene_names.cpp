/*
 * Turns scene types into names and paths, and names or paths back into types, with the one table
 * `kWords` behind both directions. Going from a type is a search for the equal entry, where order
 * has no effect. Going from a text takes the first entry whose word lies inside it, so there the
 * order decides the answer. A type without an entry has no name and is never recognised in a text.
 */
#include "scenes/scene_names.h"

#include "engine/base/format.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

// In the order of testing: a name comes before the names that it contains.
constexpr std::pair<SceneType, std::string_view> kWords[] = {
    {SceneType::Start, SceneNames::SceneName_Start},
    {SceneType::Tournament_Intro, SceneNames::SceneName_Tournament_Intro},
    {SceneType::Intro, SceneNames::SceneName_Intro},
    {SceneType::Home, SceneNames::SceneName_Home},
    {SceneType::Street_Main, SceneNames::SceneName_Street_Main},
    {SceneType::Game_Baccara_Multi_Paradise, SceneNames::SceneName_Game_Baccara_Multi_Paradise},
    {SceneType::Game_Baccara_Paradise, SceneNames::SceneName_Game_Baccara_Paradise},
    {SceneType::Game_Holdem_Multi_Paradise, SceneNames::SceneName_Game_Holdem_Multi_Paradise},
    {SceneType::Game_Blackjack_Multi_Paradise, SceneNames::SceneName_Game_Blackjack_Multi_Paradise},
    {SceneType::Game_Holdem_Tournament, SceneNames::SceneName_Game_Holdem_Tournament},
    {SceneType::Game_Holdem_Tournament_2, SceneNames::SceneName_Game_Holdem_Tournament_2},
    {SceneType::Game_Holdem_Tournament_3, SceneNames::SceneName_Game_Holdem_Tournament_3},
    {SceneType::Game_Baccara_Multi, SceneNames::SceneName_Game_Baccara_Multi},
    {SceneType::Game_Baccara, SceneNames::SceneName_Game_Baccara},
    {SceneType::Game_Holdem_Multi, SceneNames::SceneName_Game_Holdem_Multi},
    {SceneType::Game_Blackjack_Multi, SceneNames::SceneName_Game_Blackjack_Multi},
    {SceneType::Fitting_Room, SceneNames::SceneName_Fitting_Room},
    {SceneType::Slot, "Slot"},
    {SceneType::Game_Holdem_Tournament_Enter, SceneNames::SceneName_Game_Holdem_Tournament_Enter},
    {SceneType::Game_Holdem_Tournament_WIN, SceneNames::SceneName_Game_Holdem_Tournament_WIN},
    {SceneType::Game_Holdem_Tournament_WIN_Web, SceneNames::SceneName_Game_Holdem_Tournament_WIN_Web},
    {SceneType::Indoor_Main, SceneNames::SceneName_Indoor_Main},
    {SceneType::Indoor_Paradise, SceneNames::SceneName_Indoor_Paradise},
    {SceneType::Indoor_Stadium, SceneNames::SceneName_Indoor_Stadium},
    {SceneType::Indoor_KX_1F, SceneNames::SceneName_Indoor_KX_1F},
    {SceneType::Indoor_KX_2F, SceneNames::SceneName_Indoor_KX_2F},
    {SceneType::Indoor_KX_3F, SceneNames::SceneName_Indoor_KX_3F},
    {SceneType::Indoor_Holdem_Pub_1, SceneNames::SceneName_Indoor_Holdem_Pub_1},
    {SceneType::Game_Holdem_Pub_1, SceneNames::SceneName_Game_Holdem_Pub_1},
    {SceneType::Club_Setting_Room, SceneNames::SceneName_Club_Setting_Room},
    {SceneType::Street_Holdem_Pub, SceneNames::SceneName_Street_Holdem_Pub},
    {SceneType::Game_Holdem_1F, SceneNames::SceneName_Game_Holdem_1F},
    {SceneType::Game_Holdem_2F, SceneNames::SceneName_Game_Holdem_2F},
    {SceneType::Game_Holdem_T1, SceneNames::SceneName_Game_Holdem_T1},
    {SceneType::Game_Holdem_T2, SceneNames::SceneName_Game_Holdem_T2},
    {SceneType::Game_Holdem_T3, SceneNames::SceneName_Game_Holdem_T3},
    {SceneType::Game_Holdem_KR_T1, SceneNames::SceneName_Game_Holdem_KR_T1},
    {SceneType::Empty, SceneNames::SceneName_Empty},
};

}  // namespace

// The view points at a string literal, so it stays valid after the call. `Slot` is passed over
// because its word is a fragment to look for, not the name of one scene.
std::string_view SceneNames::GetSceneName(SceneType state) {
  for (const auto& [type, word] : kWords) {
    if (type == state && type != SceneType::Slot) return word;
  }
  // `None` has no entry, so it ends here as `Slot` does.
  return {};
}

// The path type has no influence. `Home` gives "Assets/A-Orl-Client/Scenes/Home.scene". `None`
// alone is turned away: `Slot` gets the pattern with an empty name in it, not an empty text.
std::string SceneNames::GetScenePath(ScenePathType, SceneType state) {
  return state == SceneType::None ? "" : FormatText(Scene_Path, GetSceneName(state));
}

SceneType SceneNames::GetSceneTypeByName(std::string_view scenename) {
  for (const auto& [type, word] : kWords) {
    // "Game-Baccara-Multi-P-1" also contains "Game-Baccara-Multi" and "Game-Baccara"; its own
    // entry stands above both, so it gives `Game_Baccara_Multi_Paradise`.
    if (Contains(scenename, word)) return type;
  }
  // An empty text ends here too, so `Empty` does not prove that the text named the empty scene.
  return SceneType::Empty;
}

}  // namespace quellin
