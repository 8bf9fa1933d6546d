#include "engine/audio/audio_device.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/window_library.h"

namespace quellin {
namespace {

// The content build's, so that its sounds are played as they are stored.
constexpr int kSampleRate = kStoredForm.rate;
constexpr int kFrameBytes = kStoredForm.channels * kStoredForm.bits / 8;
constexpr int kBufferFrames = 1024;

// A sound's samples in the mixer's format, kept for as long as this is held.
using Samples = std::shared_ptr<const std::span<const Uint8>>;

// Plays sounds on numbered channels, each at its own volume, and adds them up as SDL mixes two sounds: each
// scaled by its volume and the sum held within the samples' range. Its callback runs on the device's thread, and
// everything else here holds the device's lock, so a channel that has been stopped is read no more.
class Mixer {
 public:
  static constexpr int kFullVolume = SDL_MIX_MAXVOLUME;

  // What a channel plays: its samples, from an offset in bytes, once or over and over from their start; or, with
  // `fill`, whatever that writes for each piece the device takes.
  struct Sound {
    std::span<const Uint8> samples;
    size_t at = 0;
    bool loop = false;
    void (*fill)(std::span<Uint8> piece, void* context) = nullptr;
    void* context = nullptr;
  };

  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  Mixer() = default;
  ~Mixer() { Close(); }

  bool Open() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kStoredForm.channels;
    wanted.samples = kBufferFrames;
    wanted.callback = &Mixer::Mix;
    wanted.userdata = this;
    m_piece.resize(size_t{kBufferFrames} * kFrameBytes);
    // Any other format of the device's is converted to by SDL.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device != 0) SDL_PauseAudioDevice(m_device, 0);
    return m_device != 0;
  }

  void Close() {
    if (m_device != 0) SDL_CloseAudioDevice(std::exchange(m_device, 0));
  }

  int Take() {
    const Locked locked(m_device);
    const auto free = std::ranges::find(m_channels, false, &Channel::taken);
    const auto channel = free != m_channels.end() ? free : m_channels.insert(free, Channel{});
    channel->taken = true;
    return static_cast<int>(channel - m_channels.begin());
  }

  void Release(int channel) {
    const Locked locked(m_device);
    m_channels[channel] = {};
  }

  void Play(int channel, const Sound& sound) {
    const Locked locked(m_device);
    m_channels[channel].sound = sound;
    m_channels[channel].playing = true;
  }

  void SetVolume(int channel, int volume) {
    const Locked locked(m_device);
    m_channels[channel].volume = std::clamp(volume, 0, kFullVolume);
  }

 private:
  struct Channel {
    Sound sound;
    int volume = kFullVolume;
    bool playing = false;
    bool taken = false;
  };

  class Locked {
   public:
    explicit Locked(SDL_AudioDeviceID device) : m_device(device) { SDL_LockAudioDevice(m_device); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() { SDL_UnlockAudioDevice(m_device); }

   private:
    SDL_AudioDeviceID m_device;
  };

  // On the device's thread.
  static void SDLCALL Mix(void* self, Uint8* stream, int length) {
    auto& mixer = *static_cast<Mixer*>(self);
    const auto size = static_cast<size_t>(length);
    std::fill_n(stream, size, Uint8{0});
    for (Channel& channel : mixer.m_channels) {
      if (!channel.playing) continue;
      Sound& sound = channel.sound;
      if (sound.fill) {
        mixer.m_piece.resize(size);
        sound.fill(mixer.m_piece, sound.context);
        SDL_MixAudioFormat(stream, mixer.m_piece.data(), AUDIO_S16SYS, length, channel.volume);
        continue;
      }
      for (size_t done = 0; done < size && channel.playing;) {
        const size_t part = std::min(sound.samples.size() - sound.at, size - done);
        SDL_MixAudioFormat(stream + done, sound.samples.data() + sound.at, AUDIO_S16SYS, static_cast<Uint32>(part),
                           channel.volume);
        done += part;
        sound.at += part;
        if (sound.at < sound.samples.size()) continue;
        sound.at = 0;
        channel.playing = sound.loop && !sound.samples.empty();
      }
    }
  }

