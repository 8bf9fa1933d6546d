/*
 * Brings the practice servers up, drives their timers from the engine's frame and takes them down
 * again. The constructor locks the data folder, opens the database and seeds the accounts before
 * it makes the ports and the registered features. A storm's moments are timers owned by
 * `m_weather`, and each plans the next of its kind.
 */
#include "practice/frame/servers.h"

#include "engine/base/files.h"
#include "engine/scene/engine.h"
#include "practice/frame/commands.h"
#include "practice/frame/routes.h"

namespace quellin::practice {
namespace {

FileLock LockFolder(const std::filesystem::path& folder) {
  MakePrivateFolder(folder);
  std::optional<FileLock> lock = FileLock::TryTake(folder / "servers.lock");
  if (!lock) {
    throw std::runtime_error(fmt::format(
        "Other practice servers keep their data in {}. Give these a folder of their own with --data FOLDER.",
        folder.string()));
  }
  return std::move(*lock);
}

}  // namespace

// Members are made in the order in which the header declares them. The lock comes before the
// database, so a second set of servers on the folder throws before it opens the file.
Servers::Servers(ServerSettings given)
    : settings(std::move(given)),
      folderLock(LockFolder(settings.folder)),
      database(settings.folder / "practice.sqlite"),
      accounts(database, settings.passwordCost),
      tokens(accounts),
      ledger(database),
      bus(settings, faults, database) {
  // Seeded before any feature is made, so that one that draws from `random` as it starts does so
  // repeatably.
  if (settings.seed) random.Seed(*settings.seed);
  SeedAccounts();
  Get<WebApi>();
  Get<Sockets>();
  for (const auto& start : Starters()) start(*this);
  JoinEngine();
}

Servers::~Servers() {
  // First, while the features that their sessions point to still stand.
  Get<Sockets>().Shut();
  // A feature that gets another in its constructor is listed after it, so it goes first and never
  // outlives what it uses. Each is taken off the list before it is destroyed, so its destructor
  // can still look up the older ones.
  while (!m_features.empty()) {
    const std::shared_ptr<void> youngest = std::move(m_features.back().second);
    m_features.pop_back();
  }
}

void Servers::JoinEngine() {
  Engine::On(Phase::EndOfFrame).Add(this, [this] { timers.RunDue(); });
}

void Servers::Raise(Storm storm) {
  // Otherwise the moments of the storm before would go on beside the new ones.
  timers.Cancel(&m_weather);
  faults.Raise(std::move(storm));
  if (faults.CurrentStorm()->socketCutEvery.value > 0) PlanSocketCut(DateTime::UtcNow());
  if (faults.CurrentStorm()->brokerRestartEvery.value > 0) PlanBrokerRestart(DateTime::UtcNow());
}

void Servers::Calm() {
  faults.Calm();
  timers.Cancel(&m_weather);
  // The line above may have cancelled the very call that was to bring the broker back.
  bus.StartBroker();
}

void Servers::PlanSocketCut(DateTime from) {
  const std::optional<Storm>& storm = faults.CurrentStorm();
  const double period = storm->socketCutEvery.value;
  // The next period counts from `from`, not from the cut, which keeps it to one cut in each. With
  // a period of 60 s and a draw of 45, the cut comes at 45 s and the next one between 60 and 120
  // s.
  timers.At(&m_weather, from.AddSeconds(faults.StormChance().Range(0.0, period)), [this, from, period] {
    // `faults.Calm()` on its own ends the storm but leaves this timer standing.
    if (!faults.CurrentStorm()) return;
    const Port port = faults.StormChance().Pick(Sockets::kPorts);
    ++faults.tally.cutSockets;
    Get<Sockets>().Cut(port);
    PlanSocketCut(from.AddSeconds(period));
  });
}

void Servers::PlanBrokerRestart(DateTime from) {
  const std::optional<Storm>& storm = faults.CurrentStorm();
  const double period = storm->brokerRestartEvery.value;
  const Seconds down = storm->brokerDown;
  // `period` and `down` are copied, since the storm may be gone by the time they are needed.
  timers.At(&m_weather, from.AddSeconds(faults.StormChance().Range(0.0, period)), [this, from, period, down] {
    if (!faults.CurrentStorm()) return;
    ++faults.tally.brokerRestarts;
    bus.StopBroker();
    // Up again even when the storm has calmed meanwhile.
    timers.After(&m_weather, down, [this, from, period] {
      bus.StartBroker();
      if (faults.CurrentStorm()) PlanBrokerRestart(from.AddSeconds(period));
    });
  });
}

std::vector<std::function<void(Servers&)>>& Servers::Starters() {
  static std::vector<std::function<void(Servers&)>> starters;
  return starters;
}

std::string Servers::UrlOf(Port port) const {
  const bool isWeb = std::ranges::count(WebApi::kPorts, port) > 0;
  return isWeb ? fmt::format("http://{}:{}/", settings.Address(), ToInt(port))
               : fmt::format("ws://{}:{}", settings.Address(), ToInt(port));
}

void Servers::SendMail(const Mail& mail) {
  // If the transaction is undone, no mail goes out about something that never happened.
  database.AfterCommit([this, mail] { MailSent(mail); });
}

void Servers::SeedAccounts() {
  // One transaction for the accounts and their coins: an account left without its coins would be
  // skipped at the next start and never get them.
  database.Transaction([this] {
    for (const SeedAccount& seed : settings.accounts) {
      // A player may have changed either name since.
      if (accounts.FindByLogin(seed.id) || accounts.FindByNickname(seed.nickname) || accounts.FindByEmail(seed.email))
        continue;
      const Account account = accounts.Create(
          {.login = seed.id, .email = seed.email, .nickname = seed.nickname, .gender = seed.gender, .role = seed.role},
          seed.password);
      // Reached only for an account made just now, so a restart does not pay the welcome again.
      for (const auto& [coin, amount] : seed.coins) ledger.Credit(account.id, coin, amount, "welcome");
    }
  });
}

void* Servers::FindFeature(std::type_index type) const {
  const auto found = std::ranges::find(m_features, type, [](const auto& feature) { return feature.first; });
  return found == m_features.end() ? nullptr : found->second.get();
}

}  // namespace quellin::practice
