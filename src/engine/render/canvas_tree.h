#pragma once

namespace quellin {

class Camera;
class Canvas;

// Builds what `Canvas::Draw` would draw with the camera, painting into the atlas what it needs, and draws nothing.
// It stops at a full atlas, which only drawing may empty.
void BuildMeshes(const Canvas& canvas, const Camera* camera);

}  // namespace quellin
