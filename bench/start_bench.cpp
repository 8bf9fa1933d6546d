#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/figures.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "scenes/scene_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/lobby/slot_list.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/client_process.h"
#include "tests/support/holdem_table_journey.h"

extern char** environ;

namespace quellin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMebibyte = 1 << 20;
// Set for a run of this program that only measures one way through the client, as `MemoryProbe` does.
constexpr const char* kProbe = "QUELLIN_MEMORY_PROBE";
// The client's start and the bare window's take this many turns, for the middle one's ratio.
constexpr int kStartTurns = 41;

// A program that the bench starts and times, each start in a process of its own: started directly, with no shell
// before it, and with its words and variables made ready before any start is timed.
class TimedStart {
 public:
  TimedStart(const fs::path& program, const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& variables) {
    m_words.push_back(program.string());
    m_words.insert(m_words.end(), arguments.begin(), arguments.end());
    for (const auto& [name, value] : variables) m_environment.push_back(name + "=" + value);
    for (char** variable = environ; *variable; ++variable) {
      const std::string_view text = *variable;
      if (!variables.contains(std::string(text.substr(0, text.find('='))))) m_environment.emplace_back(text);
    }
    for (std::string& word : m_words) m_argv.push_back(word.data());
    for (std::string& variable : m_environment) m_envp.push_back(variable.data());
    m_argv.push_back(nullptr);
    m_envp.push_back(nullptr);
  }

  // Wall time from the start to the program's saying that its frames are shown. How long it then takes to close is
  // not counted.
  double Seconds() const {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string printed = "\n";
    const std::string shownLine = "\n" + std::string(Application::kFramesShown);
    bool shown = false;
    pid_t id = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&id, m_argv[0], &actions, nullptr, m_argv.data(), m_envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
      close(ends[0]);
      throw std::runtime_error("cannot run " + m_words[0]);
    }
    std::array<char, 4096> buffer{};
    const auto readMore = [&] {
      for (;;) {
        const ssize_t got = ::read(ends[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got > 0) printed.append(buffer.data(), size_t(got));
        return got > 0;
      }
    };
    while (!shown && readMore()) shown = Contains(printed, shownLine);
    const auto end = Clock::now();
    while (readMore()) {
    }
    close(ends[0]);
    int status = 0;
    waitpid(id, &status, 0);
    EXPECT_TRUE(shown) << m_words[0];
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << m_words[0];
    return std::chrono::duration<double>(end - start).count();
  }

 private:
  std::vector<std::string> m_words, m_environment;
  std::vector<char*> m_argv, m_envp;
};

const TimedStart& BareStart() {
  static const TimedStart start(BesideProgram("quellin-bare-window"), {}, {{"SDL_VIDEODRIVER", "offscreen"}});
  return start;
}

// The yardstick: a program that opens a GL window, clears it once and ends.
struct BareWindow {
  double seconds = 0;  // the best of ten starts
  size_t bytes = 0;    // the most that it held at once
};

const BareWindow& Bare() {
  static const BareWindow bare = [] {
    const std::string program = BesideProgram("quellin-bare-window");
    BareWindow measured{.seconds = 1e9};
    for (int run = 0; run < 10; ++run) measured.seconds = std::min(measured.seconds, BareStart().Seconds());
    // The kernel counts a child's peak from before it became the program, when it was a copy of this large one; the
    // small measuring program in between makes that copy a small one.
    FILE* const output =
        popen(("SDL_VIDEODRIVER=offscreen /usr/bin/time -f 'peak %M' '" + program + "' 2>&1 >/dev/null").c_str(), "r");
    if (!output) throw std::runtime_error("cannot run " + program);
    for (std::array<char, 4096> line{}; std::fgets(line.data(), line.size(), output);) {
      if (std::string_view(line.data()).starts_with("peak ")) measured.bytes = std::stoull(line.data() + 5) * 1024;
    }
    if (pclose(output) != 0 || measured.bytes == 0) throw std::runtime_error("the bare window failed");
    return measured;
  }();
  return bare;
}

// What a run of `MemoryProbe.<test>` in a process of its own told: resident bytes by place.
std::map<std::string, double> Probe(const std::string& test) {
  const std::string command = fmt::format("{}=1 '{}' --gtest_filter=MemoryProbe.{} 2>&1", kProbe,
                                          fs::read_symlink("/proc/self/exe").string(), test);
  FILE* const output = popen(command.c_str(), "r");
  if (!output) throw std::runtime_error("cannot run " + command);
  std::map<std::string, double> told;
  std::string printed;
  for (std::array<char, 4096> line{}; std::fgets(line.data(), line.size(), output);) {
    printed += line.data();
    const std::vector<std::string> words = Split(Trim(line.data()), ' ');
    if (words.size() == 3 && words[0] == "resident") told[words[1]] = std::stod(words[2]);
  }
  EXPECT_EQ(pclose(output), 0) << command << "\n" << printed;
  return told;
}

