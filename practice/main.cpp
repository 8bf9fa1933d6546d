/*
 * Reads the options, builds the engine and the servers on top of it, then steps the engine until a
 * signal asks for the end. What goes wrong on the way is thrown as an exception and ends up in
 * main, which prints it to stderr and returns 1; a stop by signal returns 0.
 */
#include <csignal>
#include <thread>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "practice/frame/servers.h"

namespace quellin::practice {
namespace {

constexpr const char* kUsage = R"(quellin-practice [OPTION...]
  --deployment FILE   hosts, keys and the first accounts; deploy/practice.yaml by default
  --data FOLDER       where the accounts and the ledger are kept; "practice" in the data folder by default
  --seed NUMBER       makes cards and reels repeatable
  --ready-file FILE   created once every port is listening)";

// Set in the signal handler and polled by the loop. A handler may do little more than write a flag
// of this type, so the shutdown itself happens in normal code, as Run returns.
volatile std::sig_atomic_t g_stopWanted = 0;

std::map<std::string, std::string> ReadOptions(std::span<char*> arguments) {
  std::map<std::string, std::string> options{
      {"--deployment", "deploy/practice.yaml"}, {"--data", ""}, {"--seed", ""}, {"--ready-file", ""}};
  // Options come as pairs of name and value, hence the step of two. An unknown name, or a last
  // name without a value, throws the usage text; a name given twice keeps its later value.
  for (size_t at = 0; at < arguments.size(); at += 2) {
    if (!options.contains(arguments[at]) || at + 1 == arguments.size()) throw std::invalid_argument(kUsage);
    options[arguments[at]] = arguments[at + 1];
  }
  return options;
}

void Print(std::string_view text) {
  fmt::print("{}\n", text);
  // Without the flush, a reader at the other end of a pipe would get the lines only once the
  // buffer fills.
  std::fflush(stdout);
}

void Welcome(const Servers& servers) {
  Print(fmt::format("The practice servers are up on {}, with play money. Their data is in {}.",
                    servers.settings.Address(), servers.settings.folder.string()));
  for (const SeedAccount& seed : servers.settings.accounts) {
    const std::optional<Account> account = servers.accounts.FindByLogin(seed.id);
    // A seeded account whose password no longer matches the deployment's is left out, so the
    // passwords printed here do work.
    if (account && servers.accounts.PasswordMatches(account->id, seed.password)) {
      Print(fmt::format("  Sign in as {} with the password {}", seed.id, seed.password));
    }
  }
}

void RunUntilStopped(Engine& engine) {
  // Several times a client's frame rate, so that the servers add little to a round trip.
  constexpr auto kPause = 4ms;
  auto last = std::chrono::steady_clock::now();
  while (!g_stopWanted) {
    std::this_thread::sleep_for(kPause);
    const auto now = std::chrono::steady_clock::now();
    // The exchange yields the previous time while storing the new one, so a step covers the whole
    // time since the last, not just the pause: a 10 ms step is followed by one of about 14 ms.
    engine.Step(now - std::exchange(last, now));
  }
}

void Run(const std::map<std::string, std::string>& options) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { g_stopWanted = 1; });

  // Before the deployment, so that a malformed seed is told whatever else is wrong.
  std::optional<int64_t> seed;
  if (const std::string& text = options.at("--seed"); !text.empty()) seed = OptionNumber<int64_t>("--seed", text);
  ServerSettings settings = ServerSettings::From(Deployment::Load(options.at("--deployment")));
  if (const std::string& folder = options.at("--data"); !folder.empty())
    settings.folder = std::filesystem::absolute(folder);
  if (seed) settings.seed = seed;

  Engine engine;
  // Declared after the engine, so that the servers are destroyed before it.
  Servers servers(std::move(settings));
  servers.MailSent.Add(&servers, [](const Servers::Mail& mail) {
    Print(fmt::format("Mail to {}: {}\n{}", mail.to, mail.subject, mail.text));
  });
  Welcome(servers);
  // Not reached if building the servers throws, so a failed start does not create the file.
  if (const std::string& file = options.at("--ready-file"); !file.empty()) WriteFileAtomically(file, "");
  RunUntilStopped(engine);
}

}  // namespace
}  // namespace quellin::practice

int main(int argc, char** argv) {
  try {
    quellin::practice::Run(quellin::practice::ReadOptions(std::span(argv, argc).subspan(1)));
    return 0;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
  }
}
