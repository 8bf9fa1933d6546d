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
    for (int i = static_cast<int>(m_crowd.size()); i < count; ++i) {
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

  // A software driver shades and fills on threads of its own, most of the drawing's cost: the calling thread only
  // sends the triangles. So the frame drawn is counted for the whole process, and for the calling thread beside it.
  struct Drawn {
    double process = 0, thread = 0;
  };

  Drawn DrawnFrameCost() {
    Screen::EnsureContext();
    DrawWithTheWindowsSamples();
    RenderTexture target(Screen::Size());
    const RenderTexture::Scope scope(target);
    const auto frame = [&] {
      Step();
      DrawFrame();
    };
    return {.process = ProcessCostOf(frame), .thread = CostOf(frame)};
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
  double ten = 1e9, hundred = 1e9;
  Drawn tenDrawn{1e9, 1e9}, hundredDrawn{1e9, 1e9};
  const auto keepLeast = [](Drawn& least, Drawn drawn) {
    least = {std::min(least.process, drawn.process), std::min(least.thread, drawn.thread)};
  };
  for (int round = 0; round < 3; ++round) {
    crowdOf(10);
    ten = std::min(ten, FrameCost());
    keepLeast(tenDrawn, DrawnFrameCost());
    crowdOf(100);
    hundred = std::min(hundred, FrameCost());
    keepLeast(hundredDrawn, DrawnFrameCost());
  }
  ReportAtMost("A frame of 100 animated avatars, against 10", hundred / ten, 12);
  ReportAtMost("The same, drawn in the software driver", hundredDrawn.process / tenDrawn.process, 12);
  ReportFigure("The same, the thread that sends the triangles alone", hundredDrawn.thread / tenDrawn.thread);
}

}  // namespace
}  // namespace quellin
