/*
 * Scene components that fetch a scene's parts by name and choose which tournament flags to show.
 * BackgroundLoader turns the active scene's name into resource kinds and loads them under its
 * parents, while GroundTournamentFlagController compares each flag entry with the current kind of
 * tournament. Both do their work once, in OnStart.
 */
#include "world/scene_pieces.h"

#include <algorithm>

#include "app/game_data.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "engine/scene/scene.h"
#include "scenes/scene_manager.h"

namespace quellin {

REGISTER_COMPONENT(BackgroundLoader);
REGISTER_COMPONENT(StreetMain);
REGISTER_COMPONENT(IndoorParadiseMain);
REGISTER_COMPONENT(StreetTreasure);
REGISTER_COMPONENT(EventActionTableGame);
REGISTER_COMPONENT(GroundTournamentFlagController);

void BackgroundLoader::OnStart() {
  std::string prefix = Scenes::Active()->Name();
  // Scene names may hold dashes, which an enumerator's name cannot.
  std::ranges::replace(prefix, '-', '_');
  Load(prefix, BACKGROUND, tf_Map);
  Load(prefix, CHARACTER, tf_CrowdNPC);
}

// Without a `place` the part goes under this component's own object. The loaded object is named
// after the parent, not the kind: prefix "Street_Main" under "Map" gives "Street_Main_Map".
void BackgroundLoader::Load(const std::string& prefix, std::string_view name, Ref<SceneObject> place) {
  const std::string kind = prefix + "_" + std::string(name);
  const std::optional<ResourceType> type = ParseEnum<ResourceType>(kind);
  if (!type) return Debug::LogError("Not Exist ResoruceType. ResourceType = {}", kind);
  const Ref<SceneObject> parent = place ? place : Object();
  if (const Ref<SceneObject> loaded = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(*type, parent))
    loaded->SetName(prefix + "_" + parent->Name());
}

Ref<SceneObject> GroundTournamentFlagController::TournamentFlagByType::Flag() const {
  return SceneManager::Instance()->IsTourmentScene() ? m_ingame : m_indoor;
}

// The tournament data is read only while a tournament is being played.
GroundTournamentFlagController::TOURNAMENT_TYPE GroundTournamentFlagController::Shown() {
  const GameData& join = *GameData::Instance();
  return join.PlayTournament() ? join.tournamentData->GetTournamentType() : TOURNAMENT_TYPE::Free;
}

// Entries of other kinds are switched off as well, so flags left active in the scene do not stay
// visible.
void GroundTournamentFlagController::OnStart() {
  const TOURNAMENT_TYPE shown = Shown();
  for (const TournamentFlagByType& entry : _tournamentFlags) {
    GameUtil::SafeActive(entry.Flag(), entry.tournamentType == shown);
  }
}

}  // namespace quellin
