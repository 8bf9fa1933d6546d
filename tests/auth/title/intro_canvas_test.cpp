#include "auth/title/intro_canvas.h"

#include "engine/assets/template.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using TitleTest = UiTest;

// The title hides its picture as its start begins and shows it again later, while the start's cover still lies over
// it: the draw of the frame after the start began makes its program and paints it, and the frame that shows the
// picture makes and paints nothing. In a process of its own, which has made none of the programs yet.
TEST_F(TitleTest, ThePictureThatItShowsOnceStartedIsReadiedBeforeItShows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto madeOnceShown = [&] {
    Screen::SetShowsFrames(true);
    const Ref<SceneObject> title =
        Instantiate(LoadTemplate("auth/title/title"), Instantiate(LoadTemplate("kit/canvas")));
    title->GetComponent<IntroCanvas>()->StartGameSequence({});
    const Ref<SceneObject> picture = title->FindDescendant("Background");
    if (picture->IsActive()) std::exit(100);
    DrawFrame();
    const int compiled = gpu::Stats().programsCompiled, textures = gpu::Stats().liveTextures;
    picture->SetActive(true);
    DrawFrame();
    std::exit(std::min(gpu::Stats().programsCompiled - compiled, 9) +
              10 * std::min(gpu::Stats().liveTextures - textures, 9));
  };
  EXPECT_EXIT(madeOnceShown(), testing::ExitedWithCode(0), "")
      << "the programs compiled, and ten for each picture painted, once the picture showed";
}

// Length first, in UTF-16 units and in weighted bytes; then the forbidden words; then any mark or space.
TEST_F(TitleTest, ANicknameIsJudgedInOrder) {
  using enum IntroCanvas::CheckNickNameError;
  const std::pair<const char*, IntroCanvas::CheckNickNameError> kCases[] = {{"Al", Short},
                                                                            {"A!", Short},
                                                                            {"Ada", OK},
                                                                            {"Abcdefghijkl", OK},
                                                                            {"Abcdefghijklm", Long},
                                                                            {"Abcdefghijk!m", Long},
                                                                            {"가나다라마바사아자차카타", OK},
                                                                            {"admin", Forbidden},
                                                                            {"Ada Lee", Special},
                                                                            {"Ada\u2022Lee", Special},
                                                                            {"Ada!", Special},
                                                                            {"<b>Ada", Special},
                                                                            {"Ada_1", Special}};
  for (const auto& [name, verdict] : kCases) EXPECT_EQ(IntroCanvas::CheckNickname(name), verdict) << name;
}

}  // namespace
}  // namespace quellin
