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
#include <SDL_mixer.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/shared_library.h"

namespace quellin {
namespace {

// The content build's, so that its sounds are played as they are stored.
constexpr int kSampleRate = kStoredForm.rate;
constexpr int kFrameBytes = kStoredForm.channels * kStoredForm.bits / 8;
constexpr int kBufferFrames = 1024;

using Chunk = std::shared_ptr<Mix_Chunk>;

uint32_t ReadNumber(std::string_view bytes, size_t at, size_t size) {
  uint32_t number = 0;
  for (size_t i = 0; i < size; ++i) number |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
  return number;
}

// The samples of a WAV file that are already in the mixer's format: 16 bits, two channels, at its rate. Empty for any
// other file.
std::string_view SamplesAsTheyAre(std::string_view file) {
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN || file.size() < 12 || file.substr(8, 4) != "WAVE") return {};
  bool mixable = false;
  for (size_t at = 12; at + 8 <= file.size();) {
    const std::string_view kind = file.substr(at, 4);
    const size_t size = ReadNumber(file, at + 4, 4), body = at + 8;
    if (size > file.size() - body) return {};
    if (kind == "fmt ") {
      mixable = size >= 16 && ReadNumber(file, body, 2) == 1 && ReadNumber(file, body + 2, 2) == 2 &&
                ReadNumber(file, body + 4, 4) == kSampleRate && ReadNumber(file, body + 14, 2) == 16;
    }
    if (kind == "data") return mixable ? file.substr(body, size - size % kFrameBytes) : std::string_view();
    at = body + size + size % 2;
  }
  return {};
}

// The mixer's functions without their prefix. It is opened with the speakers, beside the first frames: at start it
// would bring a dozen decoders' libraries with it.
QUELLIN_LIBRARY_FUNCTIONS(Mixer, "libSDL2_mixer-2.0.so.0", Mix_, OpenAudioDevice, CloseAudio, AllocateChannels,
                          PlayChannel, HaltChannel, Volume, RegisterEffect);

// Opened by `OpenSpeakers`, which every other use follows.
const Mixer& Mix() {
  static const Mixer mixer;
  return mixer;
}

class Speakers final : public AudioDevice, public std::enable_shared_from_this<Speakers> {
 public:
  ~Speakers() override {
    m_decoded.clear();
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::unique_ptr<Voice> Play(std::shared_ptr<const AudioClip> clip, float offset, bool loop, float volume) override {
    if (clip->IsReadAsItPlays()) {
      return std::make_unique<ReadChannel>(shared_from_this(), std::move(clip), offset, loop, volume);
    }
    Chunk whole = Decode(clip);
    if (!whole) return nullptr;
    return std::make_unique<Channel>(shared_from_this(), std::move(whole), offset, loop, volume);
  }

 private:
  class Channel final : public Voice {
   public:
    Channel(std::shared_ptr<Speakers> speakers, Chunk whole, float offset, bool loop, float volume)
        : m_speakers(std::move(speakers)), m_whole(std::move(whole)), m_number(m_speakers->TakeChannel()) {
      Uint8* const begin = m_whole->abuf;
      Uint8* const end = begin + m_whole->alen;
      Uint8* const from = begin + std::min(static_cast<Uint32>(offset * kSampleRate) * kFrameBytes, m_whole->alen);
      m_part = {0, from, static_cast<Uint32>(end - from), MIX_MAX_VOLUME};
      if (loop && from != begin) {
        // The mixer loops whole buffers only.
        m_rotated.resize(m_whole->alen);
        std::rotate_copy(begin, from, end, m_rotated.begin());
        m_part = {0, m_rotated.data(), m_whole->alen, MIX_MAX_VOLUME};
      }
      SetVolume(volume);
      if (m_part.alen > 0) Mix().PlayChannel(m_number, &m_part, loop ? -1 : 0);
    }

    ~Channel() override {
      Mix().HaltChannel(m_number);
      m_speakers->m_freeChannels.push_back(m_number);
    }

    void SetVolume(float volume) override { Mix().Volume(m_number, RoundToInt(volume * MIX_MAX_VOLUME)); }

   private:
    std::shared_ptr<Speakers> m_speakers;
    Chunk m_whole;
    int m_number;
    Mix_Chunk m_part{};
    std::vector<Uint8> m_rotated;
  };

  // A clip read from its file as it plays. The channel plays a short silence over and over, and each time the
  // mixer takes that, it is replaced with the clip's next piece; the channel's volume is applied to what replaced it.
  class ReadChannel final : public Voice {
   public:
    ReadChannel(std::shared_ptr<Speakers> speakers, std::shared_ptr<const AudioClip> clip, float offset, bool loop,
                float volume)
        : m_speakers(std::move(speakers)),
          m_clip(std::move(clip)),
          m_loop(loop),
          m_at(std::min<size_t>(static_cast<size_t>(offset * kSampleRate) * kFrameBytes, m_clip->SampleBytes())),
          m_number(m_speakers->TakeChannel()) {
      m_carrier = {0, m_silence.data(), static_cast<Uint32>(m_silence.size()), MIX_MAX_VOLUME};
      SetVolume(volume);
      if (!loop && m_at == m_clip->SampleBytes()) return;
      if (Mix().RegisterEffect(m_number, &Fill, nullptr, this) != 0) Mix().PlayChannel(m_number, &m_carrier, -1);
    }

    // Once the channel is halted, the mixer reads nothing more through this.
    ~ReadChannel() override {
      Mix().HaltChannel(m_number);
      m_speakers->m_freeChannels.push_back(m_number);
    }

    void SetVolume(float volume) override { Mix().Volume(m_number, RoundToInt(volume * MIX_MAX_VOLUME)); }

   private:
    // On the mixer's thread.
    static void Fill(int, void* stream, int length, void* self) {
      auto& channel = *static_cast<ReadChannel*>(self);
      channel.m_at = channel.m_clip->ReadSamples(
          channel.m_at, std::span(static_cast<uint8_t*>(stream), static_cast<size_t>(length)), channel.m_loop);
    }

    std::shared_ptr<Speakers> m_speakers;
    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop;
    size_t m_at;
    int m_number;
    std::array<Uint8, kBufferFrames * kFrameBytes> m_silence{};
    Mix_Chunk m_carrier{};
  };

  int TakeChannel() {
    if (m_freeChannels.empty()) {
      Mix().AllocateChannels(m_channelCount + 1);
      return m_channelCount++;
    }
    const int channel = m_freeChannels.back();
    m_freeChannels.pop_back();
    return channel;
  }

  // The clip in the mixer's format. Samples that are in it already are played where the clip holds them; others are
  // converted once and kept for as long as the clip lives.
  Chunk Decode(const std::shared_ptr<const AudioClip>& clip) {
    if (const std::string_view samples = SamplesAsTheyAre(clip->File()); !samples.empty()) {
      struct Held {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk chunk;
      };
      // The mixer only reads them.
      auto* const bytes = reinterpret_cast<Uint8*>(const_cast<char*>(samples.data()));
      const auto held =
          std::make_shared<Held>(Held{clip, {0, bytes, static_cast<Uint32>(samples.size()), MIX_MAX_VOLUME}});
      return {held, &held->chunk};
    }
    std::erase_if(m_decoded, [](const auto& entry) { return entry.first.expired(); });
    const auto [entry, isNew] = m_decoded.try_emplace(clip);
    if (isNew && !(entry->second = Convert(clip->File()))) {
      Log::Warning("A sound cannot be played: {}", SDL_GetError());
    }
    return entry->second;
  }

  // Converted here rather than by the mixer, which sizes its buffer for the longest of its steps and keeps all of
  // it: a music loop at another rate would hold five times its length.
  static Chunk Convert(std::string_view file) {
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
      Mix_Chunk chunk{};
    };
    auto converted = std::make_shared<Converted>();
    converted->samples.resize(SDL_AudioStreamAvailable(stream.get()));
    const int got =
        SDL_AudioStreamGet(stream.get(), converted->samples.data(), static_cast<int>(converted->samples.size()));
    if (got < 0) return nullptr;
    converted->samples.resize(got - got % kFrameBytes);
    // Not allocated by the mixer, which therefore frees none of it.
    converted->chunk = {0, converted->samples.data(), static_cast<Uint32>(converted->samples.size()), MIX_MAX_VOLUME};
    return {converted, &converted->chunk};
  }

  std::map<std::weak_ptr<const AudioClip>, Chunk, std::owner_less<>> m_decoded;
  std::vector<int> m_freeChannels;
  int m_channelCount = 0;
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
  try {
    Mix();
  } catch (const std::runtime_error& error) {
    Log::Warning("There will be no sound: {}", error.what());
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix().OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0) {
      return std::make_shared<Speakers>();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log::Warning("There will be no sound: {}", SDL_GetError());
  return nullptr;
}

}  // namespace quellin
