#pragma once

#include "engine/animation/tween.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

// Pushes the screen, or tells the player that it is coming soon while its template is not written.
Ref<GameUISequence> PushLobbyScreen(GAME_UI_MODE mode, const Parameters& parameters = {});
// Whether that screen has a template.
bool HasLobbyScreen(GAME_UI_MODE mode);

// Shows a notice for a moment, fading in and out, unless it is showing already.
Tween FlashNotice(Ref<CanvasGroup> notice);

}  // namespace quellin
