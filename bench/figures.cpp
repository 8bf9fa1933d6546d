/*
 * Times pieces of work and collects the results as rows of a table. `BestCost` lets the benchmark
 * library repeat a call and keeps the fastest run, while `TimesOf` records each call on three
 * clocks, from which percentiles are read. A frame's own work is timed in a child process: the
 * parent starts this same program with an environment variable set, the child prints two prefixed
 * lines, and the parent reads them back. The reports append to one shared list, which
 * `PrintFigures` writes out in the order they came.
 */
#include "bench/figures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/render/gpu.h"
#include "engine/render/screen.h"

namespace quellin {
namespace {

// Set for the run of `OwnWorkOfADrawnFrame`.
constexpr const char* kOwnWork = "QUELLIN_OWN_WORK";
// `TellOwnWork` prints this prefix, as it does `kMedianLine`, and `OneRunsOwnWork` looks for it at
// the very start of a line.
constexpr std::string_view kOwnWorkLine = "own work ";

struct Figure {
  std::string what, figure, goal, met;
};

std::vector<Figure> g_figures;

class BestRun final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the library also hands over aggregates, such as the mean, which are
      // passed over. The accumulated time covers a whole run: 0.05 s over 1,000 iterations is 50
      // microseconds a call.
      if (run.run_type == Run::RT_Iteration) seconds = std::min(seconds, run.cpu_accumulated_time / run.iterations);
    }
  }

  double seconds = std::numeric_limits<double>::infinity();
};

double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

// Sorts the caller's vector in place and rounds the index down: of 300 times the 99th percentile
// is index 297, with two above it, and the 50th of 5 is index 2. An empty vector makes `at` throw,
// as would a percent of 100.
double PercentileOf(std::vector<double>& times, int percent) {
  std::ranges::sort(times);
  return times.at(times.size() * percent / 100);
}

std::string Amount(double number, const std::string& unit) {
  // Without the first case, 1234 would come out as 1.23e+03.
  const std::string digits = number >= 100 ? fmt::format("{:.0f}", number) : fmt::format("{:.3g}", number);
  return unit == "x" ? digits + unit : digits + " " + unit;
}

double BestCost(FunctionRef<void()> work, double seconds, int runs) {
  benchmark::RegisterBenchmark("work",
                               [work](benchmark::State& state) {
                                 for ([[maybe_unused]] const auto iteration : state) work();
                               })
      ->MinTime(seconds)
      ->Repetitions(runs);
  BestRun best;
  benchmark::RunSpecifiedBenchmarks(&best, "work");
  // The library's registry is global: left in it, this work would run again at the next call,
  // whose filter matches the same name.
  benchmark::ClearRegisteredBenchmarks();
  return best.seconds;
}

struct Times {
  std::vector<double> thread, process, wall;

  // Each clock is sorted by itself, so the three figures may come from different calls.
  Percentiles At(int percent) {
    return {.thread = PercentileOf(thread, percent),
            .process = PercentileOf(process, percent),
            .wall = PercentileOf(wall, percent)};
  }
};

Times TimesOf(int calls, FunctionRef<void()> work) {
  std::vector<double> thread(calls), process(calls), wall(calls);
  for (int call = 0; call < calls; ++call) {
    // The clocks nest: the wall is read last before the work and first after it, so its span holds
    // the least of the reading itself.
    const double threadStart = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wallStart = Milliseconds(CLOCK_MONOTONIC);
    work();
    wall[call] = Milliseconds(CLOCK_MONOTONIC) - wallStart;
    process[call] = Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    thread[call] = Milliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
  }
  return {.thread = std::move(thread), .process = std::move(process), .wall = std::move(wall)};
}

constexpr std::string_view kMedianLine = "median ";

OwnWork OneRunsOwnWork(const std::string& command) {
  FILE* const output = popen(command.c_str(), "r");
  if (!output) throw std::runtime_error("cannot run " + command);
  // Negative means not yet read: a child that exits with 0 but never printed both lines is still
  // an error below.
  OwnWork told{.percentile99 = -1, .median = -1};
  for (std::array<char, 4096> line{}; std::fgets(line.data(), line.size(), output);) {
    const std::string_view text = line.data();
    if (text.starts_with(kOwnWorkLine)) told.percentile99 = std::stod(std::string(text.substr(kOwnWorkLine.size())));
    if (text.starts_with(kMedianLine)) told.median = std::stod(std::string(text.substr(kMedianLine.size())));
  }
  if (pclose(output) != 0 || told.percentile99 < 0 || told.median < 0) {
    throw std::runtime_error("no own work from " + command);
  }
  return told;
}

}  // namespace

