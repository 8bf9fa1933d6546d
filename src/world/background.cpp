/*
 * Registers the component and describes its fields as optional, so that a scene may leave some
 * out.
 */
#include "world/background.h"

#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"

namespace quellin {

REGISTER_COMPONENT(Background);

void Background::Describe(Fields& fields) {
  OPTIONAL_FIELDS(gameType, groundName, minimapCanvas, singleSeatPos, multiSeatPos, areaCameras, EventColliders);
}

}  // namespace quellin
