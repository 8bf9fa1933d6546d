#pragma once

#include <memory>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quellin {

class CanvasMesh;

NAMED_ENUM(GraphicMaterial, Normal, Grey, Additive);

// Something drawn in the rectangle of its object by the canvas above it. Derive from it and fill a mesh to draw shapes
// of your own. An object has at most one.
class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;
  void Describe(Fields& fields) override;

  // Raised when a graphic's preferred size may have changed.
  static Event<Graphic&>& MeasureChanged();

  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { m_color.a = alpha; }
  // Multiplies all that is drawn, borders and shadows too. Controls use it for their states.
  Color Tint() const { return m_tint; }
  void SetTint(Color tint) { m_tint = tint; }
  GraphicMaterial GetMaterial() const { return m_material; }
  void SetMaterial(GraphicMaterial material) { m_material = material; }
  void SetGrey(bool grey) { m_material = grey ? GraphicMaterial::Grey : GraphicMaterial::Normal; }
  // Whether a control may turn it grey (a disabled button), so that drawing it may take the grey program.
  bool MayTurnGrey() const { return m_mayTurnGrey; }
  void SetMayTurnGrey(bool may) { m_mayTurnGrey = may; }

  // Whether it takes the pointer, and so hides what lies behind from it. Being transparent makes no difference.
  bool IsRaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool target) { m_raycastTarget = target; }
  // Whether a point in the graphic's own space is on it.
  virtual bool Contains(Vec2 point) const;

  virtual float PreferredWidth() const { return 0; }
  virtual float PreferredHeight(float /*width*/) const { return 0; }

  // Its rectangle in its own space.
  Rect Area() const;
  // The triangles, rebuilt if they are out of date. Needs a drawing context. `inWorld`: on a canvas in the world,
  // where it may be seen much smaller than it was built for.
  const CanvasMesh& CurrentMesh(float pixelsPerUnit, bool inWorld = false);

 protected:
  // Called only while drawing, and only after `MarkDirty` or a change of size or colour. Leave out the alpha of the
  // graphic's colour, which the canvas applies: `SolidColor` is without it.
  virtual void BuildMesh(CanvasMesh& mesh) = 0;
  Color SolidColor() const { return m_color.WithAlpha(1); }
  void MarkDirty() { m_dirty = true; }
  // Also tells the layout.
  void MarkMeasureDirty();

  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }

  // A subclass that overrides one of these calls it.
  void OnEnable() override { MarkMeasureDirty(); }
  void OnDisable() override { MarkMeasureDirty(); }
  void OnFieldsChanged() override { MarkDirty(); }

  bool m_raycastTarget = true;

 private:
  struct Built;

  Color m_color = kWhite, m_tint = kWhite;
  GraphicMaterial m_material = GraphicMaterial::Normal;
  bool m_mayTurnGrey = false;
  // Moves the left, top, right and bottom edge inward for the pointer.
  Vec4 m_raycastPadding{0};
  bool m_dirty = true;
  std::unique_ptr<Built> m_built;
};

}  // namespace quellin
