#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/enum.h"
#include "engine/base/fields.h"
#include "engine/scene/component.h"

namespace quellin {

class Texture;

// What an agent's own build carries in its package: the names of its app and agent, its patch address and its brand
// picture. Nothing at start-up loads them; until then every answer is empty.
class SkinUtil final : public Component {
 public:
  struct SkinData {
    std::string appName, agentName, patchURL;
    bool isSimple = false;
    RECORD_FIELDS(appName, agentName, patchURL, isSimple)
  };

  // Where a file lies inside the phone package.
  static std::string FILE_URL(std::string_view fileName);
  // Leaves the record as it was when the file cannot be had or read.
  static Task<> SetSkinData();
  // Shows the brand picture on the target's image, and the target; leaves both as they were without it.
  static Task<> SetBI(Ref<SceneObject> target);

  static std::string GetAppName();
  static std::string GetAgentName();
  static std::string GetPatchURL();
  static bool IsSimpleRegistry();
  // Only for the tests: the record as `SetSkinData` would leave it.
  static void Use(std::optional<SkinData> record);
};

// A brand object, or a panel that shows one, which a free tournament may not show.
class RemoveBI final : public Component {
 public:
  NAMED_ENUM(ObjectType, BI, Panel);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  ObjectType m_objType = ObjectType::BI;
};

}  // namespace quellin
