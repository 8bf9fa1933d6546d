/*
 * Builds the hidden overlay object for each kind of wait and registers it as a singleton.
 */
#include "ui/overlays/wait_overlay.h"

#include "engine/base/type_name.h"
#include "ui/singleton_manager_object.h"

namespace quellin {

Ref<Component> WaitOverlay::Make(const std::type_info& type, ComponentCreator create) {
  const Ref<SceneObject> object = detail::MakeManagerObject(ResourceType::WaitForPacket);
  object->SetActive(false);
  // The kinds share one template, so the type's name tells their objects apart.
  object->SetName(std::string(TypeName(type)));
  const Ref<Component> overlay = object->AddComponent(create);
  AddSingleton(overlay);
  return overlay;
}

}  // namespace quellin
