#pragma once

#include "engine/scene/component.h"

// Small components that effect templates carry.
namespace quellin {

// Says when an effect reaches the moment that its user waits for.
class AutoEventTimer final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(EventTimer); }

  // Each call sets a timer of its own, which passes the empty text.
  void DoEventTimer(Callback<void(std::string_view)> onEvent) { Start(RunTimer(std::move(onEvent))); }

  // Seconds.
  float EventTimer = 0;

 private:
  Routine RunTimer(Callback<void(std::string_view)> onEvent);
};

// Only holds the effect's life time, for whoever removes the effect.
class AutoDestroyTimer final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(LifeTimer); }

  // Seconds.
  float LifeTimer = 0;
};

// Gives the canvas of its object the main camera.
class CanvasCamera final : public Component {
 private:
  void OnCreate() override;
};

}  // namespace quellin
