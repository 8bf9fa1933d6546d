#include <atomic>
#include <climits>
#include <csignal>
#include <random>
#include <thread>

#include <fmt/ranges.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/player_prefs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/catalog.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "tests/support/chosen_seed.h"
#include "tests/support/client_journey.h"
#include "tests/support/client_process.h"
#include "tests/support/no_room_for_files.h"
#include "tests/support/read_only_folder.h"

namespace quellin {
namespace {

namespace fs = std::filesystem;

constexpr int kStops = 50;
constexpr uint64_t kUsualSeed = 15;
using Denied = ClientProcess::Denied;

// Kills a client as its data folder sees the Nth write begin (of the catalog alone, or of any file), a seeded few
// microseconds after its draft file appears: while the bytes go in, are flushed or the draft takes the file's name.
class Stopper {
 public:
  struct Write {
    int number = 1;
    bool ofCatalog = false;
  };

  Stopper(const fs::path& data, pid_t client, Write write, std::chrono::microseconds delay) : m_delay(delay) {
    MakePrivateFolder(data / "content");
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    for (const fs::path& folder : {data, data / "content"}) inotify_add_watch(m_watch, folder.c_str(), IN_CREATE);
    m_thread = std::thread([this, client, write, delay] { Wait(client, write, delay); });
  }
  ~Stopper() {
    Finish();
    close(m_watch);
  }
  Stopper(const Stopper&) = delete;
  Stopper& operator=(const Stopper&) = delete;

  // Ends the watch. A client can be seen to end before the watch has noted that it stopped it, so the round asks
  // whether it did only after this.
  void Finish() {
    m_done = true;
    if (m_thread.joinable()) m_thread.join();
  }
  bool HasStopped() const { return m_stopped; }
  // The writes begun so far.
  int Seen() const { return m_seen; }
  // Where the stop came, once it has: the draft being written and how long after it appeared.
  std::string Moment() const { return fmt::format("{} +{} us", m_stoppedAt, m_delay.count()); }

 private:
  void Wait(pid_t client, Write write, std::chrono::microseconds delay) {
    static const Regex kDraft(R"(\.(json|key|tsv)\.[A-Za-z0-9]{6}$)"), kCatalog(R"(^catalog-.*\.tsv\.)");
    alignas(inotify_event) char events[4096];
    while (!m_done) {
      pollfd ready{.fd = m_watch, .events = POLLIN};
      if (poll(&ready, 1, 20) <= 0) continue;
      const ssize_t size = read(m_watch, events, sizeof events);
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        at += sizeof(inotify_event) + event->len;
        if (event->len == 0 || !kDraft.IsMatch(event->name)) continue;
        ++m_seen;
        if (write.ofCatalog ? !kCatalog.IsMatch(event->name) || ++m_catalogs != write.number : m_seen != write.number)
          continue;
        for (const auto due = std::chrono::steady_clock::now() + delay; std::chrono::steady_clock::now() < due;) {
        }
        kill(client, SIGKILL);
        // Without the draft's own random ending: the file that was being written.
        m_stoppedAt = std::string(event->name).substr(0, std::string(event->name).rfind('.'));
        m_stopped = true;
        return;
      }
    }
  }

  int m_watch = -1;
  std::atomic<bool> m_done = false, m_stopped = false;
  std::atomic<int> m_seen = 0;
  int m_catalogs = 0;
  std::chrono::microseconds m_delay;
  std::string m_stoppedAt;
  std::thread m_thread;
};

// The real program is killed in the middle of its writes while it starts: as it writes its settings with the key
// pair, its settings key and the content catalog that the servers have just changed. Whatever a stop leaves must be
// usable by the next start. The stops run in lanes, each a data folder of its own, side by side.
// `QUELLIN_STOP_SEED` picks other moments.
class HardStops : public PracticeTest {
 protected:
  static constexpr int kLanes = 5;

  HardStops() {
    // The same assets under other hashes: each start finds a newer catalog than the last one kept, and writes it.
    const std::string installed = ReadFile(DefaultContentFolder() / "remote/catalog.tsv");
    m_served = {installed + "\n", installed + "\n\n"};
    for (int lane = 0; lane < kLanes; ++lane) m_lanes.push_back(m_folder.Path() / fmt::format("data-{}", lane));
  }

