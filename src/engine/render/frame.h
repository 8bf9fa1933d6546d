#pragma once

namespace quellin {

// Draws everything into the current target, which has the size of the screen: first the cameras that draw into
// textures, then the others from the lowest depth up, each with its canvases, and last the overlay canvases.
// Needs a drawing context.
void DrawFrame();

}  // namespace quellin
