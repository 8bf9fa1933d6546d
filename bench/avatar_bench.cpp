#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "bench/figures.h"
#include "data/all_tables.h"
#include "data/assets/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/render/3d/camera.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

// A crowd in the world: dressed avatars that walk on the spot, each with its own clothes and pace.
class AvatarBench : public EngineTest {
 protected:
  AvatarBench() {
    Await(LoadAllTables());
    ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<CharacterAssembler>(
        ResourceType::CharacterAssembler);
    const Ref<SceneObject> camera = SceneObject::Create("Camera");
    camera->AddComponent<Camera>();
    camera->SetPosition({5.4f, 3, -6});
    camera->SetEuler({15, 0, 0});
  }

  void AddAvatars(int count) {
    for (int i = std::ssize(m_crowd); i < count; ++i) {
      std::vector<int> items(17);
      items[ToInt(Kind::Body)] = i % 4;
      items[ToInt(Kind::HairColor)] = 0x523300 + i * 0x10203;
      items[ToInt(Kind::Face)] = 1 + i % 2;
      items[ToInt(Kind::Hair)] = i % 6;
      items[ToInt(Kind::BodyUp)] = i % 8;
      items[ToInt(Kind::BodyDown)] = 1 + i % 4;
      items[ToInt(Kind::Feet)] = 1 + i % 3;
      const Gender gender = i % 2 ? Gender::Woman : Gender::Man;
      const auto avatar = CharacterAssembler::Instance()->RefineCreatePlayer(
          false, fmt::format("Walker{}", i), false, nullptr, "Walker", gender,
          CharacterAssembler::ConvertPlayerPartsInfo(items));
      avatar->SetAction(false, true, {{(i % 10) * 1.2f, 0, (i / 10) * 1.2f}, 180});
      avatar->MyAnimator()->SetFloat(CharacterParts::MOVE_STATE, 0.3f + 0.07f * (i % 10));
      m_crowd.push_back(avatar);
    }
  }

  double FrameCost() {
    return CostOf([&] { Step(); });
  }

  double DrawnFrameCost() {
    Screen::EnsureContext();
    RenderTexture target(Screen::Size());
    const RenderTexture::Scope scope(target);
    return CostOf([&] {
      Step();
      DrawFrame();
    });
  }

  using Kind = AvatarItemScriptData::Kind;
  std::vector<Ref<CharacterParts>> m_crowd;
};

// The two sizes of crowd take turns, so that a machine that grows busier in between favours neither.
TEST_F(AvatarBench, ACrowdOfAvatars) {
  AddAvatars(100);
  const auto crowdOf = [&](int count) {
    for (int i = 0; i < std::ssize(m_crowd); ++i) m_crowd[i]->SetActive(i < count);
    Step(10);
  };
  double ten = 1e9, hundred = 1e9, tenDrawn = 1e9, hundredDrawn = 1e9;
  for (int round = 0; round < 3; ++round) {
    crowdOf(10);
    ten = std::min(ten, FrameCost());
    tenDrawn = std::min(tenDrawn, DrawnFrameCost());
    crowdOf(100);
    hundred = std::min(hundred, FrameCost());
    hundredDrawn = std::min(hundredDrawn, DrawnFrameCost());
  }
  ReportAtMost("A frame of 100 animated avatars, against 10", hundred / ten, 12);
  ReportAtMost("The same, drawn in the software driver", hundredDrawn / tenDrawn, 12);
}

}  // namespace
}  // namespace quellin