  // The catalog that the next start finds on the servers.
  void Serve(const std::string& catalog) {
    WriteFileAtomically(m_servedFolder.Path() / "catalog.tsv", catalog);
    WriteFileAtomically(m_servedFolder.Path() / "catalog.hash", ContentHash(catalog));
    for (const auto& file : fs::directory_iterator(DefaultContentFolder() / "remote")) {
      if (file.path().extension() == ".pack" && !fs::exists(m_servedFolder.Path() / file.path().filename()))
        fs::create_symlink(file.path(), m_servedFolder.Path() / file.path().filename());
    }
    Servers().settings.contentFolder = m_servedFolder.Path();
  }

  // Until each has ended, by itself or stopped; one that is not stopped quits once its title is shown, as a player
  // who closes the window there. Five whole starts side by side under the sanitizers, on a machine that gives them a
  // third of a core, take some 40 s, so the bound is wide: it is there to catch a client that never ends.
  void Run(const std::vector<ClientProcess*>& clients) {
    for (ClientProcess* client : clients) client->QuitAtTitle();
    const auto allEnded = [&] { return std::ranges::all_of(clients, &ClientProcess::HasEnded); };
    ASSERT_TRUE(ServeUntil(allEnded, 600s)) << "a client did not end:\n" << clients.front()->Output();
  }

  static double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  static std::vector<ClientProcess*> Pointers(const std::vector<std::unique_ptr<ClientProcess>>& clients) {
    std::vector<ClientProcess*> pointers;
    for (const auto& client : clients) pointers.push_back(client.get());
    return pointers;
  }

  static bool HasCatalog(const fs::path& data) {
    if (!fs::exists(data / "content")) return false;
    return std::ranges::any_of(fs::directory_iterator(data / "content"), [](const fs::directory_entry& file) {
      return file.path().filename().string().starts_with("catalog-");
    });
  }

