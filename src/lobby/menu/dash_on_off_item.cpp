/*
 * Animates a button into a panel and back with one tween that both directions share. Clicks, the
 * close button and outside presses go through DashPanelOnOff, which changes m_isOn at once and
 * holds m_tweenRunning until the tween completes; OnDisable skips the animation.
 */
#include "lobby/menu/dash_on_off_item.h"

#include "core/scene/game_util.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"

namespace quellin {

REGISTER_COMPONENT(DashOnOffItem);

void DashOnOffItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_gameObjects, m_rectTransforms, m_canvasGroups);
  OPTIONAL_FIELDS(m_closeBtn, m_Question, m_isOn);
  fields.Action("DashPanelClick", &DashOnOffItem::DashPanelClick);
}

void DashOnOffItem::OnStart() {
  if (m_gameObjects.size() != 2 || m_rectTransforms.size() != 2 || m_canvasGroups.size() != 2) {
    throw DataError("DashOnOffItem: each of its lists names the widening part and the open panel");
  }
  // Both sizes are read before any tween, because Open and Close resize the first part and its
  // later size would not tell the closed one.
  m_start_WidSize = m_rectTransforms[0]->SizeDelta();
  m_target_WidSize = m_rectTransforms[1]->SizeDelta();
  if (m_closeBtn) {
    m_closeBtn->Clicked.actions.clear();
    m_closeBtn->Clicked.Clear();
    m_closeBtn->Clicked.Add(this, [this] { DashPanelOnOff(false); });
  }
  if (m_isOn) {
    m_gameObjects[1]->SetActive(true);
  } else {
    m_gameObjects[0]->SetActive(true);
  }
}

void DashOnOffItem::DashPanelOnOff(bool On) {
  if (m_tweenRunning || On == m_isOn) return;
  m_isOn = On;
  m_tweenRunning = true;
  if (On) {
    Open();
  } else {
    Close();
  }
  // Added last, since Open and Close each assign a new m_sequence. On the former tween it would
  // not clear the flag for this one, and further calls would be ignored.
  m_sequence.OnComplete(this, [this] { m_tweenRunning = false; });
}

void DashOnOffItem::Open() {
  const Ref<SceneObject> panel = m_gameObjects[1];
  const Ref<RectTransform> widening = m_rectTransforms[0];
  m_canvasGroups[1]->SetAlpha(0);
  panel->SetActive(false);
  widening->SetSizeDelta(m_start_WidSize);
  widening->Object()->SetAsLastSibling();
  // Widens for 0.1 s, then shows the panel and fades it in until 0.25 s. Close runs the reverse:
  // 0.15 s of fading, then the narrowing.
  m_sequence = Sequence(this)
                   .Append(ResizeTo(widening, m_target_WidSize, 0.1s))
                   .InsertCallback(0.1s, {this,
                                          [panel] {
                                            panel->SetActive(true);
                                            panel->SetAsLastSibling();
                                          }})
                   .Insert(0.1s, FadeTo(m_canvasGroups[1], 1, 0.15s));
  // The handler stays on after closing, so the flag prevents a second one. Presses while closed
  // end in DashPanelOnOff, which ignores them.
  if (m_streamOutTouch) return;
  m_streamOutTouch = true;
  panel->GetOrAddComponent<PointerEvents>()->PressedOutside.Add(this, &DashOnOffItem::OnPressOutside);
}

void DashOnOffItem::Close() {
  const Ref<SceneObject> panel = m_gameObjects[1];
  GameUtil::SafeActive(m_Question, false);
  m_canvasGroups[1]->SetAlpha(1);
  panel->SetActive(true);
  m_rectTransforms[0]->SetSizeDelta(m_target_WidSize);
  m_sequence = Sequence(this)
                   .Append(FadeTo(m_canvasGroups[1], 0, 0.15s))
                   .InsertCallback(0.15s, {this, [panel] { panel->SetActive(false); }})
                   .Insert(0.15s, ResizeTo(m_rectTransforms[0], m_start_WidSize, 0.1s));
}

void DashOnOffItem::OnPressOutside() { DashPanelOnOff(false); }

// Hidden, it closes at once: there is nothing to watch.
void DashOnOffItem::OnDisable() {
  if (!m_isOn && !m_tweenRunning) return;
  m_sequence.Kill();
  // Reset by hand, as the killed tween can no longer complete; left true, it would block the next
  // opening.
  m_tweenRunning = false;
  m_isOn = false;
  GameUtil::SafeActive(m_Question, false);
  m_gameObjects[1]->SetActive(false);
  m_canvasGroups[1]->SetAlpha(0);
  m_rectTransforms[0]->SetSizeDelta(m_start_WidSize);
}

}  // namespace quellin
