#pragma once

#include "ui/stack/game_ui_sequence.h"

namespace quellin {

// Pushes the screen, or tells the player that it is coming soon while its template is not written.
Ref<GameUISequence> PushLobbyScreen(GAME_UI_MODE mode, const Parameters& parameters = {});
// Whether that screen has a template.
bool HasLobbyScreen(GAME_UI_MODE mode);

}  // namespace quellin
