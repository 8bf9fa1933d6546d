/*
 * Small components for effects on the screen: a click effect, a blinking graphic, a steady turn
 * and a timed hide. The click effect answers the input signal, while the turn and the timer
 * advance on each update. Blinking runs as a routine, started on enabling and stopped on
 * disabling.
 */
#include "ui/effects/small_effects.h"

#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/rect_transform.h"
#include "ui/controls/layout_helpers.h"

namespace quellin {
namespace {

constexpr int kClickEffectOrder = 190;
constexpr float kShownSeconds = 3;

std::optional<Vec2> ClickPoint() {
  // Only the last touch in the list counts, and a finger just lifted is preferred to the pointer.
  if (const auto touches = Input::Touches(); !touches.empty() && touches.back().phase == TouchPhase::Ended)
    return touches.back().position;
  if (Input::WentUp(PointerButton::Left) || Input::WentUp(PointerButton::Right)) return Input::PointerPosition();
  return std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(ClickEffect);
REGISTER_COMPONENT(BlinkComponent);
REGISTER_COMPONENT(AutoRotateUI);
REGISTER_COMPONENT(AutoInActve);
REGISTER_COMPONENT(Trophy);

void ClickEffect::Init() {
  Input::Updated().AddOnce(this, &ClickEffect::OnInput);
  SetActive(false);
  // Inactive objects must be included, as the effect has just switched itself off.
  const Ref<Canvas> canvas = GetComponentInParent<Canvas>(Inactive::Include);
  canvas->SetSortingOrder(kClickEffectOrder);
  canvas->Object()->GetOrAddComponent<UIRaycaster>()->SetSortOrder(kClickEffectOrder);
}

void ClickEffect::OnInput() {
  const std::optional<Vec2> point = ClickPoint();
  const Ref<SceneObject> parent = Object()->Parent();
  const std::optional<Vec2> local = point ? Pointer::ScreenToLocal(*parent->Rectangle(), *point) : std::nullopt;
  if (!local) return;
  // Off and on again, so that one still playing starts over.
  SetActive(false);
  Object()->SetLocalPosition({*local, 0});
  SetActive(true);
  GetComponent<Animator>()->SetTrigger(EnumName(ClickTrigger::Click));
}

void BlinkComponent::Describe(Fields& fields) { OPTIONAL_FIELDS(graphic, blinkDelayTime, blinkSpeed); }

void BlinkComponent::BlickStart() {
  if (!graphic) return;
  // Each start begins from invisible, wherever the last blink broke off.
  graphic->SetAlpha(0);
  Restart(m_blink, Blink());
}

Routine BlinkComponent::Blink() {
  // With a speed of 2 and a delay of 0.5, each fade and each wait takes half a second, so a full
  // cycle lasts two.
  while (graphic && graphic->IsActive()) {
    for (const float target : {0.f, 1.f}) {
      co_await FadeAlphaTo(graphic, target, blinkSpeed);
      co_await Delay(blinkDelayTime);
    }
  }
}

void AutoRotateUI::OnUpdate() {
  // Multiplying on the right turns the object about its own axes. Normalizing keeps rounding
  // errors from building up over many frames.
  Object()->SetLocalRotation(glm::normalize(Object()->LocalRotation() * FromEuler(dir * speed * Time::Delta())));
}

void AutoInActve::OnUpdate() {
  t += Time::Delta();
  if (t > kShownSeconds) SetActive(false);
}

}  // namespace quellin
