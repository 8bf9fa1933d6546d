/*
 * Turns a tune's style name and chord words into a score of timed notes. Arrange finds the style
 * and parses the chords, then an Arranger goes through the progression twice, bar by bar, reading
 * pattern strings into hits and hits into notes. The bar number, the melody's position and one
 * random generator carry over between bars, so the order of the calls shapes the result, and the
 * same tune with the same seed repeats it.
 */
#include "tools/synth/arranger.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "engine/base/errors.h"

namespace quellin::synth {
namespace {

constexpr int kStepsPerBar = 16;

// In a pattern a character is a sixteenth: '.' rests, '-' holds, 'x' strikes, 'o' strikes softly, and a digit picks
// that tone of the chord.
struct Style {
  std::string_view name;
  // In quarter notes a minute; used only when the tune sets no tempo above 0.
  float tempo;
  float swing;  // how late an off-beat eighth comes, in sixteenths
  std::string_view lead, harmony;
  // An empty pattern leaves the part out. Bass and arpeggio must use digits for their strikes,
  // because the symbol is turned into a tone index by subtracting '0'.
  std::string_view kick, snare, hat, bass, chords, arpeggio;
  // The gain of a chord held through the bar; 0 leaves it out.
  float pad;
};

// clang-format off
constexpr Style kStyles[] = {
    {"lounge", 84, .45f, "vibes", "piano",
     "x.......o.o.....", "....o.......o...", "o.o.x.o.o.o.x.o.", "0-----..2---0-..", "x-----x-------..", "", .05f},
    {"swing", 124, .62f, "vibes", "piano",
     "o.......o.......", "....o.......o...", "x...x.o.x...x.o.", "0---1---2---1---", "x--...x-........", "", 0},
    {"bossa", 112, 0, "flute", "pluck",
     "x.....o.x.....o.", "o.....o.....o...", "o.o.o.o.o.o.o.o.", "0-----2-2-----0-", "x-..x-....x-..x-", "", .04f},
    {"pop", 116, 0, "marimba", "piano",
     "x...x...x...x...", "....x.......x...", "o.x.o.x.o.x.o.xo", "0-.0-.0-0-.0-.2-", "x--x--x-..x--x-.", "", .06f},
    {"dream", 72, 0, "bell", "pluck",
     "", "", "", "0-----------2---", "", "0-1-2-3-4-3-2-1-", .12f},
    {"epic", 126, 0, "brass", "pluck",
     "x.....x.x.......", "....x.......x.oo", "x.oox.oox.oox.oo", "0-0-0-0-0-0-2-0-", "", "0212021302120214", .12f},
};

constexpr std::string_view kMelodyRhythms[] = {
    "x---x-x-x-----..", "x-----x-x---x---", "..x-x-x-x-----x-", "x-x-x---..x-x---", "x-----x-----x-x-", "x---..x-x-x-x---"};
constexpr std::string_view kPhraseEnds[] = {"x-----------....", "x---x---------..", "x-x-x---------.."};
// clang-format on

struct Chord {
  int root;  // 0 is C
  std::vector<int> intervals;

  // The chord's `index`th tone counted from its root, which lies in the octave from `lowest`.
  int Tone(int index, int lowest) const {
    // Indexes past the last interval go on an octave higher. For C major from 33 the root folds to
    // 36, so index 4 is 36 + 4 + 12 = 52.
    const int size = static_cast<int>(intervals.size());
    return Fold(root, lowest) + intervals[index % size] + 12 * (index / size);
  }
  bool Contains(int pitch) const {
    // The octave does not matter, and a negative difference works too, since a multiple of 12
    // leaves no remainder either way.
    return std::ranges::any_of(intervals, [&](int interval) { return (pitch - root - interval) % 12 == 0; });
  }
  // The remainder of a negative number can be negative, so 12 is added and the remainder taken
  // again; the result lies from `lowest` to `lowest` + 11.
  static int Fold(int pitch, int lowest) { return lowest + ((pitch - lowest) % 12 + 12) % 12; }
};

Chord ParseChord(const std::string& text) {
  static const std::pair<std::string_view, std::vector<int>> kKinds[] = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}}, {"m7b5", {0, 3, 6, 10}},
      {"dim", {0, 3, 6}},      {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}}};
  // "Bbm7" splits into "Bb" and "m7". The "0" added below supplies an octave for ParsePitch, which
  // the remainder by 12 then drops.
  const size_t rootSize = text.size() > 1 && (text[1] == '#' || text[1] == 'b') ? 2 : 1;
  if (const auto root = ParsePitch(text.substr(0, rootSize) + "0")) {
    for (const auto& [name, intervals] : kKinds) {
      // The whole rest of the word must match, so "m7" is not mistaken for "m".
      if (text.substr(rootSize) == name) return {static_cast<int>(*root) % 12, intervals};
    }
  }
  throw DataError(fmt::format("unknown chord '{}'", text));
}

class Arranger {
 public:
  Arranger(const Style& style, const Tune& tune)
      : m_style(style),
        m_lead(tune.lead ? tune.lead : FindInstrument(style.lead)),
        m_step(15 / (tune.tempo > 0 ? tune.tempo : style.tempo)),
        m_random(tune.seed) {
    // Drawn once for the whole tune, so that the melody keeps returning to the same two bars of
    // rhythm.
    for (auto& rhythm : m_motif) rhythm = kMelodyRhythms[m_random() % std::size(kMelodyRhythms)];
  }

