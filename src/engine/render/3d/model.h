#pragma once

#include "engine/render/3d/shapes.h"

namespace quellin {

// What a shape hands down to those within it, unless they say otherwise.
struct ShapeLook {
  std::optional<Color> color;  // translucent below an alpha of 1
  std::optional<float> glow, gloss;
  std::optional<bool> tinted;  // false keeps the colour whatever the material's
  std::optional<int> material;
  // One bone, or a chain: then each vertex follows the stretch that it lies along.
  std::vector<std::string> bones;
  std::optional<float> blend;  // how far either side of a joint two bones share a vertex
};

// A placed and coloured solid, with further ones in its space.
struct Shape : ShapeGeometry {
  Vec3 position{0}, rotation{0}, scale{1};
  ShapeLook look;
  std::optional<Color> shade;  // the colour at its lowest point
  Vec4 uv{0, 0, 1, 1};         // left, bottom, width and height of its area of the texture
  bool mirror = false;         // adds a twin across x = 0, on the bones of the other side
  std::vector<Shape> shapes;

  void Describe(Fields& fields);
};

// Many shapes that make one mesh.
struct Model : Shape {
  std::vector<Joint> skeleton;
  // Its triangles are made when the mesh is first drawn or asked about, not when it is loaded: for the part libraries,
  // of which a figure wears a few.
  bool later = false;

  void Describe(Fields& fields);
  // The skeleton, with the twin of each mirrored joint.
  std::vector<Joint> Joints() const;
  // The mesh's bones are only those that move it. Throws DataError.
  std::shared_ptr<Mesh> Build() const;
  // Its triangles alone. Throws DataError.
  MeshData BuildData() const;
  // The same, shared with every renderer built from an equal description for as long as any of them holds it.
  std::shared_ptr<Mesh> BuildShared() const;
};

}  // namespace quellin
