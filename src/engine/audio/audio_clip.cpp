/*
 * Reads WAV files into clips of two sorts. One holds the whole file in memory, and StoredSamples
 * gives a view of it; the other keeps a descriptor open, and ReadSamples fetches pieces as the
 * sound plays. Only a file in kStoredForm can be played from disk, so the constructor that takes a
 * path falls back to holding any other. ReadHead finds the format and the samples for both.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "engine/assets/asset_loader.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

// Music: a sound file this large is read from its file as it plays, rather than held whole.
constexpr int64_t kReadAsItPlaysFrom = 1 << 20;
// Two 16-bit channels.
constexpr size_t kFrameBytes = kStoredForm.channels * kStoredForm.bits / 8;
// Enough for the head of any file that the content build writes, whose samples follow 44 bytes in.
constexpr size_t kHeadBytes = 4096;

// The lowest byte comes first: 0x44 0xAC gives 0xAC44, which is 44100.
uint32_t ReadNumber(std::string_view bytes, size_t at, size_t size = 4) {
  if (bytes.size() < at + size) throw DataError("the sound file is cut short");
  uint32_t number = 0;
  for (size_t i = 0; i < size; ++i) number |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
  return number;
}

struct Wave {
  SampleForm form;
  uint32_t bytesPerSecond = 0;
  uint64_t samplesAt = 0;
  size_t samplesSize = 0;
};

// `head` is the start of a file of `fileSize` bytes. Empty when it ends before the samples begin, but the file does
// not.
std::optional<Wave> ReadHead(std::string_view head, uint64_t fileSize) {
  if (head.size() < 12 || !head.starts_with("RIFF") || head.substr(8, 4) != "WAVE") throw DataError("not a WAV file");
  Wave wave;
  for (size_t at = 12;;) {
    // When `head` is the whole file there is no more to come, and ReadNumber throws instead.
    if (head.size() < at + 8 && head.size() < fileSize) return std::nullopt;
    const size_t size = ReadNumber(head, at + 4), body = at + 8;
    // Compares with what is left after `body`, and `min` keeps that from wrapping below zero when
    // `body` is past the end.
    if (size > fileSize - std::min<uint64_t>(fileSize, body)) throw DataError("the sound file is cut short");
    const std::string_view kind = head.substr(at, 4);
    if (kind == "data") {
      // The format has to come before the samples. This also keeps LengthOf from dividing by zero.
      if (wave.bytesPerSecond == 0) throw DataError("the sound file has no format");
      wave.samplesAt = body;
      wave.samplesSize = size;
      return wave;
    }
    if (head.size() < body + size && head.size() < fileSize) return std::nullopt;
    if (kind == "fmt ") {
      const std::string_view format = head.substr(body, size);
      wave.bytesPerSecond = ReadNumber(format, 8);
      if (size >= 16) {
        wave.form = {.encoding = static_cast<int>(ReadNumber(format, 0, 2)),
                     .channels = static_cast<int>(ReadNumber(format, 2, 2)),
                     .rate = static_cast<int>(ReadNumber(format, 4)),
                     .bits = static_cast<int>(ReadNumber(format, 14, 2))};
      }
    }
    // Chunks are padded to an even size: one at 12 with 5 bytes has its body at 20, and the next
    // starts at 26.
    at = body + size + size % 2;
  }
}

float LengthOf(const Wave& wave) {
  return static_cast<float>(static_cast<double>(wave.samplesSize) / wave.bytesPerSecond);
}

const AssetLoader kSoundLoader("sound", [](AssetSource& source) {
  if (!source.File().empty() && source.Location().size >= kReadAsItPlaysFrom) {
    return std::make_shared<AudioClip>(source.File());
  }
  return std::make_shared<AudioClip>(source.Bytes());
});

}  // namespace

AudioClip::AudioClip(std::string file) { Hold(std::move(file)); }

AudioClip::AudioClip(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw DataError(fmt::format("cannot open {}: {}", file.string(), std::strerror(errno)));
  // Covers each throw below and the return after Hold. The destructor would not run for a
  // constructor that throws.
  const Finally closeUnlessKept([&] {
    if (m_descriptor != descriptor) close(descriptor);
  });
  std::string head(kHeadBytes, '\0');
  const ssize_t got = pread(descriptor, head.data(), head.size(), 0);
  const off_t size = lseek(descriptor, 0, SEEK_END);
  if (got < 0 || size < 0) throw DataError(fmt::format("cannot read {}: {}", file.string(), std::strerror(errno)));
  head.resize(got);
  const std::optional<Wave> wave = ReadHead(head, size);
  if (!wave || wave->form != kStoredForm) {
    Hold(ReadFile(file));
    return;
  }
  m_descriptor = descriptor;
  m_samplesAt = wave->samplesAt;
  // Drops an incomplete last frame: with frames of 4 bytes, 1003 becomes 1000.
  m_samplesSize = wave->samplesSize - wave->samplesSize % kFrameBytes;
  m_form = wave->form;
  m_length = LengthOf(*wave);
}

AudioClip::~AudioClip() {
  if (m_descriptor >= 0) close(m_descriptor);
}

void AudioClip::Hold(std::string file) {
  m_file = std::move(file);
  const std::optional<Wave> wave = ReadHead(m_file, m_file.size());
  if (!wave) throw DataError("the sound file is cut short");
  m_samplesAt = wave->samplesAt;
  m_samplesSize = wave->samplesSize;
  m_form = wave->form;
  m_length = LengthOf(*wave);
}

// Empty for a clip that plays from its file or has another form. The view points into m_file, so
// the clip has to outlive it.
std::string_view AudioClip::StoredSamples() const {
  if (m_file.empty() || m_form != kStoredForm) return {};
  return std::string_view(m_file).substr(m_samplesAt, m_samplesSize - m_samplesSize % kFrameBytes);
}

// `at` and the result are byte positions within the samples. With 1000 bytes of them, 300 wanted
// from 900 and `loop` set, it reads 100, then 200 from the start, and returns 200. Without `loop`
// the last 200 are silence and it returns 1000.
size_t AudioClip::ReadSamples(size_t at, std::span<uint8_t> piece, bool loop) const {
  size_t filled = 0;
  while (filled < piece.size()) {
    if (at >= m_samplesSize) {
      // Without samples a loop would never fill the piece.
      if (!loop || m_samplesSize == 0) break;
      at = 0;
    }
    const size_t wanted = std::min(piece.size() - filled, m_samplesSize - at);
    // pread leaves the descriptor's own position alone, so several players can read one clip, each
    // from its own place. It may give less than wanted, hence the loop.
    const ssize_t got = pread(m_descriptor, piece.data() + filled, wanted, static_cast<off_t>(m_samplesAt + at));
    if (got <= 0) break;
    filled += got;
    at += got;
  }
  std::fill(piece.begin() + static_cast<ptrdiff_t>(filled), piece.end(), 0);
  return at;
}

}  // namespace quellin
