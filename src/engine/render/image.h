#pragma once

#include <memory>
#include <vector>

#include "engine/render/graphic.h"

namespace quellin {

class Sprite;
class Texture;

// Where a part-filled image grows from. The two round ones start at `fillStart`.
NAMED_ENUM(FillFrom, Left, Right, Bottom, Top, Clockwise, Anticlockwise);

// A sprite in its colour, or without one a plain rectangle. A sprite that has a border is sliced in nine; any
// other keeps its proportions unless told not to.
class Image : public Graphic {
 public:
  void Describe(Fields& fields) override;

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Gives the rectangle the size of the sprite.
  void SetNativeSize();
  void SetPreserveAspect(bool preserve) { Change(m_preserveAspect, preserve); }
  void SetRadius(float radius) { Change(m_radii, Vec4(radius)); }
  // Of the corners, in the rectangle's units: top left, top right, bottom right, bottom left.
  Vec4 Radii() const { return m_radii; }

  float FillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount) { Change(m_fillAmount, Clamp01(amount)); }
  // `start` is in degrees clockwise from the top.
  void SetFillFrom(FillFrom from, float start = 0);

  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

 protected:
  void OnFieldsChanged() override;
  void BuildMesh(CanvasMesh& mesh) override;
  // Adds all of the picture; the fill is cut out of it afterwards.
  virtual void AddPicture(CanvasMesh& mesh);
  void AddSprite(CanvasMesh& mesh, Rect area, Color color) const;

 private:
  std::shared_ptr<Sprite> m_sprite;
  Vec2 m_measured{0};
  bool m_preserveAspect = true;
  Vec4 m_radii{0};
  FillFrom m_fillFrom = FillFrom::Left;
  float m_fillAmount = 1, m_fillStart = 0;
};

// Shows a texture as it is: a download, a QR code, what a camera sees. Without one it shows nothing.
class TextureView : public Graphic {
 public:
  void Describe(Fields& fields) override;

  const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  // Gives the rectangle the size of the texture.
  void SetNativeSize();
  // The screen's pixels that the rectangle covers, at least one and at most a bitmap's side each way: the size of a
  // picture drawn for it pixel for pixel.
  Vec2i CoveredPixels() const;
  float Radius() const { return m_radius; }

 protected:
  void BuildMesh(CanvasMesh& mesh) override;

 private:
  std::shared_ptr<Texture> m_texture;
  Rect m_uv{{0, 0}, {1, 1}};
  float m_radius = 0;
};

// A line through points of the graphic's own space.
class Polyline : public Graphic {
 public:
  Polyline() { m_raycastTarget = false; }
  void Describe(Fields& fields) override;

  const std::vector<Vec2>& Points() const { return m_points; }
  void SetPoints(const std::vector<Vec2>& points) { Change(m_points, points); }
  float LineThickness() const { return m_thickness; }
  void SetLineThickness(float thickness) { Change(m_thickness, thickness); }

 protected:
  void BuildMesh(CanvasMesh& mesh) override;

 private:
  std::vector<Vec2> m_points;
  float m_thickness = 4;
  // How far a halo of the line's colour reaches.
  float m_glow = 0;
};

}  // namespace quellin
