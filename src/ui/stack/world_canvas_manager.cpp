/*
 * Loads interface objects under a canvas in the 3D scene and remembers them, so that one call can
 * destroy them together. The resource type picks the parent: a table HUD goes under a sorted layer
 * built on request, anything else under a fixed target. Loaded objects and those handed in share
 * one list, which is emptied on a Single scene load and when the manager goes. The layers are not
 * in that list, so they outlast it.
 */
#include "ui/stack/world_canvas_manager.h"

#include "data/assets/resource_table.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "ui/controls/layout_helpers.h"

namespace quellin {

REGISTER_COMPONENT(WorldCanvasManager);

void WorldCanvasManager::Describe(Fields& fields) { REQUIRED_FIELDS(m_targetTrans); }

void WorldCanvasManager::OnCreate() {
  Rectangle()->SetSizeDelta(DefaultScreenSize);
  Object()->SetPosition({5000, 0, 0});
  Scenes::Loaded().AddOnce(this, &WorldCanvasManager::OnSceneLoaded);
}

void WorldCanvasManager::OnSceneLoaded(Ref<Scene>, LoadMode mode) {
  if (mode == LoadMode::Single) DestroyChildObject();
}

void WorldCanvasManager::SetCamera(Ref<Camera> camera) { MyCanvas()->SetCamera(camera); }

Ref<SceneObject> WorldCanvasManager::AddObject(ResourceType type) {
  const Ref<SceneObject> object =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(type, GetTargetTrans(type));
  AddObject(object);
  return object;
}

void WorldCanvasManager::AddObject(Ref<SceneObject> obj) { m_childobjectlist.push_back(obj); }

void WorldCanvasManager::DestroyChildObject() {
  // The list is emptied before the loop, so a destruction that leads back to this class cannot
  // disturb the iteration.
  for (const Ref<SceneObject> object : std::exchange(m_childobjectlist, {})) {
    if (object) object->Destroy();
  }
}

Ref<SceneObject> WorldCanvasManager::GetTargetTrans(ResourceType type) {
  return type == ResourceType::TableHUD ? GetRTByType(RenderType::Board)->Object() : m_targetTrans;
}

Ref<RectTransform> WorldCanvasManager::GetRTByType(RenderType type) {
  // A reference to the map's own slot: assigning `layer` below is what caches it.
  Ref<RectTransform>& layer = m_rendertypeRTList[type];
  if (layer) return layer;
  const Ref<SceneObject> object = SceneObject::Create(EnumName(type), Object());
  object->SetLayer(Object()->Layer());
  layer = object->AddComponent<RectTransform>();
  layer->Stretch();
  const Ref<Canvas> canvas = object->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(MyCanvas()->SortingOrder() + ToInt(type));
  object->AddComponent<UIRaycaster>()->SetSortOrder(ToInt(UIRaycaster::UI_ORDER::WorldCanvas) + ToInt(type));
  return layer;
}

}  // namespace quellin