double CostOf(FunctionRef<void()> work) { return BestCost(work, 0.05, 7); }

double QuickCostOf(FunctionRef<void()> work) { return BestCost(work, 0.01, 3); }

Percentiles Percentiles99(int calls, FunctionRef<void()> work) { return TimesOf(calls, work).At(99); }

Percentiles Medians(int calls, FunctionRef<void()> work) { return TimesOf(calls, work).At(50); }

double Middle(std::vector<double> figures) { return PercentileOf(figures, 50); }

// Three turns run as one, other, other, one, one, other.
void InTurns(int turns, FunctionRef<void()> one, FunctionRef<void()> other) {
  for (int turn = 0; turn < turns; ++turn) {
    if (turn % 2 == 0) {
      one();
      other();
    } else {
      other();
      one();
    }
  }
}

double MiddleRatio(int turns, FunctionRef<double()> figure, FunctionRef<double()> baseline) {
  std::vector<double> figures, baselines;
  InTurns(turns, [&] { figures.push_back(figure()); }, [&] { baselines.push_back(baseline()); });
  std::vector<double> ratios;
  // Pairing by position holds because `InTurns` calls each side once a turn: 2 over 1 and 6 over 3
  // both give 2, though the second turn was slower.
  for (size_t turn = 0; turn < figures.size(); ++turn) ratios.push_back(figures[turn] / baselines[turn]);
  return Middle(ratios);
}

double CostRatio(FunctionRef<void()> work, FunctionRef<void()> baseline) {
  return MiddleRatio(kCostTurns, [&] { return QuickCostOf(work); }, [&] { return QuickCostOf(baseline); });
}

double Percentile99(int calls, FunctionRef<void()> work) { return Percentiles99(calls, work).thread; }

// The program's path is resolved here, since in the shell that `popen` starts `/proc/self` would
// name another process. `runs` divides the sums, so it must be at least 1. One failed run throws
// and drops those before it.
OwnWork OwnWorkOfADrawnFrame(const std::string& test, int runs) {
  // Without its own thread: with it, the driver that draws nothing kept every buffer given new storage and every
  // upload of a draw's uniforms, about half a megabyte of each frame of the floor's crowd, whose new pages cost the
  // main thread some 130 faults a frame. A driver that draws keeps none of them.
  const std::string command = fmt::format("{}=1 GALLIUM_NOOP=1 GALLIUM_THREAD=0 '{}' --gtest_filter={} 2>&1", kOwnWork,
                                          std::filesystem::read_symlink("/proc/self/exe").string(), test);
  OwnWork sum;
  for (int run = 0; run < runs; ++run) {
    const OwnWork told = OneRunsOwnWork(command);
    sum.percentile99 += told.percentile99;
    sum.median += told.median;
  }
  return {.percentile99 = sum.percentile99 / runs, .median = sum.median / runs};
}

bool IsTimingOwnWork() { return std::getenv(kOwnWork) != nullptr; }

void TellOwnWork(FunctionRef<void()> frame) {
  Times times = TimesOf(300, [&] {
    // Finishing belongs to the timed call, so work that the driver does on this thread at the end
    // of a frame counts for that frame.
    frame();
    gpu::Finish();
  });
  fmt::print("{}{}\n{}{}\n", kOwnWorkLine, times.At(99).thread, kMedianLine, times.At(50).thread);
  std::fflush(stdout);
}

// The goal is tested on the figure itself, not on its rounded text: 10.04 against 10 is shown as
// 10 and still reads NO.
void ReportAtMost(std::string what, double figure, double goal, std::string unit) {
  g_figures.push_back(
      {std::move(what), Amount(figure, unit), "at most " + Amount(goal, unit), figure <= goal ? "yes" : "NO"});
}

void ReportAtLeast(std::string what, double figure, double goal, std::string unit) {
  g_figures.push_back(
      {std::move(what), Amount(figure, unit), "at least " + Amount(goal, unit), figure >= goal ? "yes" : "NO"});
}

void ReportFigure(std::string what, double figure, std::string unit) {
  g_figures.push_back({std::move(what), Amount(figure, unit), "none", "-"});
}

void PrintFigures() {
  fmt::print("\n| {:<86} | {:<18} | {:<26} | Met |\n|---|---|---|---|\n", "What", "Figure", "Goal");
  for (const auto& [what, figure, goal, met] : g_figures) {
    fmt::print("| {:<86} | {:<18} | {:<26} | {:<3} |\n", what, figure, goal, met);
  }
}

void DrawWithTheWindowsSamples() {
  if (gpu::IsDrawnInSoftware()) Screen::SetAntiAliasing(1);
}

}  // namespace quellin
