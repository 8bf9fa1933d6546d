#pragma once

#include "engine/widgets/layout.h"
#include "engine/widgets/selectable.h"

namespace quellin {

// The way in which a value grows.
NAMED_ENUM(SlideDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

// Sets the anchors of its fill and handle within their parents. Not interactable, it is a progress bar.
class Slider : public Selectable, public DragHandler {
 public:
  void Describe(Fields& fields) override;

  float Value() const { return m_value; }
  // Clamps and rounds, then raises `ValueChanged` if the value differs.
  void SetValue(float value) { Set(value, true); }
  void SetValueSilently(float value) { Set(value, false); }
  float NormalizedValue() const { return InverseLerp(m_min, m_max, m_value); }
  void SetNormalizedValue(float fraction) { SetValue(Lerp(m_min, m_max, fraction)); }

  float MinValue() const { return m_min; }
  float MaxValue() const { return m_max; }
  // These two notify if they move the value.
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);

  Ref<RectTransform> Fill() const { return m_fill; }
  Ref<RectTransform> Handle() const { return m_handle; }

  ActionEvent<float> ValueChanged;

 protected:
  void OnEnable() override;
  void OnFieldsChanged() override;
  void OnPointerDown(const PointerEvent& event) override;
  bool TakesDrag(const PointerEvent&) const override { return IsUsable(); }
  void OnDrag(const PointerEvent& event) override;
  bool OnKey(const Device::KeyChange& key) override;

 private:
  void Set(float value, bool notify);
  void ShowValue();
  void Follow(const PointerEvent& event);

  float m_value = 0, m_min = 0, m_max = 1;
  bool m_wholeNumbers = false;
  SlideDirection m_direction = SlideDirection::LeftToRight;
  Ref<RectTransform> m_fill, m_handle;
  float m_grabOffset = 0;
};

class Scrollbar : public Selectable, public DragHandler {
 public:
  void Describe(Fields& fields) override;

  // 0..1.
  float Value() const { return m_value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueSilently(float value) { Set(value, false); }
  // The handle's share of the track.
  float Size() const { return m_size; }
  void SetSize(float size);
  SlideDirection Direction() const { return m_direction; }

  ActionEvent<float> ValueChanged;

 protected:
  void OnEnable() override;
  void OnPointerDown(const PointerEvent& event) override;
  bool TakesDrag(const PointerEvent&) const override { return IsUsable(); }
  void OnDrag(const PointerEvent& event) override;

 private:
  void Set(float value, bool notify);
  void ShowValue();
  float HandleShare() const;
  float ValueAt(const PointerEvent& event) const;

  float m_value = 1, m_size = 0.2f;
  SlideDirection m_direction = SlideDirection::BottomToTop;
  Ref<RectTransform> m_handle;
  float m_grabOffset = 0;
};

}  // namespace quellin