  std::vector<Channel> m_channels;
  std::vector<Uint8> m_piece;
  SDL_AudioDeviceID m_device = 0;
};

class Speakers final : public AudioDevice, public std::enable_shared_from_this<Speakers> {
 public:
  ~Speakers() override {
    m_decoded.clear();
    m_mixer.Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() { return m_mixer.Open(); }

  std::unique_ptr<Voice> Play(std::shared_ptr<const AudioClip> clip, float offset, bool loop, float volume) override {
    if (clip->IsReadAsItPlays()) {
      return std::make_unique<ReadChannel>(shared_from_this(), std::move(clip), offset, loop, volume);
    }
    Samples whole = Decode(clip);
    if (!whole) return nullptr;
    return std::make_unique<Channel>(shared_from_this(), std::move(whole), offset, loop, volume);
  }

 private:
  class Channel final : public Voice {
   public:
    Channel(std::shared_ptr<Speakers> speakers, Samples whole, float offset, bool loop, float volume)
        : m_speakers(std::move(speakers)), m_whole(std::move(whole)), m_number(m_speakers->m_mixer.Take()) {
      const size_t from = std::min(static_cast<size_t>(offset * kSampleRate) * kFrameBytes, m_whole->size());
      SetVolume(volume);
      if (loop || from < m_whole->size())
        m_speakers->m_mixer.Play(m_number, {.samples = *m_whole, .at = from, .loop = loop});
    }

    ~Channel() override { m_speakers->m_mixer.Release(m_number); }

    void SetVolume(float volume) override {
      m_speakers->m_mixer.SetVolume(m_number, RoundToInt(volume * Mixer::kFullVolume));
    }

   private:
    std::shared_ptr<Speakers> m_speakers;
    Samples m_whole;
    int m_number;
  };

  // A clip read from its file as it plays: each piece that the device takes is the clip's next, at the channel's
  // volume.
  class ReadChannel final : public Voice {
   public:
    ReadChannel(std::shared_ptr<Speakers> speakers, std::shared_ptr<const AudioClip> clip, float offset, bool loop,
                float volume)
        : m_speakers(std::move(speakers)),
          m_clip(std::move(clip)),
          m_loop(loop),
          m_at(std::min<size_t>(static_cast<size_t>(offset * kSampleRate) * kFrameBytes, m_clip->SampleBytes())),
          m_number(m_speakers->m_mixer.Take()) {
      SetVolume(volume);
      if (!loop && m_at == m_clip->SampleBytes()) return;
      m_speakers->m_mixer.Play(m_number, {.fill = &Fill, .context = this});
    }

    // Once the channel is released, the mixer reads nothing more through this.
    ~ReadChannel() override { m_speakers->m_mixer.Release(m_number); }

    void SetVolume(float volume) override {
      m_speakers->m_mixer.SetVolume(m_number, RoundToInt(volume * Mixer::kFullVolume));
    }

   private:
    // On the mixer's thread.
    static void Fill(std::span<Uint8> piece, void* self) {
      auto& channel = *static_cast<ReadChannel*>(self);
      channel.m_at = channel.m_clip->ReadSamples(channel.m_at, piece, channel.m_loop);
    }

    std::shared_ptr<Speakers> m_speakers;
    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop;
    size_t m_at;
    int m_number;
  };

  // The clip in the mixer's format. Samples that are in it already are played where the clip holds them; others are
  // converted once and kept for as long as the clip lives.
  Samples Decode(const std::shared_ptr<const AudioClip>& clip) {
    if (const std::string_view samples = SDL_BYTEORDER == SDL_LIL_ENDIAN ? clip->StoredSamples() : std::string_view();
        !samples.empty()) {
      struct Held {
        std::shared_ptr<const AudioClip> clip;
        std::span<const Uint8> samples;
      };
      const auto held =
          std::make_shared<Held>(Held{clip, {reinterpret_cast<const Uint8*>(samples.data()), samples.size()}});
      return {held, &held->samples};
    }
    std::erase_if(m_decoded, [](const auto& entry) { return entry.first.expired(); });
    const auto [entry, isNew] = m_decoded.try_emplace(clip);
    if (isNew && !(entry->second = Convert(clip->File()))) {
      Log::Warning("A sound cannot be played: {}", SDL_GetError());
    }
    return entry->second;
  }

  // Converted to exactly its length: a converter that sized its buffer for the longest of its steps and kept all of it
  // would hold five times that for a music loop at another rate.
  static Samples Convert(std::string_view file) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &samples, &length)) {
      return nullptr;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> read(samples, SDL_FreeWAV);
    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, kSampleRate), SDL_FreeAudioStream);
    if (!stream || SDL_AudioStreamPut(stream.get(), samples, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
      return nullptr;
    }
    struct Converted {
      std::vector<Uint8> samples;
      std::span<const Uint8> all;
    };
    auto converted = std::make_shared<Converted>();
    converted->samples.resize(SDL_AudioStreamAvailable(stream.get()));
    const int got =
        SDL_AudioStreamGet(stream.get(), converted->samples.data(), static_cast<int>(converted->samples.size()));
    if (got < 0) return nullptr;
    converted->samples.resize(got - got % kFrameBytes);
    converted->all = converted->samples;
    return {converted, &converted->all};
  }

  std::map<std::weak_ptr<const AudioClip>, Samples, std::owner_less<>> m_decoded;
  Mixer m_mixer;
};

std::shared_ptr<AudioDevice> g_current;
std::future<std::shared_ptr<AudioDevice>> g_opening;

}  // namespace

const std::shared_ptr<AudioDevice>& AudioDevice::Current() {
  if (g_opening.valid()) g_current = g_opening.get();
  return g_current;
}

void AudioDevice::SetCurrent(std::shared_ptr<AudioDevice> device) {
  // One being opened is closed again here, on this thread, once it is open.
  g_opening = {};
  g_current = std::move(device);
}

void AudioDevice::SetCurrent(std::future<std::shared_ptr<AudioDevice>> opening) {
  SetCurrent(nullptr);
  g_opening = std::move(opening);
}

std::shared_ptr<AudioDevice> OpenSpeakers() {
  if (StartWindowLibrary(SDL_INIT_AUDIO) != 0) {
    Log::Warning("There will be no sound: {}", SDL_GetError());
    return nullptr;
  }
  auto speakers = std::make_shared<Speakers>();  // which hands the subsystem back when it goes
  if (speakers->Open()) return speakers;
  Log::Warning("There will be no sound: {}", SDL_GetError());
  return nullptr;
}

}  // namespace quellin