class StartBench : public PracticeTest {};

// The client's start against the bare window's, in turns, by the middle turn's ratio (`MiddleRatio`): a load that
// changes while the starts go on moves both sides of a turn, where the best of each side's starts, taken one side
// after the other, moved with whichever side the machine was quieter for.
TEST_F(StartBench, FirstFrame) {
  const TemporaryFolder data;
  const TimedStart client(
      BesideProgram("quellin"), {"--deployment", "deploy/practice.yaml"},
      {{"QUELLIN_FRAMES", "1"}, {"QUELLIN_DATA", data.Path().string()}, {"SDL_VIDEODRIVER", "offscreen"}});
  // Each start of either finds what the one before it left: the client's data folder its kept programs and the fonts
  // and documents of its first frame, the system's caches both programs' files. A first installation's start is not
  // the one that the goal means.
  (void)client.Seconds();
  (void)BareStart().Seconds();
  std::vector<double> clientSeconds, bareSeconds;
  const double ratio = MiddleRatio(
      kStartTurns,
      [&] {
        clientSeconds.push_back(client.Seconds());
        return clientSeconds.back();
      },
      [&] {
        bareSeconds.push_back(BareStart().Seconds());
        return bareSeconds.back();
      });
  ReportAtMost("Start to first frame, against a bare window", ratio, 1.5);
  ReportFigure("The same, the client's middle start", Middle(clientSeconds) * 1e3, "ms");
  ReportFigure("The same, the bare window's middle start", Middle(bareSeconds) * 1e3, "ms");
}

// The real program against the practice servers, from its start until the title offers its choices, and what it
// holds then. The first of the starts is a first installation's; the others find its data folder.
TEST_F(StartBench, TitleAndMemory) {
  const TemporaryFolder data;
  std::chrono::duration<double> best = 1h;
  size_t atTitle = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    ClientProcess client(DeploymentFile(), data.Path(), ClientProcess::Denied::Nothing, 1'000'000);
    ASSERT_TRUE(ServeUntil([&] { return client.HasPrinted(kTitleShown) || client.HasEnded(); }, 120s));
    ASSERT_FALSE(client.HasEnded()) << client.Output();
    best = std::min<std::chrono::duration<double>>(best, Clock::now() - start);
    // Long enough for the title's fade: all of it is drawn.
    (void)ServeUntil([] { return false; }, 2s);
    atTitle = std::max(atTitle, ResidentBytes(std::to_string(client.Id())));
    EXPECT_THAT(client.Errors(), testing::IsEmpty());
  }
  ReportFigure("Start to the title, against a bare window's first frame", best.count() / Bare().seconds);
  // Most of the way to the title is the title's own waits, which no load moves, and the bare window's time moves
  // with the load: the ratio is comparable between runs only with this beside it.
  ReportFigure("The same, in seconds", best.count(), "s");
  ReportAtMost("Resident memory at the title, against a bare window", atTitle / static_cast<double>(Bare().bytes), 2);
  ReportFigure("The same, in MiB, against the bare window's " + fmt::format("{:.0f}", Bare().bytes / kMebibyte),
               atTitle / kMebibyte, "MiB");

  // The rest of the way needs a player, who plays in this process. What the client adds to its memory from the
  // title on is added to the real program's at the title; the practice servers' own growth is counted with it.
  const auto report = [&](std::map<std::string, double> told, const std::string& place, const std::string& what,
                          std::optional<double> goal) {
    ASSERT_TRUE(told.contains("title") && told.contains(place)) << "the probe told nothing of " << place;
    const double ratio = (atTitle + told[place] - told["title"]) / static_cast<double>(Bare().bytes);
    if (goal) {
      ReportAtMost("Resident memory " + what + ", against a bare window", ratio, *goal);
    } else {
      ReportFigure("Resident memory " + what + ", against a bare window", ratio);
    }
  };
  const auto tableWay = Probe("HomeAndTable");
  report(tableWay, "home", "at home", std::nullopt);
  report(tableWay, "table", "at a full hold'em table", 3.5);
  report(Probe("SlotMachine"), "slot", "at a slot machine", std::nullopt);
  report(Probe("SlotThenTable"), "table", "at a full hold'em table after a slot machine", 3.5);
}

