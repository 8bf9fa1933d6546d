#include <cstdlib>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_source.h"
#include "engine/base/errors.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

AssetRef<AudioClip> Sound(std::string name) { return Assets().Load<AudioClip>("tests/audio/" + name + ".sound"); }

class AudioSourceTest : public EngineTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (!GetParam()) return;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice::SetCurrent(OpenSpeakers());
    ASSERT_TRUE(AudioDevice::Current());
  }
  void TearDown() override { AudioDevice::SetCurrent(nullptr); }
};

TEST_P(AudioSourceTest, KeepsRealTimeWithOrWithoutADevice) {
  const auto source = Make<AudioSource>();
  source->SetClip(Sound("second"));
  Time::SetScale(100);
  source->SetMute(true);
  source->Play(0.45f);
  RunFor(0.5s);
  EXPECT_NEAR(source->Position(), 0.95f, 1e-3f);
  RunFor(0.1s);
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(true);
  EXPECT_FALSE(source->IsPlaying());
  source->Play(0.25f);
  RunFor(2.5s);
  source->SetLoop(false);
  EXPECT_NEAR(source->Position(), 0.75f, 1e-3f);
  source->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(WasLogged("cannot be played"));
}
INSTANTIATE_TEST_SUITE_P(Device, AudioSourceTest, testing::Bool());

using AudioClipTest = EngineTest;

TEST_F(AudioClipTest, TheSynthesiserKeepsPitchAndTempo) {
  EXPECT_FLOAT_EQ(Sound("loop")->Length(), 2);

  const auto clip = Sound("second");
  const std::string_view file = clip->File();
  int rises = 0;
  // The high byte of each left sample, for half a second.
  for (size_t at = 45; at < file.size() / 2; at += 4) rises += (file[at] & 0x80) && !(file[at + 4] & 0x80);
  EXPECT_NEAR(rises, 220, 3);
}

TEST_F(AudioClipTest, ADamagedFileIsRefused) {
  const std::string file(Sound("second")->File());
  for (const size_t size : {0, 11, 12, 30, 43, 1000}) EXPECT_THROW(AudioClip(file.substr(0, size)), DataError) << size;
}

}  // namespace
}  // namespace quellin
