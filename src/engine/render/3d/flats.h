#pragma once

#include <string>

#include "engine/render/3d/renderer.h"

// Flat things that stand in a scene. Each shows its front to a camera that looks along its z axis.
namespace quellin {

class Sprite;

class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer();
  void Describe(Fields& fields) override;

  // Without a size, a hundred of the sprite's units make one of the scene. With one, the sprite's borders keep that
  // scale.
  Vec2 Size() const;
  void SetSize(Vec2 size) { m_size = size; }

  Bounds WorldBounds() const override;
  void Submit(Painter& painter) override;

  std::shared_ptr<Sprite> sprite;
  bool faceCamera = false;

 private:
  std::optional<Vec2> m_size;
  Mesh m_mesh;
  std::pair<std::shared_ptr<Sprite>, Vec2> m_shown;
};

// Plain text as a mesh, centred on its object from top to bottom. For layout or markup, put a `Text` on a canvas in
// world space.
class TextMesh final : public MeshRenderer {
 public:
  void Describe(Fields& fields) override;

  const std::string& GetText() const { return m_look.text; }
  void SetText(std::string text) { m_look.text = std::move(text); }
  Color GetColor() const { return m_look.color; }
  void SetColor(Color textColor) { m_look.color = textColor; }

  const std::shared_ptr<Mesh>& GetMesh() const override;
  Bounds WorldBounds() const override;
  void Submit(Painter& painter) override;
  void SubmitSeen(Painter& painter, const Bounds& worldBounds) override;
  // Lays the text out again when it is next needed, as when the fonts have changed.
  void Reshape() { m_built.reset(); }

  bool faceCamera = false;

 private:
  struct Look {
    std::string text;
    Color color = kWhite, outline = kClear;
    float size = 0.2f;       // of the font, in units of the scene
    float maxWidth = 0;      // a longer text shrinks
    float alignment = 0.5f;  // 0 starts at the object, 1 ends there
    int weight = 700;

    bool operator==(const Look&) const = default;
  };

  // Rebuilds the mesh if the look has changed: when it is next needed, not at each change.
  void Refresh();

  Look m_look;
  std::optional<Look> m_built;
};

// A soft patch of light that always faces the camera: the halo of a lamp or sign.
class Glow final : public Renderer {
 public:
  void Describe(Fields& fields) override;
  Bounds WorldBounds() const override;
  void Submit(Painter& painter) override;

  Vec2 size{1};
  // Metres beyond its object on the line of sight, where it is drawn that much larger and so looks the same size: what
  // stands at the object, as the head of a figure that it lights, hides its middle, and it shines round it.
  float behind = 0;
};

// A soft dark patch on the ground at its object, for things that move. A model can hold its own as a `shadow` shape.
// It lies level, `lift` over its object's origin, however the object is turned or tilted: a card turned face down
// keeps its shadow under it on the felt, and a figure that leans keeps it flat on the floor. Size and lift are in the
// object's own measure, so they follow its scale.
class ContactShadow final : public Renderer {
 public:
  ContactShadow() { color = {0.01f, 0.01f, 0.04f, 0.6f}; }
  void Describe(Fields& fields) override;
  Bounds WorldBounds() const override;
  void Submit(Painter& painter) override;

  Vec2 size{1};
  float lift = 0.012f;  // clear of the ground that the origin stands on
  // For a flat thing that may be lifted on one edge, as a card bent up off the felt: the patch lies under its lowest
  // corner, on what that edge rests on, not level with its middle, where it would cut through it.
  bool onEdge = false;

 private:
  Mat4 Placement() const;
};

}  // namespace quellin