// One way through the client for `StartBench`, which runs it in a process of its own so that nothing else has used
// memory before. At each place it draws as the window would and prints "resident PLACE BYTES".
class MemoryProbe : public HoldemTableJourney {
 protected:
  void SetUp() override {
    if (!std::getenv(kProbe)) GTEST_SKIP() << "StartBench.TitleAndMemory runs it";
    Application::SetUpAllocator();  // as the real program has it
    Screen::EnsureContext();
    // As a window shows frames: the ready steps make the programs and paint the pictures that a place hands over to
    // be shown later, home's slot lobby among them, and keep them there.
    Screen::SetShowsFrames(true);
    // As the real program draws in the software driver: without smoothing, whose samples take four times the memory.
    Screen::SetAntiAliasing(1);
    m_target.emplace(Screen::Size());
    m_scope.emplace(*m_target);
  }
  void TearDown() override {
    m_scope.reset();
    m_target.reset();
    Screen::SetShowsFrames(false);
  }

  // `readied`: the place's ready steps have run, so its frames find in the atlas what they show, as in a window, and
  // what it holds is the place's own rather than what its first frames grew it by. `arrivedSince`: what came after its
  // loading screen, a table's hand, its frames paint, as a window's do, in rows added to the atlas, which they neither
  // start again nor make larger.
  void Tell(std::string_view place, bool readied = true, bool arrivedSince = false) {
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int side = atlas.Side(), rows = atlas.GetTexture().Size().y, generation = atlas.Generation();
    for (int frame = 0; frame < 2; ++frame) {
      SkipTime(Time::kFrame);
      DrawFrame();
    }
    if (readied) {
      EXPECT_EQ(atlas.Side(), side) << "the atlas grown by the frames at " << place;
      EXPECT_EQ(atlas.Generation(), generation) << "the atlas started again by the frames at " << place;
      if (!arrivedSince) EXPECT_EQ(atlas.GetTexture().Size().y, rows) << "rows added by the frames at " << place;
    }
    // Reading the picture back waits until the driver has done the frames' work, and let go of what it held.
    (void)m_target->ReadPixels();
    fmt::print("resident {} {}\n", place, ResidentBytes());
    std::fflush(stdout);
  }

  void ToTitle() {
    Boot();
    RunFor(2s);
    // Reached with no frame drawn, so its first frames paint what the title's ready step paints in the program.
    Tell("title", false);
  }

  // From home to the first machine of the slot lobby, at rest.
  void ToSlotMachine() {
    Click("Games/Slots");
    const auto firstMachine = [] {
      for (const Ref<SlotListItem>& cell : Scenes::FindComponents<SlotListItem>()) {
        if (cell->IsActiveInHierarchy() && cell->ItemData()._slotLabel == "Aps1") return cell->Object();
      }
      return Ref<SceneObject>();
    };
    WaitUntil("the first machine's cell", [&] { return static_cast<bool>(firstMachine()); });
    RunFor(0.5s);
    Click(firstMachine());
    RunFor(1s);
    if (IsShown(WordsWith("needs a download of"))) {
      Click(Words("Yes"));
      WaitUntil(
          "the machine's pack", [&] { return !IsShown(WordsWith("needs a download of")) && firstMachine(); }, 60s);
      RunFor(1s);
      Click(firstMachine());
    }
    WaitForScene(SceneType::Slot);
    WaitUntil("the machine is ready", [&] {
      const Ref<SlotMain> main = Scenes::FindComponent<SlotMain>();
      return main && main->IsConnect() && main->curMachine && main->curMachine->GetCurrState() == eState::Idle;
    });
    RunFor(1s);
  }

  // At home, then at a full table once the own cards are dealt.
  void HomeThenTable() {
    RunFor(3s);
    Tell("home");
    SitDownFromHome();
    WaitUntil("the own cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 60s);
    Tell("table", true, true);
  }

 private:
  std::optional<RenderTexture> m_target;
  std::optional<RenderTexture::Scope> m_scope;
};

TEST_F(MemoryProbe, HomeAndTable) {
  ToTitle();
  m_account = SignInAtTitle();
  WaitFor("support_game_panel");
  HomeThenTable();
}

TEST_F(MemoryProbe, SlotMachine) {
  ToTitle();
  SignInAtTitle();
  WaitFor("support_game_panel");
  ToSlotMachine();
  Tell("slot");
}

// A player who plays a machine before sitting down: what the machine left in the client is held at the table too.
TEST_F(MemoryProbe, SlotThenTable) {
  ToTitle();
  m_account = SignInAtTitle();
  WaitFor("support_game_panel");
  ToSlotMachine();
  Tell("slot");
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  WaitFor("support_game_panel");
  HomeThenTable();
}

}  // namespace
}  // namespace quellin
