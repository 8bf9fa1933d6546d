/*
 * Gives each kind of scene a value that the rest of the program can compare, with a helper that
 * tests a scene against a short list.
 */
#pragma once

#include <initializer_list>

#include "engine/base/enum.h"

namespace quellin {

// Values count up from `None` at -1, so `Start` is 0 and an insertion shifts those after it.
// `None` means no scene, while `Empty` is a scene that can be loaded.
NAMED_ENUM(SceneType, None = -1, Start, Intro, Home, Street_Main, Indoor_Main, Game_Baccara, Game_Baccara_Multi,
           Game_Holdem_Multi, Game_Blackjack_Multi, Fitting_Room, Slot, Indoor_Stadium, Game_Holdem_Tournament,
           Game_Holdem_Tournament_2, Game_Holdem_Tournament_3, Game_Holdem_Tournament_Enter, Game_Holdem_Tournament_WIN,
           Game_Holdem_Tournament_WIN_Web, Indoor_KX_1F, Indoor_KX_2F, Indoor_KX_3F, Indoor_Paradise,
           Game_Baccara_Paradise, Game_Baccara_Multi_Paradise, Game_Holdem_Multi_Paradise,
           Game_Blackjack_Multi_Paradise, Indoor_Holdem_Pub_1, Game_Holdem_Pub_1, Game_Holdem_1F, Game_Holdem_2F,
           Game_Holdem_T1, Game_Holdem_T2, Game_Holdem_T3, Game_Holdem_KR_T1, Tournament_Intro, Club_Setting_Room,
           Street_Holdem_Pub, Empty);

// An empty list gives false.
inline bool IsOneOf(SceneType scene, std::initializer_list<SceneType> scenes) {
  for (const SceneType each : scenes) {
    if (each == scene) return true;
  }
  return false;
}

}  // namespace quellin
