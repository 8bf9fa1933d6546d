#pragma once

#include <span>

namespace quellin {

class Camera;
class Canvas;
class SceneObject;

// Builds what `Canvas::Draw` would draw with the camera, painting into the atlas what it needs, and draws nothing.
// It stops at a full atlas, which only drawing may empty. False where the canvas shows nothing: no graphic below it
// that is shown and not wholly transparent.
bool BuildMeshes(const Canvas& canvas, const Camera* camera);

// Makes the programs that `Canvas::Draw` would draw with, and those that it would take once the controls that grey when
// disabled are, and draws nothing. Stops at a full atlas, as `BuildMeshes` does. `joinsOthers` is for a canvas of
// copies laid out on their own (`CanvasBatch::Ready`). The objects of `hidden` that are inactive are taken in as though
// they were active, and what is below them with them.
void ReadyPrograms(const Canvas& canvas, const Camera* camera, bool joinsOthers = false,
                   std::span<const SceneObject* const> hidden = {});

// A graphic drawn at `scale` times its canvas's size has its mesh built for the next power of the square root of two
// up, so that a pulsing text is painted at a few sizes only. Counted in those powers, so that steps compare exactly.
int ScaleStep(float scale);
float ScaleOfStep(int step);

}  // namespace quellin
