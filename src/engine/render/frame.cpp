#include "engine/render/frame.h"

#include "engine/render/gpu.h"

namespace quellin {

void DrawFrame() {
  gpu::ClearColor(kBlack);
  gpu::ClearDepth();
}

}  // namespace quellin
