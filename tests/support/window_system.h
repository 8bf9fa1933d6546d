#pragma once

namespace quellin {

// Posts the window system's own message that the mouse's left button went down or up at `milliseconds` on its clock,
// as the window library passes it on just before its own event for the change.
void PostWindowSystemButton(bool down, unsigned long milliseconds);

}  // namespace quellin
