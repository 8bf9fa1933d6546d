/*
 * Builds a box as layers in one mesh, from back to front: shadow, glow, fill, sprite, inner
 * shadow, border. `AddPicture` takes their sizes and colours from the fields that `Describe`
 * lists, two pairs of which the setters here change. A layer whose size is zero is left out, but
 * the fill is added every time.
 */
#include "engine/render/panel.h"

#include "engine/render/canvas_mesh.h"

namespace quellin {

REGISTER_COMPONENT(Panel);

void Panel::Describe(Fields& fields) {
  Image::Describe(fields);
  fields.Optional("fill", m_fill);
  fields.Optional("angle", m_angle);
  fields.Optional("radial", m_radial);
  fields.Optional("center", m_center);
  fields.Optional("reach", m_reach);
  fields.Optional("softness", m_softness);
  fields.Optional("border", m_borderWidth);
  fields.Optional("borderColor", m_borderColor);
  fields.Optional("shadow", m_shadow);
  fields.Optional("shadowColor", m_shadowColor);
  fields.Optional("shadowOffset", m_shadowOffset);
  fields.Optional("innerShadow", m_innerShadow);
  fields.Optional("innerShadowColor", m_innerShadowColor);
  fields.Optional("glow", m_glow);
  fields.Optional("glowColor", m_glowColor);
  fields.Optional("spritePadding", m_spritePadding);
}

void Panel::SetBorder(float width, Color color) {
  Change(m_borderWidth, width);
  Change(m_borderColor, color);
}

void Panel::SetGlow(float size, Color color) {
  Change(m_glow, size);
  Change(m_glowColor, color);
}

void Panel::AddPicture(CanvasMesh& mesh) {
  const Rect area = Area();
  const auto add = [&](const RoundedBox& box, Color color) { mesh.AddBox(box, {color, color}); };

  if (m_shadow > 0) add({{area.min + m_shadowOffset, area.size}, Radii(), 2 * m_shadow}, m_shadowColor);
  if (m_glow > 0) add({area, Radii(), 2 * m_glow, 0}, m_glowColor);

  // Under a solid border the fill stops short, or it would tinge the border's smoothed edge.
  const float tuck = m_borderColor.a >= 1 ? m_borderWidth / 2 : 0;
  // With no colours both ends are white, which leaves the graphic's colour as it is. Of three or
  // more, only the first and last count.
  const Color from = m_fill.empty() ? kWhite : m_fill.front(), to = m_fill.empty() ? kWhite : m_fill.back();
  // Under a solid border 6 wide the tuck is 3: the fill is inset by 3, and a corner radius of 20
  // becomes 17, so both curves keep one centre.
  mesh.AddBox({Inset(area, Vec4(tuck)), Radii() - tuck, m_softness},
              {from * SolidColor(), to * SolidColor(), m_angle, m_radial, m_center, m_reach});

  if (GetSprite()) AddSprite(mesh, Inset(area, Vec4(m_spritePadding)), kWhite);
  if (m_innerShadow > 0) add({area, Radii(), 0, m_borderWidth, 2 * m_innerShadow}, m_innerShadowColor);
  if (m_borderWidth > 0) add({area, Radii(), 0, m_borderWidth}, m_borderColor);
}

}  // namespace quellin
