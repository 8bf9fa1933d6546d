/*
 * Makes a manager's object from its template, or reports a manager that is missing; the first
 * throws on failure, the second just logs.
 */
#include "ui/singleton_manager_object.h"

#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "engine/base/errors.h"
#include "engine/base/type_name.h"
#include "engine/scene/scene.h"

namespace quellin::detail {

Ref<SceneObject> MakeManagerObject(ResourceType type) {
  const Ref<SceneObject> object = ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync(type);
  // Callers can rely on a non-null result.
  if (!object) throw DataError("there is no template for " + EnumName(type));
  Scenes::KeepAcrossLoads(object);
  return object;
}

void LogMissingManager(const std::type_info& type) {
  // The message says to use `CreateInstance`.
  Debug::LogError("{} | Instance Is Null!:CreateInstance을 사용할것", TypeName(type));
}

}  // namespace quellin::detail
