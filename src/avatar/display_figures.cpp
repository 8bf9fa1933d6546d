// Components for figures that a template puts together itself, without the assembler.

#include "engine/render/3d/renderer.h"

namespace quellin {

// Gives hair, moustache and eyebrows a fixed colour.
class DummyCharacterSetting final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(m_isDummy, m_hairColor); }

 private:
  void OnStart() override {
    if (!m_isDummy) return;
    Object()->Search([&](SceneObject& holder) {
      if (holder.Name() != "Hair" && holder.Name() != "Mustache" && holder.Name() != "Eyebrows") return false;
      for (const auto renderer : holder.GetComponentsInChildren<SkinnedMeshRenderer>())
        renderer->Overrides().Set(MaterialKey::kColor, m_hairColor);
      return false;
    });
  }

  bool m_isDummy = false;
  Color m_hairColor = kWhite;
};

// Marks which material of a face is the eyes'.
class FindFaceEyeIndex final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(eyeMatIndex); }

  int eyeMatIndex = 0;
};

REGISTER_COMPONENT(DummyCharacterSetting);
REGISTER_COMPONENT(FindFaceEyeIndex);

}  // namespace quellin
