/*
 * Turns the YAML text of one sound into a Score ready to render. The top-level keys choose one of
 * three readers: a tune goes to the arranger, a spoken text becomes hummed notes, and otherwise
 * the sound is read as layers. Each layer is split into words, which append notes to one shared
 * list at a running time. Reverb and peak are read last, over the defaults that the chosen reader
 * left in the score. Errors from yaml-cpp leave as a DataError, like those of the checks here.
 */
#include "tools/synth/description.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <sstream>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "engine/base/errors.h"
#include "tools/synth/arranger.h"

namespace quellin::synth {
namespace {

// In seconds. It bounds a sound's length, a layer's start and step and, through AddWord, the end
// of each layer note.
constexpr float kLongestSound = 120;

void CheckKeys(const YAML::Node& node, std::initializer_list<std::string_view> known) {
  if (!node.IsMap()) throw DataError("a sound or layer must be a mapping");
  for (const auto& entry : node) {
    if (std::ranges::find(known, entry.first.Scalar()) == known.end()) {
      throw DataError(fmt::format("unknown key '{}'", entry.first.Scalar()));
    }
  }
}

// The test is put so that NaN fails it too. The fallback goes through the same check, so a default
// has to lie within the range. Text that is no number throws from yaml-cpp.
float Number(const YAML::Node& node, const char* key, float fallback, float lowest, float highest) {
  const float value = node[key] ? node[key].as<float>() : fallback;
  if (!(value >= lowest && value <= highest))
    throw DataError(fmt::format("{} must be in {}..{}", key, lowest, highest));
  return value;
}

const Instrument* ReadInstrument(const std::string& name) {
  if (const Instrument* instrument = FindInstrument(name)) return instrument;
  throw DataError(fmt::format("unknown instrument '{}'", name));
}

float ReadPitch(const std::string& text) {
  if (const auto pitch = ParsePitch(text)) return *pitch;
  throw DataError(fmt::format("'{}' is not a note", text));
}

// A word is "C5", a chord "C5+E5", a glide "C4>C6" or a rest ".", and "*3" after it makes it three steps long.
// Returns the seconds that it takes.
float AddWord(const std::string& word, Note note, std::vector<Note>& notes) {
  // Without a star, substr(0, npos) below keeps the whole word. With a step of 0.1, "C5*3" lasts
  // 0.3 seconds.
  const size_t star = word.find('*');
  if (star != std::string::npos) note.seconds *= YAML::Node(word.substr(star + 1)).as<float>();
  if (!(note.seconds > 0 && note.start + note.seconds < kLongestSound)) throw DataError("a note is too short or late");
  // On entry the pitch holds only the layer's transposition and stray. It is saved because the
  // loop overwrites it for each tone.
  const float shift = note.pitch;
  std::istringstream chord(word.substr(0, star));
  // A rest ends the loop before a note is added, yet its time is still returned, so the next word
  // starts later.
  for (std::string tone; std::getline(chord, tone, '+') && tone != ".";) {
    const size_t arrow = tone.find('>');
    note.pitch = ReadPitch(tone.substr(0, arrow)) + shift;
    note.endPitch = arrow == std::string::npos ? note.pitch : ReadPitch(tone.substr(arrow + 1)) + shift;
    notes.push_back(note);
  }
  return note.seconds;
}

void AddLayer(const YAML::Node& layer, float transpose, std::vector<Note>& notes) {
  CheckKeys(layer, {"play", "notes", "step", "at", "gain", "pan", "times", "slow", "fade", "rise", "scatter"});
  const Instrument* instrument = ReadInstrument(layer["play"].as<std::string>(""));
  const float pan = Number(layer, "pan", 0, -1, 1), scatter = Number(layer, "scatter", 0, 0, 1);
  const float slow = Number(layer, "slow", 1, 0.5f, 2), fade = Number(layer, "fade", 1, 0, 2);
  const float rise = Number(layer, "rise", 0, -12, 12);
  float time = Number(layer, "at", 0, 0, kLongestSound), step = Number(layer, "step", 0.1f, 0.001f, kLongestSound);
  float gain = Number(layer, "gain", 1, 0, 10);

  // Seeding with the number of notes so far repeats the same strays on each run, while a later
  // layer can draw others.
  std::mt19937 random(static_cast<unsigned>(notes.size()));
  // One of nine even steps from -1 to 1, times the scatter: a remainder of 6 gives 0.5.
  const auto stray = [&] { return scatter * (static_cast<float>(random() % 9) / 4 - 1); };
  for (int left = static_cast<int>(Number(layer, "times", 1, 1, 1000)); left > 0; --left) {
    std::istringstream words(layer["notes"].as<std::string>("C5"));
    for (std::string word; words >> word;) {
      // The initializers run in order and draw four strays per word, so reordering them changes
      // how scattered sounds come out. The stray moves this note's start but not `time`, so the
      // shifts do not add up.
      const Note note{.instrument = instrument,
                      .start = std::max(time + stray() * step / 2, 0.f),
                      .seconds = step,
                      .pitch = transpose + stray() * 2,
                      .gain = gain * (1 + stray() * 0.4f),
                      .pan = pan + stray() * 0.6f};
      time += AddWord(word, note, notes);
    }
    // These carry over to the next repeat while `time` runs on. With a step of 0.1 and a slow of
    // 0.5, the repeats step by 0.1, 0.05 and 0.025.
    step *= slow;
    gain *= fade;
    transpose += rise;
  }
}

// A wordless call with the rhythm of the text: a note to each syllable, falling as a statement does.
std::vector<Note> Intone(const std::string& text, float pitch) {
  // Matches the semitone steps below index for index; the first vowel of a run picks the tone.
  // "see you" at A3, which is 57, makes two notes at 59, the second starting at 0.19 seconds.
  static constexpr std::string_view kVowels = "aeiouy";
  static constexpr float kVowelSteps[] = {0, 2, 4, -3, -1, 2};
  std::vector<Note> notes;
  float time = 0;
  bool inSyllable = false;
  for (const unsigned char letter : text) {
    const size_t vowel = kVowels.find(static_cast<char>(std::tolower(letter)));
    if (letter == ' ') time += 0.04f;
    if (vowel != std::string_view::npos && !inSyllable) {
      const float tone = pitch + kVowelSteps[vowel];
      // The hum's ring of 0.07 seconds bridges the gap of 0.06 before the next syllable. Its name
      // has to stay in the instrument table, because Mix dereferences the pointer.
      notes.push_back({FindInstrument("hum"), time, 0.09f, tone, tone});
      time += 0.15f;
    }
    inSyllable = vowel != std::string_view::npos;
  }
  if (notes.empty()) throw DataError("there is no syllable to say");
  notes.back().seconds = 0.2f;
  notes.back().endPitch += text.ends_with('!') || text.ends_with('?') ? 4 : -3;
  return notes;
}

Score ReadMusic(const YAML::Node& sound) {
  CheckKeys(sound, {"music", "chords", "tempo", "lead", "seed", "reverb", "peak"});
  // A tempo is range-checked only when given, since the 0 that stands for the style's own would
  // fail 40..240.
  return Arrange({.style = sound["music"].as<std::string>(),
                  .chords = sound["chords"].as<std::string>(""),
                  .tempo = sound["tempo"] ? Number(sound, "tempo", 0, 40, 240) : 0,
                  .lead = sound["lead"] ? ReadInstrument(sound["lead"].as<std::string>()) : nullptr,
                  .seed = sound["seed"].as<unsigned>(1)});
}

Score ReadCall(const YAML::Node& sound) {
  CheckKeys(sound, {"say", "pitch", "reverb", "peak"});
  return {.notes = Intone(sound["say"].as<std::string>(), ReadPitch(sound["pitch"].as<std::string>("A3"))),
          .peak = 0.35f};
}

Score ReadEffect(YAML::Node sound) {
  Score score{.length = Number(sound, "length", 0, 0, kLongestSound), .loops = sound["loop"].as<bool>(false)};
  // A length of 0 means ring out, which sets no point at which to fold the tail.
  if (score.loops && score.length == 0) throw DataError("a loop needs a length");
  const float transpose = Number(sound, "transpose", 0, -48, 48);
  for (const auto& layer : sound["layers"]) AddLayer(layer, transpose, score.notes);

  // What is left describes a layer of the sound's own.
  for (const char* key : {"length", "loop", "transpose", "layers", "reverb", "peak"}) sound.remove(key);
  // The sound's own keys are gone by now, so AddLayer's key check sees a layer's keys and also
  // catches a misspelt key of the sound.
  if (sound.size() > 0) AddLayer(sound, transpose, score.notes);
  if (score.notes.empty()) throw DataError("a sound needs notes");
  return score;
}

}  // namespace

Score ReadDescription(const std::string& text) try {
  const YAML::Node sound = YAML::Load(text);
  if (!sound.IsMap()) throw DataError("a sound must be a mapping");
  // With both keys present music wins, and its key check then rejects "say". A node is a handle to
  // shared data, so ReadEffect gets a clone: its removals would otherwise take away the reverb and
  // peak read below.
  Score score = sound["music"] ? ReadMusic(sound) : sound["say"] ? ReadCall(sound) : ReadEffect(YAML::Clone(sound));
  score.reverb = Number(sound, "reverb", score.reverb, 0, 1);
  score.peak = Number(sound, "peak", score.peak, 0, 1);
  return score;
} catch (const YAML::Exception& error) {
  throw DataError(error.msg);
}

}  // namespace quellin::synth
