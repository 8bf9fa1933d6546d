#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/function_ref.h"
#include "tests/support/allocations.h"

// A benchmark is a test in bench/ that reports figures. Missing a goal is printed, and fails nothing.
namespace quellin {

// The processor time of one call, in seconds: the best of several runs, so that a busy machine matters little.
double CostOf(FunctionRef<void()> work);

// As `CostOf`, from fewer and shorter runs: one side of a turn of `MiddleRatio`, where the turns keep a busy machine
// out of the figure.
double QuickCostOf(FunctionRef<void()> work);

// The times within which 99 of 100 calls ended, in milliseconds, each taken on its own: the calling thread's processor
// time, the whole process's (a software driver's drawing threads among it), and the time on the wall.
struct Percentiles {
  double thread = 0, process = 0, wall = 0;
};
Percentiles Percentiles99(int calls, FunctionRef<void()> work);

// The calling thread's processor time alone, as above.
double Percentile99(int calls, FunctionRef<void()> work);

// The middle times of the calls, taken as above: a call that the rest of the machine held up moves them no more than
// one that ran alone.
Percentiles Medians(int calls, FunctionRef<void()> work);

// The middle one of several figures, as of several turns of one measure.
double Middle(std::vector<double> figures);

// Calls the two in turns, each first in every other turn, so that a machine that grows busier in between favours
// neither.
void InTurns(int turns, FunctionRef<void()> one, FunctionRef<void()> other);

// The middle of the turns' ratios of one figure to its baseline, taken in turns as above: what held up both sides of
// a turn cancels out, and a turn that the rest of the machine held up on one side moves it no more than one that ran
// alone.
double MiddleRatio(int turns, FunctionRef<double()> figure, FunctionRef<double()> baseline);

// How many turns a ratio of two costs takes, each side of a turn `QuickCostOf`.
constexpr int kCostTurns = 11;

// The cost of a call of `work` against one of `baseline`: the middle ratio of `kCostTurns` turns. Both sides of a turn
// are timed moments apart, where the best of each side's runs, taken one side after the other, moved with whichever
// side the machine was quieter for.
double CostRatio(FunctionRef<void()> work, FunctionRef<void()> baseline);

// A drawn frame's work outside the driver, from above: the client's update and its drawing's, which builds and sends
// the batches, with what the driver does to take the calls but not their drawing. The program runs `test` again in a
// process of its own, whose software driver takes every call and draws nothing (its `GALLIUM_NOOP`, on the calling
// thread; a driver that knows no such setting draws, and the figure holds that too), and that run times `frame` and its
// finishing (`gpu::Finish`) on the calling thread, as `Percentile99`. In that run `IsTimingOwnWork()` is true, and the
// test gives `TellOwnWork` the frame once its place is reached, and stops. The middle time comes with the 99th
// percentile: on a busy machine it moves far less. With several `runs`, one after another, each figure is the mean of
// theirs: a frame's memory reads wait on what the rest of the machine does with the shared cache, which swings over
// seconds (the floor's crowd took twice the time in one run as in the next, in the same frames), and one run caught in
// such a swing moves them by its share alone. The mean, not the middle one, so that the figure is a single run's on
// the whole, only steadier: the middle of five read lower than single runs.
struct OwnWork {
  double percentile99 = 0, median = 0;
};
OwnWork OwnWorkOfADrawnFrame(const std::string& test, int runs = 1);
bool IsTimingOwnWork();
void TellOwnWork(FunctionRef<void()> frame);

void ReportAtMost(std::string what, double figure, double goal, std::string unit = "x");
void ReportAtLeast(std::string what, double figure, double goal, std::string unit = "x");
// A figure that no goal bounds, shown beside the others for what it tells.
void ReportFigure(std::string what, double figure, std::string unit = "x");

void PrintFigures();

// From now on draws with the samples a pixel that a window takes on the same driver: one on a software driver
// (`Screen::OpenWindow`), where a screen without a window keeps its own.
void DrawWithTheWindowsSamples();

}  // namespace quellin
