#pragma once

#include <vector>

#include "core/cache_object.h"
#include "net/models/tournament_data.h"

namespace quellin {

// Brings a scene's background and its character container from the resource table, under the two parents, when it
// starts. The kinds are named after the scene: "Street-Main" asks for Street_Main_Background and
// Street_Main_CharacterGround.
class BackgroundLoader final : public Component {
 public:
  static constexpr std::string_view BACKGROUND = "Background", CHARACTER = "CharacterGround";

  void Describe(Fields& fields) override { OPTIONAL_FIELDS(tf_Map, tf_CrowdNPC); }

  // Logs, and makes nothing, for a kind that the table does not have.
  void Load(const std::string& prefix, std::string_view name, Ref<SceneObject> place);

  Ref<SceneObject> tf_Map, tf_CrowdNPC;

 private:
  void OnStart() override;
};

// Marks the street scene's root.
class StreetMain final : public Component {};

// Holds the Paradise floor's casino screen.
class IndoorParadiseMain final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(CasinoScreen); }

  Ref<SceneObject> CasinoScreen;
};

// A treasure of the street, by its number.
class StreetTreasure final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(index); }

  int index = 0;
};

// Marks a zone that leads to a table game; the zone does the rest.
class EventActionTableGame final : public Component {};

// Shows the flag of the kind of tournament being played, the free one outside any: the lobby's flags, or in a
// tournament scene the table's.
class GroundTournamentFlagController final : public CacheObject {
 public:
  using TOURNAMENT_TYPE = TournamentData::TOURNAMENT_TYPE;

  struct TournamentFlagByType {
    TOURNAMENT_TYPE tournamentType = TOURNAMENT_TYPE::NONE;
    Ref<SceneObject> m_indoor, m_ingame;

    RECORD_FIELDS(tournamentType, m_indoor, m_ingame)
    Ref<SceneObject> Flag() const;
  };

  void Describe(Fields& fields) override { OPTIONAL_FIELDS(_tournamentFlags); }

  // The kind that the flags show now.
  static TOURNAMENT_TYPE Shown();

  std::vector<TournamentFlagByType> _tournamentFlags;

 private:
  void OnStart() override;
};

}  // namespace quellin