  // What a stop leaves: each file whole or absent, and a key pair that the next start takes up.
  void ExpectUsable(const fs::path& data) {
    for (const auto& file : fs::directory_iterator(data)) {
      EXPECT_FALSE(Contains(file.path().filename().string(), ".corrupt-")) << file.path();
    }
    if (const auto key = ReadFileIfPresent(data / "sealing.key")) {
      EXPECT_EQ(key->size(), 64u);
      EXPECT_EQ(key->find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    for (const auto& file : fs::directory_iterator(data / "content")) {
      const std::string name = file.path().filename();
      if (!name.starts_with("catalog-") || !name.ends_with(".tsv")) continue;
      EXPECT_EQ(std::ranges::count(m_served, ReadFile(file.path())), 1) << name << " is not a catalog that was served";
    }
    // As the next start reads them: a damaged file would be logged, which fails the test.
    if (!fs::exists(data / "settings.json")) return;
    const Settings store(data / "settings.json");
    if (store.Has(PlayerPrefs::KeyName(PlayerPrefs::Key::RASPublicKey))) {
      EXPECT_TRUE(store.Has(PlayerPrefs::KeyName(PlayerPrefs::Key::RASPrivateKey)))
          << "the public half of the key pair was kept without the private one";
    }
  }

  TemporaryFolder m_folder, m_servedFolder;
  std::vector<fs::path> m_lanes;
  std::vector<std::string> m_served;
};

TEST_F(HardStops, hard_stops) {
  // A whole first start, which writes each file once or more.
  Serve(m_served[0]);
  {
    const auto start = std::chrono::steady_clock::now();
    ClientProcess first(DeploymentFile(), m_lanes[0], Denied::Nothing);
    const Stopper counter(m_lanes[0], first.Id(), {.number = INT_MAX}, {});
    Run({&first});
    fmt::print("the first start: {:.1f} s\n", SecondsSince(start));
    ASSERT_TRUE(first.EndedWell()) << first.Output();
    EXPECT_THAT(first.Errors(), testing::IsEmpty());
    ASSERT_TRUE(HasCatalog(m_lanes[0])) << "the start did not write the newer catalog";
    ExpectUsable(m_lanes[0]);
    ASSERT_GE(counter.Seen(), 3) << "the settings, their key and the catalog";
  }

  const uint64_t seed = ChosenSeed("QUELLIN_STOP_SEED", kUsualSeed);
  SCOPED_TRACE(fmt::format("the stops of seed {}; replay with QUELLIN_STOP_SEED={}", seed, seed));
  std::mt19937 chance(seed);
  int stops = 0;
  for (int round = 1; stops < kStops; ++round) {
    ASSERT_LE(round, 3 * kStops / kLanes) << "too few starts were stopped";
    const auto start = std::chrono::steady_clock::now();
    Serve(m_served[round % 2]);
    std::vector<std::unique_ptr<ClientProcess>> clients;
    std::vector<std::unique_ptr<Stopper>> stoppers;
    for (const fs::path& data : m_lanes) {
      // Now and then a start begins with no settings, or with settings sealed by a key that is gone.
      if (round % 4 == 0) fs::remove(data / "settings.json");
      if (round % 4 == 2) fs::remove(data / "sealing.key");
      clients.push_back(std::make_unique<ClientProcess>(DeploymentFile(), data, Denied::Nothing));
      // Most stops come among the first writes, which are over soon; every third round waits for the catalog.
      const Stopper::Write write{.number = round % 3 == 0 ? 1 : std::uniform_int_distribution<int>(1, 3)(chance),
                                 .ofCatalog = round % 3 == 0};
      const std::chrono::microseconds delay{std::uniform_int_distribution<int>(0, 2000)(chance)};
      stoppers.push_back(std::make_unique<Stopper>(data, clients.back()->Id(), write, delay));
    }
    Run(Pointers(clients));
    for (const auto& stopper : stoppers) stopper->Finish();
    std::vector<std::string> moments;
    for (int lane = 0; lane < kLanes; ++lane) {
      SCOPED_TRACE(fmt::format("round {}, lane {}", round, lane));
      stops += stoppers[lane]->HasStopped();
      moments.push_back(stoppers[lane]->HasStopped() ? stoppers[lane]->Moment() : "not stopped");
      if (!stoppers[lane]->HasStopped()) EXPECT_TRUE(clients[lane]->EndedWell()) << clients[lane]->Output();
      EXPECT_THAT(clients[lane]->Errors(), testing::IsEmpty());
      ExpectUsable(m_lanes[lane]);
    }
    fmt::print("round {}: {} stops so far, {:.1f} s; {}\n", round, stops, SecondsSince(start),
               fmt::join(moments, ", "));
  }

  // And a start after all of them goes to the end.
  Serve(m_served[0]);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<ClientProcess>> clients;
  for (const fs::path& data : m_lanes)
    clients.push_back(std::make_unique<ClientProcess>(DeploymentFile(), data, Denied::Nothing));
  Run(Pointers(clients));
  // Five whole starts side by side: the longest wait, and the one to judge the bound by.
  fmt::print("the last starts: {:.1f} s\n", SecondsSince(start));
  for (int lane = 0; lane < kLanes; ++lane) {
    EXPECT_TRUE(clients[lane]->EndedWell()) << clients[lane]->Output();
    EXPECT_THAT(clients[lane]->Errors(), testing::IsEmpty()) << clients[lane]->Output();
    ExpectUsable(m_lanes[lane]);
  }
}

// A data folder that takes no new bytes, as a full disk does: the program says so and goes on.
TEST_F(HardStops, full_data_folder) {
  Serve(m_served[0]);
  MakePrivateFolder(m_lanes[0]);
  ClientProcess client(DeploymentFile(), m_lanes[0], Denied::Room);
  Run({&client});
  EXPECT_TRUE(client.EndedWell()) << client.Output();
  EXPECT_TRUE(Contains(client.Output(), "error: The settings were not saved")) << client.Output();
  for (const std::string& error : client.Errors()) {
    EXPECT_TRUE(Contains(error, "File too large")) << error;
  }
}

// A data folder that cannot be written, and then one that takes no new bytes as a full disk does: each time the title
// says what is lost and why, and the player still signs in and plays.
class UnwritableDataFolder : public ClientJourney {
 protected:
  UnwritableDataFolder() {
    ExpectError("The settings were not saved");
    ExpectError("The settings key cannot be kept");
  }

  void SayWhatIsLost(const std::string& why, const std::string& picture) {
    WaitFor(WordsWith("cannot save its files"));
    EXPECT_TRUE(IsShown(WordsWith(why))) << why;
    Screenshot(picture);
    Click(Words("OK"));
    SignInAtTitle();
  }
};

TEST_F(UnwritableDataFolder, unwritable_data_folder) {
  {
    const ReadOnlyFolder readOnly(DataFolder());
    Boot();
    SayWhatIsLost(DataFolder().string(), "read-only");
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder()));
  }
  {
    // The practice servers' ledger lives in this process too, so the disk has room again for the sign-in.
    const NoRoomForFiles full;
    Restart();
    WaitFor(WordsWith("cannot save its files"));
  }
  SayWhatIsLost("File too large", "full");
}

}  // namespace
}  // namespace quellin
