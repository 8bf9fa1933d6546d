/*
 * Holds the names of the scenes as constants and declares the conversions between a scene's type,
 * its name and its asset path. The constants feed the lookup table beside the conversions, which
 * finds names by containment, so a name that is part of another one affects how both are
 * recognised. The class has only static members and keeps no state; `SceneManager` inherits it to
 * use the names and conversions as its own.
 */
#pragma once

#include <string>
#include <string_view>

#include "scenes/scene_type.h"

namespace quellin {

// With a single value there is nothing to choose yet: `GetScenePath` gives the same path whatever
// is passed.
enum class ScenePathType { Default = -1 };

// Between a scene's type, name and address.
class SceneNames {
 public:
  // The name replaces `{0}`. The fixed part contains none of the scene names, so a full path is
  // recognised as the same type as the bare name.
  static constexpr std::string_view Scene_Path = "Assets/A-Orl-Client/Scenes/{0}.scene";

  // A new name also needs an entry in `kWords`, above each shorter name that it contains. This one
  // is also compared for equality with the active scene's name when the start-up check ends, so it
  // has to match exactly.
  static constexpr std::string_view SceneName_Start = "Start";
  static constexpr std::string_view SceneName_Intro = "Intro";
  static constexpr std::string_view SceneName_Home = "Home";
  static constexpr std::string_view SceneName_Street_Main = "Street-Main";
  static constexpr std::string_view SceneName_Indoor_Main = "Indoor-Main";
  static constexpr std::string_view SceneName_Game_Baccara = "Game-Baccara";
  static constexpr std::string_view SceneName_Game_Baccara_Multi = "Game-Baccara-Multi";
  static constexpr std::string_view SceneName_Game_Holdem_Multi = "Game-Holdem-Multi";
  static constexpr std::string_view SceneName_Game_Blackjack_Multi = "Game-Blackjack-Multi";
  static constexpr std::string_view SceneName_Fitting_Room = "FittingRoom";
  static constexpr std::string_view SceneName_Indoor_Stadium = "Indoor-Stadium";
  // Contains "Game-Holdem-Multi", unlike the two names that follow, so it has to be tested before
  // that one.
  static constexpr std::string_view SceneName_Game_Holdem_Tournament = "Game-Holdem-Multi-T-1";
  static constexpr std::string_view SceneName_Game_Holdem_Tournament_2 = "Game-Holdem-T-2";
  static constexpr std::string_view SceneName_Game_Holdem_Tournament_3 = "Game-Holdem-T-3";
  static constexpr std::string_view SceneName_Game_Holdem_Tournament_Enter = "Stadium-Tournament";
  // Contains "Indoor-Stadium", so tested later it would be taken for the stadium itself.
  static constexpr std::string_view SceneName_Game_Holdem_Tournament_WIN = "Indoor-Stadium-Win";
  // Contains "KX-3F" and has to be tested before it.
  static constexpr std::string_view SceneName_Game_Holdem_Tournament_WIN_Web = "KX-3F_Win(Web)";
  static constexpr std::string_view SceneName_Indoor_KX_1F = "KX-1F";
  static constexpr std::string_view SceneName_Indoor_KX_2F = "KX-2F";
  static constexpr std::string_view SceneName_Indoor_KX_3F = "KX-3F";
  static constexpr std::string_view SceneName_Indoor_Paradise = "Indoor-Paradise";
  // Contains "Game-Baccara" but not "Game-Baccara-Multi", so only its place before the former
  // matters.
  static constexpr std::string_view SceneName_Game_Baccara_Paradise = "Game-Baccara-Single-P-1";
  static constexpr std::string_view SceneName_Game_Baccara_Multi_Paradise = "Game-Baccara-Multi-P-1";
  static constexpr std::string_view SceneName_Game_Holdem_Multi_Paradise = "Game-Holdem-Multi-P-1";
  static constexpr std::string_view SceneName_Game_Blackjack_Multi_Paradise = "Game-Blackjack-Multi-P-1";
  static constexpr std::string_view SceneName_Indoor_Holdem_Pub_1 = "Indoor-Holdempub-1";
  static constexpr std::string_view SceneName_Game_Holdem_Pub_1 = "Game-Holdem-Pub-1";
  static constexpr std::string_view SceneName_Game_Holdem_1F = "Game-Holdem-1F";
  static constexpr std::string_view SceneName_Game_Holdem_2F = "Game-Holdem-2F";
  // Differs from the tournament names by a hyphen: "Game-Holdem-T2" is not part of
  // "Game-Holdem-T-2", nor the reverse, so their order is free.
  static constexpr std::string_view SceneName_Game_Holdem_T1 = "Game-Holdem-T1";
  static constexpr std::string_view SceneName_Game_Holdem_T2 = "Game-Holdem-T2";
  static constexpr std::string_view SceneName_Game_Holdem_T3 = "Game-Holdem-T3";
  static constexpr std::string_view SceneName_Game_Holdem_KR_T1 = "Game-Holdem-KR-T1";
  // Contains "Intro", so it has to be tested first.
  static constexpr std::string_view SceneName_Tournament_Intro = "Tournament-Intro";
  static constexpr std::string_view SceneName_Club_Setting_Room = "ClubSettingRoom";
  static constexpr std::string_view SceneName_Street_Holdem_Pub = "Street-HoldemPub";
  static constexpr std::string_view SceneName_Empty = "EmptyScene";

  // Empty for `None` and for `Slot`, whose scenes are loaded by addresses of their own.
  static std::string_view GetSceneName(SceneType state);
  // Empty for `None`.
  static std::string GetScenePath(ScenePathType pathType, SceneType state);
  // By the first scene name that the text contains, or "Slot"; else `Empty`. So no folder may be named like a scene.
  static SceneType GetSceneTypeByName(std::string_view scenename);
};

}  // namespace quellin
