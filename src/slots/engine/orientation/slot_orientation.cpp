/*
 * Keeps the slot's layout matched to the shape of the screen. A single shared controller compares
 * the screen with its current orientation on each update; when they disagree it flips, changes the
 * canvas's reference resolution and tells the registered managers. A canvas manager then has its
 * rotators take their landscape or portrait placement. SlotOrientationSetting supplies the
 * starting orientation and whether rotation is allowed.
 */
#include "slots/engine/orientation/slot_orientation.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

// Shared through Service, so the lookup, creation and destruction code below all work on the same
// reference.
struct ControllerSlot {
  Ref<SlotOrientationController> instance;
};

}  // namespace

Ref<SlotOrientationController> SlotOrientationController::Existing() {
  ControllerSlot& slot = Service<ControllerSlot>();
  // The scenes are searched only while the slot is empty, and inactive objects count too. Nothing
  // is created here, so the result may be null.
  if (!slot.instance) slot.instance = Scenes::FindComponent<SlotOrientationController>(Inactive::Include);
  return slot.instance;
}

Ref<SlotOrientationController> SlotOrientationController::Instance() {
  // No controller is created during shutdown, so callers have to handle null.
  if (Engine::Get().IsQuitting()) return nullptr;
  if (const Ref<SlotOrientationController> found = Existing()) return found;
  ControllerSlot& slot = Service<ControllerSlot>();
  slot.instance = SceneObject::Create("SlotOrientationController")->AddComponent<SlotOrientationController>();
  return slot.instance;
}

void SlotOrientationController::OnCreate() {
  ControllerSlot& slot = Service<ControllerSlot>();
  // A controller already in a scene may not have been recorded yet, so it is looked for before
  // this one claims the slot.
  if (!slot.instance) slot.instance = Scenes::FindComponent<SlotOrientationController>(Inactive::Include);
  if (slot.instance && slot.instance.Target() != this) {
    Debug::Log("Destroy new SlotOrientationController.");
    // The whole object goes, not just the component, so other components on a duplicate
    // controller's object are lost with it.
    Object()->Destroy();
    return;
  }
  slot.instance = this;
}

void SlotOrientationController::OnDestroy() {
  ControllerSlot& slot = Service<ControllerSlot>();
  // Only the recorded controller clears the slot. Without the test, a destroyed duplicate would
  // erase the reference to the one that stays.
  if (slot.instance.Target() == this) slot.instance = nullptr;
}

void SlotOrientationController::OnUpdate() {
  if (!m_rotateEnabled) return;
  const Vec2i size = Screen::Size();
  const bool tall = size.y > size.x;
  // Equal values mean a mismatch: a 1080 by 1920 screen is tall, so landscape has to flip. After
  // the flip the values differ and nothing more happens until the screen changes. A square screen
  // counts as landscape.
  if (tall == IsLandscape()) Rotate();
}

void SlotOrientationController::InitData(eOrientationType defaultType, bool canRotate, Ref<CanvasScaler> canvas) {
  m_currentOrientation = defaultType;
  m_defaultRotate = m_rotateEnabled = canRotate;
  // The scaler is stored before the resolution is set, because ChangeCanvasResolution acts on the
  // stored one. Managers are not told here; if the screen disagrees with the default, the next
  // update rotates and tells them.
  m_canvasScaler = canvas;
  ChangeCanvasResolution(defaultType == eOrientationType::Landscape);
}

void SlotOrientationController::ChangeCanvasResolution(bool isLandscape) {
  if (m_canvasScaler) m_canvasScaler->SetReferenceResolution(isLandscape ? Vec2(1920, 1080) : Vec2(1080, 1920));
}

void SlotOrientationController::ChangeCurOrientationTo() {
  m_currentOrientation = IsLandscape() ? eOrientationType::Portrait : eOrientationType::Landscape;
}

void SlotOrientationController::Rotate() {
  // The flip comes first, since both the canvas resolution and the managers read the new
  // orientation.
  ChangeCurOrientationTo();
  ChangeCanvasResolution(IsLandscape());
  // The loop runs over a copy, so a manager may register or remove managers during its callback
  // without breaking the iteration.
  for (const Ref<RotateManagerBase>& manager : std::vector(m_rotateManagers)) {
    if (manager) manager->OnScreenRotation();
  }
}

void SlotOrientationController::SetManager(Ref<RotateManagerBase> manager) {
  // Each manager is kept once, so it gets one call per rotation however often it registers.
  if (std::ranges::find(m_rotateManagers, manager) == m_rotateManagers.end()) m_rotateManagers.push_back(manager);
}

