#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "tests/support/broken_library.h"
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

// Half a second of a tone in 16-bit stereo.
std::string Wave(uint32_t rate) {
  std::string file = "RIFF";
  const auto add = [&](uint32_t number, int bytes) {
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(number >> (8 * i) & 0xFF);
  };
  const uint32_t frames = rate / 2;
  add(36 + frames * 4, 4);
  file += "WAVEfmt ";
  add(16, 4), add(1, 2), add(2, 2), add(rate, 4), add(rate * 4, 4), add(4, 2), add(16, 2);
  file += "data";
  add(frames * 4, 4);
  for (uint32_t i = 0; i < frames * 2; ++i) add(i % 64 * 256, 2);
  return file;
}

// Sounds at the rate that the content is written at are played where the clip holds them, others converted.
using AudioDeviceTest = EngineTest;

TEST_F(AudioDeviceTest, AVoiceOutlivesItsClipAtAnyRate) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::shared_ptr<AudioDevice> speakers = OpenSpeakers();
  ASSERT_TRUE(speakers);
  const TemporaryFolder folder;
  WriteFileAtomically(folder.Path() / "music.wav", Wave(32000));
  std::vector<std::shared_ptr<const AudioClip>> clips = {
      std::make_shared<const AudioClip>(Wave(32000)), std::make_shared<const AudioClip>(Wave(44100)),
      std::make_shared<const AudioClip>(folder.Path() / "music.wav")};
  ASSERT_TRUE(clips.back()->IsReadAsItPlays());
  for (auto& clip : clips) {
    for (const bool loop : {true, false}) {
      const auto voice = speakers->Play(clip, 0.1f, loop, 1);
      ASSERT_TRUE(voice);
      if (!loop) clip.reset();
      std::this_thread::sleep_for(50ms);  // the mixer reads the samples on its own thread meanwhile
    }
  }
}

// Written by SDL's driver that plays into a file: each voice scaled by its volume, a loop that starts late going on
// from the clip's start, and silence once the voice is gone.
TEST_F(AudioDeviceTest, TheMixerPlaysAVoiceAtItsVolumeAndLoopsItFromTheStart) {
  const TemporaryFolder folder;
  const std::string heard = (folder.Path() / "heard.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
  std::shared_ptr<AudioDevice> speakers = OpenSpeakers();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(speakers);
  auto voice = speakers->Play(std::make_shared<const AudioClip>(Wave(32000)), 3.5f / 32000, true, 0.5f);
  ASSERT_TRUE(voice);
  std::this_thread::sleep_for(700ms);  // longer than the clip
  voice.reset();
  std::this_thread::sleep_for(150ms);
  speakers.reset();

  const std::string bytes = ReadFile(heard);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const auto first = std::ranges::find_if(samples, [](int16_t sample) { return sample != 0; });
  ASSERT_NE(first, samples.end());
  EXPECT_EQ(*first, 6 * 256 / 2);  // the third frame's first sample, at half volume
  size_t played = 0;
  for (auto sample = first; sample + 1 < samples.end() && (*sample != 0 || sample[1] == 128); ++sample, ++played) {
    ASSERT_EQ(*sample, (6 + played) % 64 * 128) << played;
  }
  EXPECT_GT(played, 32000u) << "the loop went on past the clip's end";
  EXPECT_TRUE(std::all_of(samples.end() - 1000, samples.end(), [](int16_t sample) { return sample == 0; }));
}

// The sound server's and the sound card's libraries are opened when the speakers are. One that cannot be opened, or
// that lacks a function, is told, and the program goes on without sound. In processes of their own.
TEST(SoundLibraryDeathTest, AnUnusableLibraryLeavesTheProgramWithoutSound) {
  for (const auto& [file, first, driver] : {std::tuple{"libpulse.so.0", "pa_channel_map_init_auto", "pulseaudio"},
                                            {"libasound.so.2", "snd_device_name_hint", "alsa"}}) {
    SCOPED_TRACE(file);
    const auto open = [driver](const std::filesystem::path& brokenCopy) {
      std::filesystem::remove_all(brokenCopy);  // before _exit
      setenv("SDL_AUDIODRIVER", driver, 1);
      const bool opened = OpenSpeakers() != nullptr;
      fmt::print(stderr, "speakers: {}\n", opened);
      std::fflush(stderr);
      _exit(0);
    };
    ExpectEachBrokenLibrary(file, first, open, [&](const std::string& error) {
      return fmt::format(
          "warning: Sound through {} cannot be used: {}[^\n]*\n(.*\n)*warning: There will be no sound: [^\n]*\n"
          "speakers: false\n",
          file, error);
    });
  }
}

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
  const TemporaryFolder folder;
  for (const size_t size : {0, 11, 12, 30, 43, 1000}) {
    EXPECT_THROW(AudioClip(file.substr(0, size)), DataError) << size;
    WriteFileAtomically(folder.Path() / "cut.wav", file.substr(0, size));
    EXPECT_THROW(AudioClip(folder.Path() / "cut.wav"), DataError) << size;
  }
  EXPECT_THROW(AudioClip(folder.Path() / "none.wav"), DataError);
}

