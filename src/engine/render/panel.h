#pragma once

#include <vector>

#include "engine/render/image.h"

namespace quellin {

// A rounded box with a gradient, border, shadow and glow, sharp at any size. Its colour multiplies the fill only; the
// colour's alpha fades all of it. It is an image so that it can stand wherever code expects one: its sprite, if any,
// lies on the fill.
class Panel : public Image {
 public:
  void Describe(Fields& fields) override;

  // One colour is a flat fill, which unlike the graphic's colour can be clear under a solid border; two are a gradient.
  void SetFill(const std::vector<Color>& colors) { Change(m_fill, colors); }
  const std::vector<Color>& Fill() const { return m_fill; }
  float BorderWidth() const { return m_borderWidth; }
  void SetBorder(float width, Color color);
  void SetGlow(float size, Color color);

 protected:
  void AddPicture(CanvasMesh& mesh) override;

 private:
  std::vector<Color> m_fill;
  float m_angle = 180;
  bool m_radial = false;
  Vec2 m_center{0.5f}, m_reach{0.5f};
  float m_softness = 0;
  float m_borderWidth = 0;
  Color m_borderColor = kWhite;
  float m_shadow = 0;
  Color m_shadowColor = kBlack.WithAlpha(0.45f);
  Vec2 m_shadowOffset{0, -8};
  float m_innerShadow = 0;
  Color m_innerShadowColor = kBlack.WithAlpha(0.5f);
  float m_glow = 0;
  Color m_glowColor = kWhite;
  float m_spritePadding = 0;
};

}  // namespace quellin