  Score Arrange(const std::vector<Chord>& chords) {
    const int count = static_cast<int>(chords.size());
    for (m_bar = 0; m_bar < 2 * count; ++m_bar) {
      const Chord& chord = chords[m_bar % count];
      AddDrums();
      AddHarmony(chord);
      // The first time through, the melody leaves every other bar to the band.
      if (m_bar >= count || m_bar % 2 == 0) AddMelody(chord);
    }
    // The loop leaves m_bar at the number of bars played. Four chords at tempo 120 make 8 bars of
    // 16 steps of 0.125 seconds, 16 seconds in all.
    return {std::move(m_notes), m_bar * kStepsPerBar * m_step, true, 0.3f, 0.5f};
  }

 private:
  struct Hit {
    char symbol;
    // In seconds, with the start counted from the beginning of the tune, not of the bar.
    float start, seconds, gain;
  };

  // Draws one random number for each hit, so an added or reordered call changes everything drawn
  // after it.
  std::vector<Hit> Hits(std::string_view pattern) {
    std::vector<Hit> hits;
    for (size_t step = 0; step < pattern.size(); ++step) {
      if (pattern[step] == '.' || pattern[step] == '-') continue;
      // A note lasts through the dashes after it: "0-----.." holds for six steps. When they run to
      // the end of the pattern the search finds nothing, and the minimum ends the note with the
      // pattern.
      const size_t end = std::min(pattern.find_first_not_of('-', step + 1), pattern.size());
      // Steps 2, 6, 10 and 14 are the off-beat eighths. With a swing of 0.62, step 2 starts at
      // 2.62.
      const float start = m_bar * kStepsPerBar + step + (step % 4 == 2 ? m_style.swing : 0);
      // Varies each hit between 0.85 and 1 of its strength, before which soft hits are halved.
      const float gain = (pattern[step] == 'o' ? 0.5f : 1) * (0.85f + m_random() % 16 / 100.f);
      // Sounding for 92 percent of its steps leaves a small gap before a note that follows
      // directly.
      hits.push_back({pattern[step], start * m_step, (end - step) * m_step * 0.92f, gain});
    }
    return hits;
  }

  void Add(const Instrument* instrument, const Hit& hit, float pitch, float gain, float pan = 0) {
    m_notes.push_back({instrument, hit.start, hit.seconds, pitch, pitch, gain * hit.gain, pan});
  }

  void AddDrums() {
    for (const Hit& hit : Hits(m_style.kick)) Add(FindInstrument("kick"), hit, 33, 0.5f);
    for (const Hit& hit : Hits(m_style.snare)) Add(FindInstrument("snare"), hit, 54, 0.22f, -0.1f);
    for (const Hit& hit : Hits(m_style.hat)) Add(FindInstrument("hat"), hit, 118, 0.16f, 0.35f);
  }

  void AddHarmony(const Chord& chord) {
    const Instrument* harmony = FindInstrument(m_style.harmony);
    for (const Hit& hit : Hits(m_style.bass)) Add(FindInstrument("bass"), hit, chord.Tone(hit.symbol - '0', 33), 0.4f);
    for (const Hit& hit : Hits(m_style.arpeggio)) Add(harmony, hit, chord.Tone(hit.symbol - '0', 52), 0.16f, -0.35f);
    // Every chord is voiced within one octave, so that the parts move by small steps.
    for (const int interval : chord.intervals) {
      // F major, 5, 9 and 12 above C, becomes 65, 57 and 60, all within 55 to 66.
      const int pitch = Chord::Fold(chord.root + interval, 55);
      // The pattern is read again for each tone, so the tones of one chord differ slightly in
      // loudness.
      for (const Hit& hit : Hits(m_style.chords)) Add(harmony, hit, pitch, 0.11f, -0.3f);
      if (m_style.pad > 0) Add(FindInstrument("pad"), Hits("x---------------")[0], pitch, m_style.pad, 0.3f);
    }
  }

  // Walks from chord tone to neighbouring chord tone, in a two-bar rhythm that comes to rest every fourth bar.
  void AddMelody(const Chord& chord) {
    // These are turning points, not hard limits: on C major, a step up from 79 lands on 84, and
    // the next hit must go down.
    constexpr int kLowest = 69, kHighest = 82;
    const auto rhythm = m_bar % 4 == 3 ? kPhraseEnds[m_random() % std::size(kPhraseEnds)] : m_motif[m_bar % 2];
    for (const Hit& hit : Hits(rhythm)) {
      if (m_random() % 3 == 0) m_direction = -m_direction;
      if (m_pitch <= kLowest) m_direction = 1;
      if (m_pitch >= kHighest) m_direction = -1;
      // Moves before testing, so a pitch is never struck twice running. The walk ends because a
      // chord's tones recur in each octave.
      do m_pitch += m_direction;
      while (!chord.Contains(m_pitch));
      Add(m_lead, hit, m_pitch, 0.2f, 0.15f);
    }
  }

  const Style& m_style;
  const Instrument* m_lead;
  float m_step;
  std::mt19937 m_random;
  std::string_view m_motif[2];
  // Pitch and direction outlive the bar, so a new chord's melody sets out from the last note
  // played.
  int m_bar = 0, m_pitch = 74, m_direction = 1;
  std::vector<Note> m_notes;
};

}  // namespace

Score Arrange(const Tune& tune) {
  // The name must match exactly; an unknown one is refused below rather than replaced by a
  // default.
  const auto style = std::ranges::find(kStyles, tune.style, &Style::name);
  if (style == std::end(kStyles)) throw DataError(fmt::format("unknown style of music '{}'", tune.style));
  std::vector<Chord> chords;
  std::istringstream words(tune.chords);
  for (std::string word; words >> word;) chords.push_back(ParseChord(word));
  if (chords.empty()) throw DataError("music needs chords");
  return Arranger(*style, tune).Arrange(chords);
}

}  // namespace quellin::synth
