#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "bench/figures.h"
#include "data/all_tables.h"
#include "data/assets/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/render/3d/camera.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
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

  // One size of crowd's middle frames in a turn: the frame alone on this thread, and the frame drawn, in the processor
  // time of the whole process and of this thread alone. A software driver shades and fills on threads of its own,
  // most of the drawing's cost, and is still drawing the end of a frame when the call that sent it returns: so each
  // drawn frame is timed until the driver has finished it, as a window's swap would wait for it, or what falls in the
  // time of one frame depends on how far the driver got with the frame before. The first frames drawn after the crowd
  // changes make and send what it now shows, and none of them is timed.
  struct Frames {
    double plain = 0, drawn = 0, sent = 0;
  };

  Frames FramesOf(int count) {
    for (int i = 0; i < std::ssize(m_crowd); ++i) m_crowd[i]->SetActive(i < count);
    Step(10);
    const double plain = Medians(kFrames, [&] { Step(); }).thread;
    const auto drawnFrame = [&] {
      Step();
      DrawFrame();
      gpu::Finish();
    };
    for (int frame = 0; frame < 3; ++frame) drawnFrame();
    const Percentiles drawn = Medians(kFrames, drawnFrame);
    return {.plain = plain, .drawn = drawn.process, .sent = drawn.thread};
  }

  static constexpr int kFrames = 15;
  using Kind = AvatarItemScriptData::Kind;
  std::vector<Ref<CharacterParts>> m_crowd;
};

// The two sizes of crowd take turns (`InTurns`); each figure is the middle turn's.
TEST_F(AvatarBench, ACrowdOfAvatars) {
  AddAvatars(100);
  Screen::EnsureContext();
  DrawWithTheWindowsSamples();
  RenderTexture target(Screen::Size());
  const RenderTexture::Scope scope(target);
  std::vector<Frames> tens, hundreds;
  InTurns(7, [&] { tens.push_back(FramesOf(10)); }, [&] { hundreds.push_back(FramesOf(100)); });
  std::vector<double> plain, drawn, sent;
  for (size_t turn = 0; turn < tens.size(); ++turn) {
    plain.push_back(hundreds[turn].plain / tens[turn].plain);
    drawn.push_back(hundreds[turn].drawn / tens[turn].drawn);
    sent.push_back(hundreds[turn].sent / tens[turn].sent);
  }
  ReportAtMost("A frame of 100 animated avatars, against 10", Middle(plain), 12);
  ReportAtMost("The same, drawn in the software driver", Middle(drawn), 12);
  ReportFigure("The same, the thread that sends the triangles alone", Middle(sent));
}

}  // namespace
}  // namespace quellin