// What the speakers may play where the clip holds it: the samples of a held clip in the content's form, in whole
// frames, after any chunk that comes before them.
TEST_F(AudioClipTest, OnlyAHeldClipInTheStoredFormGivesItsSamplesAsTheyAre) {
  const std::string file = Wave(32000);
  const std::string_view samples = std::string_view(file).substr(44);
  EXPECT_EQ(AudioClip(file).StoredSamples(), samples);
  EXPECT_EQ(AudioClip(Wave(44100)).StoredSamples(), "") << "another rate";

  std::string listed = file.substr(0, 36) + std::string("LIST\2\0\0\0abdata", 14);
  for (const uint32_t size = samples.size() + 1; const int i : {0, 1, 2, 3})
    listed += static_cast<char>(size >> (8 * i));
  listed += std::string(samples) + "\x7f";  // and a byte that makes no whole frame
  EXPECT_EQ(AudioClip(listed).StoredSamples(), samples);

  const TemporaryFolder folder;
  WriteFileAtomically(folder.Path() / "music.wav", file);
  EXPECT_EQ(AudioClip(folder.Path() / "music.wav").StoredSamples(), "") << "read as it plays";
}

// Music is read from its file in pieces as it plays, as though it were held whole.
TEST_F(AudioClipTest, MusicIsReadFromItsFileAsItPlays) {
  EXPECT_TRUE(Assets().Load<AudioClip>("fx/sounds/BGM_Intro.sound")->IsReadAsItPlays());
  EXPECT_FALSE(Sound("second")->IsReadAsItPlays()) << "an effect is held whole";

  const std::string file = Wave(32000);
  const std::string_view samples = std::string_view(file).substr(44);
  const TemporaryFolder folder;
  WriteFileAtomically(folder.Path() / "music.wav", file);
  const AudioClip clip(folder.Path() / "music.wav");
  ASSERT_TRUE(clip.IsReadAsItPlays());
  EXPECT_EQ(clip.File(), "");
  EXPECT_FLOAT_EQ(clip.Length(), 0.5f);

  // Pieces of any size, once through and then silence, or round and round from where it started.
  const auto play = [&](size_t from, bool loop, size_t pieceSize, size_t length) {
    std::string heard;
    std::vector<uint8_t> piece(pieceSize);
    for (size_t at = from; heard.size() < length;) {
      at = clip.ReadSamples(at, piece, loop);
      heard.append(piece.begin(), piece.end());
    }
    return heard.substr(0, length);
  };
  const size_t offset = 4 * 3200;
  const std::string rotated = std::string(samples.substr(offset)) + std::string(samples.substr(0, offset));
  EXPECT_EQ(play(0, false, 4096, samples.size() + 5000), std::string(samples) + std::string(5000, '\0'));
  EXPECT_EQ(play(offset, true, 1000, 2 * samples.size()), rotated + rotated);
  EXPECT_EQ(play(samples.size(), false, 4096, 100), std::string(100, '\0'));

  // Samples in another form are read whole, and converted as they would be from the store.
  WriteFileAtomically(folder.Path() / "other.wav", Wave(44100));
  const AudioClip other(folder.Path() / "other.wav");
  EXPECT_FALSE(other.IsReadAsItPlays());
  EXPECT_EQ(other.File(), Wave(44100));
}

}  // namespace
}  // namespace quellin
