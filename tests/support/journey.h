#pragma once

#include <set>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/practice_test.h"

namespace quellin {

// A player at the client, with the practice servers behind it. The test `first_run` in tests/journeys is played by
// `./dev journey first-run`. An error in the log fails it, a missing text key among them, and so does a call to
// something unbuilt.
class Journey : public PracticeTest, public Driver {
 protected:
  Journey();
  ~Journey() override;

  void AllowNotYet(std::string operation) { m_allowedNotYet.insert(std::move(operation)); }
  // For a journey that goes everywhere, where the coming-soon popup is one more screen.
  void AllowAnyNotYet() { m_anyNotYet = true; }
  // As `PracticeTest`'s, and goes on checking the texts.
  void RestartClient();
  // For a benchmark, which times the client's frames alone.
  void StopReadingTexts();

 private:
  void ReadTextsRegularly();

  std::set<std::string> m_allowedNotYet;
  bool m_anyNotYet = false;
};

}  // namespace quellin
