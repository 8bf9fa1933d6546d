#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Graphic;

// Plays wherever the player lets go of a button or lifts a finger. It lives on a screen canvas of its own.
class ClickEffect final : public Component {
 public:
  NAMED_ENUM(ClickTrigger, Click);

  void Init();

 private:
  void OnInput();
};

// Fades a graphic in and out without end.
class BlinkComponent final : public Component {
 public:
  void Describe(Fields& fields) override;
  void BlickStart();

 private:
  void OnEnable() override { BlickStart(); }
  void OnDisable() override { m_blink.Stop(); }
  Routine Blink();

  Ref<Graphic> graphic;
  float blinkDelayTime = 0;
  float blinkSpeed = 1;  // alpha a second
  Routine m_blink;
};

class AutoRotateUI final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(dir, speed); }

 private:
  void OnEnable() override { Object()->SetLocalRotation(kNoRotation); }
  void OnUpdate() override;

  Vec3 dir{1, 0, 0};
  float speed = 90;  // degrees a second
};

// Hides its object three seconds after each showing.
class AutoInActve final : public Component {
  void OnEnable() override { t = 0; }
  void OnUpdate() override;

  float t = 0;
};

// Marks a trophy.
class Trophy final : public Component {};

}  // namespace quellin
