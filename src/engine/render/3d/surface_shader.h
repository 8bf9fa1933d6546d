#pragma once

#include <compare>

#include "engine/render/gpu.h"

namespace quellin {

// Bones reach the surface program as a texture on this unit, `kBonesInRow` of them to a row.
inline constexpr int kBonesInRow = 64, kBoneUnit = 1;
// Solid skins drawn in one call at most, whose first bones a program takes four to a uniform.
inline constexpr int kJoinedAtMost = 64;

// What a surface's program is compiled with, each feature only for the surfaces that use it.
struct SurfaceFeatures {
  bool skinned, textured, cutout, solid, lit, fog, baked;
  int lamps;
  bool rim = true, highlight = true;

  auto operator<=>(const SurfaceFeatures&) const = default;
};

// The program that draws surfaces of those features, compiled the first time they are asked for and kept after.
gpu::Shader& SurfaceShader(const SurfaceFeatures& features);

}  // namespace quellin
