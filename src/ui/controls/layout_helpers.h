#pragma once

#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/widgets/layout.h"

namespace quellin {

// Fits its content up to a largest size. A limit of 0 or less is none.
class CustomContentSizeFitter final : public SizeFitter {
 public:
  void Describe(Fields& fields) override;
  float FittedSize(Axis axis) const override;

  Vec2 MaxSize() const { return {m_maxWidth, m_maxHeight}; }
  void SetMaxSize(Vec2 size);

 private:
  float m_maxWidth = 0, m_maxHeight = 0;
};

// An image with a second texture coordinate for each corner. The canvas's own shader reads none.
class CustomImage final : public Image {
 public:
  void Describe(Fields& fields) override;
  // None unless the template gives exactly four.
  std::span<const Vec2> SecondUvs() const { return _uvs2.size() == 4 ? std::span(_uvs2) : std::span<const Vec2>(); }

 private:
  std::vector<Vec2> _uvs2;
};

// Keeps the size that it has on a screen of the given shape.
class FixedUISize final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(widthRatio, heightRatio); }

 private:
  void OnStart() override;

  float widthRatio = 16, heightRatio = 9;
};

NAMED_ENUM(GuideType, HOME, SLOT, BLACKJACK, BACCARA, HOLDEM, HOME_SPECIAL, CHANGE_NICKNAME);

// Tells the guide which page explains the scene.
class GuideHandler final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(HelpType); }

  GuideType HelpType = GuideType::HOME;
};

// Takes its canvas's hit priority from the object's name, unless it is given one.
class UIRaycaster final : public HitPriority {
 public:
  NAMED_ENUM(UI_ORDER, NONE, SightStick = 50, WorldCanvas = 120, CleaningRoom = 120, GameUIManager = 140,
             PopupManager = 150, Template = 180, Blocker = 180);

  // Hits under a higher one come first.
  int sortOrderPriority() const { return Priority(); }
  void SetSortOrder(int order) { SetPriority(order); }

 private:
  void OnCreate() override;
};

// Holds what is to run when a press on it starts and when that is cancelled.
class RaycastObject : public Component {
 public:
  const Event<>& startAction() const { return m_start; }
  const Event<>& cancelAction() const { return m_cancel; }

 protected:
  void Register(const Callback<>& start, const Callback<>& cancel);
  void Unregister(const Callback<>& start, const Callback<>& cancel);

 private:
  Event<> m_start, m_cancel;
};

}  // namespace quellin
