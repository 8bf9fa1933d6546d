/*
 * Runs the tests, then prints the figures, keeping the tests' exit status.
 */
#include <gmock/gmock.h>

#include "bench/figures.h"

int main(int argc, char** argv) {
  GTEST_FLAG_SET(brief, true);
  testing::InitGoogleMock(&argc, argv);
  const int status = RUN_ALL_TESTS();
  quellin::PrintFigures();
  return status;
}