void SlotOrientationController::DeleteManager(Ref<RotateManagerBase> manager) { std::erase(m_rotateManagers, manager); }

void SlotOrientationSetting::Describe(Fields& fields) { OPTIONAL_FIELDS(defaultOrientation, canRotate); }

void SlotOrientationSetting::OnStart() {
  if (const Ref<SlotOrientationController> controller = SlotOrientationController::Instance()) {
    // The scaler is taken from this same object. Without one the orientation is still tracked, but
    // no resolution is set.
    controller->InitData(defaultOrientation, canRotate, GetComponent<CanvasScaler>());
  }
}

void RotateManagerBase::OnEnable() {
  // The controller is fetched on the first enable and kept. OnStart relies on it to register this
  // manager, and it may be null during shutdown.
  if (!orientationController) {
    m_controller = SlotOrientationController::Instance();
    orientationController = m_controller ? m_controller.operator->() : nullptr;
  }
}

void RotateManagerBase::OnStart() {
  if (orientationController && m_controller) orientationController->SetManager(this);
}

void RotateManagerBase::OnDestroy() {
  if (orientationController && m_controller) orientationController->DeleteManager(this);
}

void CanvasRotateManager::OnCreate() {
  RotateManagerBase::OnCreate();
  // The handler captures this object, so OnDestroy has to remove it before the object goes away.
  Scenes::Loaded().Add(this, [this](Ref<Scene>, LoadMode) { OnSceneLoaded(); });
}

void CanvasRotateManager::OnDestroy() {
  RotateManagerBase::OnDestroy();
  Scenes::Loaded().RemoveAll(this);
}

void CanvasRotateManager::OnSceneLoaded() {
  // Rotators are only collected here; they are placed when they start or at the next rotation.
  // Those already listed are skipped, because each loaded scene repeats the search.
  for (const Ref<TransformRotator>& rotator : GetComponentsInChildren<TransformRotator>()) {
    if (std::ranges::find(transformObjects, rotator) == transformObjects.end()) transformObjects.push_back(rotator);
  }
}

void CanvasRotateManager::AddObject(Ref<TransformRotator> rotator) {
  // While rotation is off, a rotator is neither listed nor moved and keeps the placement its
  // layout gave it.
  if (!orientationController || !orientationController->RotateEnabled()) return;
  if (std::ranges::find(transformObjects, rotator) == transformObjects.end()) transformObjects.push_back(rotator);
  // A rotator is placed at once, even if already listed, so one that starts after a rotation does
  // not wait for the next.
  rotator->ChangeTransform(orientationController->IsLandscape());
}

void CanvasRotateManager::OnScreenRotation() {
  if (!orientationController) return;
  // Rotators that no longer exist are dropped first, because the loop below uses every entry
  // without a check.
  std::erase_if(transformObjects, [](const Ref<TransformRotator>& each) { return !each; });
  for (const Ref<TransformRotator>& rotator : transformObjects)
    rotator->ChangeTransform(orientationController->IsLandscape());
}

void TransformRotator::Describe(Fields& fields) { OPTIONAL_FIELDS(landscapeData, portraitData); }

void TransformRotator::OnStart() {
  // Without a canvas manager above it, a rotator keeps its current placement.
  if (const Ref<CanvasRotateManager> manager = GetComponentInParent<CanvasRotateManager>()) manager->AddObject(this);
}

void TransformRotator::ApplyTransform(const TransformData& data) {
  const Ref<SceneObject> object = Object();
  // Depth is set to 0 because only x and y are stored, while the scale below keeps the object's
  // own z.
  object->SetLocalPosition(Vec3(data.position.x, data.position.y, 0));
  object->SetLocalEuler(data.rotation);
  object->SetLocalScale(Vec3(data.scale.x, data.scale.y, object->LocalScale().z));
}

// The reverse of ApplyTransform: it records another object's placement for one orientation and
// moves nothing itself.
void TransformRotator::SetTransformData(const SceneObject& trans, bool isLandscape) {
  TransformData& data = isLandscape ? landscapeData : portraitData;
  const Vec3 position = trans.LocalPosition();
  const Vec3 scale = trans.LocalScale();
  data.position = {position.x, position.y};
  data.rotation = trans.LocalEuler();
  data.scale = {scale.x, scale.y};
}

REGISTER_COMPONENT(SlotOrientationController);
REGISTER_COMPONENT(SlotOrientationSetting);
REGISTER_COMPONENT(CanvasRotateManager);
REGISTER_COMPONENT(TransformRotator);

}  // namespace quellin
