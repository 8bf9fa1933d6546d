#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/function_ref.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"

namespace quellin {

// A fresh engine on a virtual clock that starts on Monday 2026-03-02 at 12:00 UTC, with an empty data folder. An error
// in the log fails the test unless it is expected; QUELLIN_TEST_LOG=1 prints the log. The fixture can own callbacks.
class EngineTest : public testing::Test, public Tracked {
 protected:
  EngineTest();
  ~EngineTest() override;

  void Step(int frames = 1);
  void RunFor(Seconds time);
  // False when the time runs out first.
  [[nodiscard]] bool RunUntil(FunctionRef<bool()> condition, Seconds limit = 60s);

  // Steps until the task ends, and gives its result.
  template <class T>
  T Await(const Task<T>& task, Seconds limit = 60s) {
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, limit)) << "the task did not end";
    return task.Result();
  }

  // A component on a new object.
  template <class T>
  Ref<T> Make(Ref<SceneObject> parent = nullptr, std::string name = "Object") {
    return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
  }

  // Errors that contain `text` are allowed, and at least one must be logged before the test ends.
  void ExpectError(std::string text);
  // Errors that contain `text` are allowed, and need not come.
  void AllowError(std::string text) { m_allowedErrors.push_back(std::move(text)); }
  // At any level, since the test began.
  bool WasLogged(std::string_view text) const;
  // How many lines at any level, since the test began, contain `text`.
  size_t TimesLogged(std::string_view text) const;
  // Errors logged since the test began that it does not expect.
  size_t ErrorsLogged() const;

  // Quits and starts again with the same data folder, as a new process would.
  void RestartEngine();

 private:
  struct Line {
    LogLevel level;
    std::string text;
  };

  TemporaryFolder m_dataFolder;
  std::vector<Line> m_log;
  std::vector<std::string> m_expectedErrors, m_allowedErrors;
  Log::Sink m_outerSink;
  std::optional<Engine> m_engine;
};

}  // namespace quellin
