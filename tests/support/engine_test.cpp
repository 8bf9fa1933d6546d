/*
 * Runs an engine frame by frame for a test and keeps the lines logged during the fixture's life.
 * The constructor redirects the log before it makes the engine, so lines from the engine's start
 * are kept too. The destructor goes the other way: it ends the engine, gives the sink back and
 * only then judges the kept lines. RunFor and RunUntil turn time into frames and go through Step,
 * and the log queries search the same kept lines for a substring.
 */
#include "tests/support/engine_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets/asset_store.h"
#include "engine/base/date_time.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/render/screen.h"

namespace quellin {
namespace {

// Rounds up to whole frames; the small subtraction keeps float noise from adding one: a quotient
// of 60.00001 gives 60, while 60.5 gives 61.
int FramesIn(Seconds time) { return static_cast<int>(std::ceil(time.value / Time::kFrame - 1e-4)); }

}  // namespace

EngineTest::EngineTest() {
  const bool echo = std::getenv("QUELLIN_TEST_LOG") != nullptr;
  m_outerSink = Log::Redirect([this, echo](LogLevel level, std::string_view text) {
    m_log.push_back({level, std::string(text)});
    if (echo) fmt::print(stderr, "[{:8.2f}] {}\n", Time::RealNow(), text);
  });
  SetDataFolder(m_dataFolder.Path());
  AssetStore::SetDefaults({.withTestContent = true, .packsInstalled = true});
  // A fixed seed, so that draws from the shared generator do not depend on the tests run before.
  Random::Shared().Seed(1);
  Screen::ResetHeadless();
  m_engine.emplace(Engine::Options{.virtualUtcTicks = DateTime(2026, 3, 2, 12).Ticks()});
}

EngineTest::~EngineTest() {
  Expire();
  // Ends while the sink is still redirected, so errors logged by the shutdown count as well.
  m_engine.reset();
  SetDataFolder({});
  Log::Redirect(std::move(m_outerSink));

  std::vector<std::string> unseen = m_expectedErrors;
  std::vector<std::string> unexpected;
  for (const Line& line : m_log) {
    if (line.level != LogLevel::Error) continue;
    const auto matches = [&](const std::string& text) { return Contains(line.text, text); };
    // One line strikes out every expected text that it contains, so a single error can meet
    // several expectations.
    std::erase_if(unseen, matches);
    // The same unexpected text is reported once, however often it was logged.
    if (std::ranges::any_of(m_expectedErrors, matches) || std::ranges::any_of(m_allowedErrors, matches) ||
        std::ranges::count(unexpected, line.text) > 0)
      continue;
    ADD_FAILURE() << "logged an error: " << unexpected.emplace_back(line.text);
  }
  for (const std::string& text : unseen) ADD_FAILURE() << "expected an error that was not logged: " << text;
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) m_engine->Step();
}

void EngineTest::RunFor(Seconds time) { Step(FramesIn(time)); }

bool EngineTest::RunUntil(FunctionRef<bool()> condition, Seconds limit) {
  // The condition is tested before the first step and again after the last: a limit of two frames
  // means up to three tests and two steps.
  for (int framesLeft = FramesIn(limit); !condition(); --framesLeft) {
    if (framesLeft == 0) return false;
    Step();
  }
  return true;
}

void EngineTest::ExpectError(std::string text) { m_expectedErrors.push_back(std::move(text)); }

bool EngineTest::WasLogged(std::string_view text) const {
  return std::ranges::any_of(m_log, [&](const Line& line) { return Contains(line.text, text); });
}

size_t EngineTest::TimesLogged(std::string_view text) const {
  return std::ranges::count_if(m_log, [&](const Line& line) { return Contains(line.text, text); });
}

size_t EngineTest::ErrorsLogged() const {
  // Counts repeats, unlike the destructor's report.
  return std::ranges::count_if(m_log, [&](const Line& line) {
    const auto matches = [&](const std::string& text) { return Contains(line.text, text); };
    return line.level == LogLevel::Error && std::ranges::none_of(m_expectedErrors, matches) &&
           std::ranges::none_of(m_allowedErrors, matches);
  });
}

// The time is read before `emplace` destroys the old engine, and the new one starts from it.
void EngineTest::RestartEngine() { m_engine.emplace(Engine::Options{.virtualUtcTicks = DateTime::UtcNow().Ticks()}); }

}  // namespace quellin
