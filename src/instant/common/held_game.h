#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/clock.h"
#include "engine/scene/engine.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/tasks/wait.h"
#include "instant/common/crash_server.h"

// A Tower or Mines game that the server may hold for the player, as the client knows it apart from the scene.
namespace quellin {

// From the moment its start is sent: the scene's callbacks die with it, and a start still unanswered when the player
// leaves may yet be taken, with the stake.
struct HeldGame {
  enum class Start { Sent, Taken, Refused };
  Start start = Start::Sent;
  // Of the account that sent the start: a sign-out in the game's own settings clears the stored one before the scene
  // goes.
  std::string loginToken;

  // How long a start still unanswered as the player leaves is waited for: the sign-out stops anyone hearing what is
  // under way, and a collect that comes before the start is only refused.
  static constexpr Seconds kPatience = 3s;

  // The start's answer, kept here even after the scene has gone; `taken` and `refused` are the scene's own.
  template <class R>
  static std::pair<Callback<void(const R&)>, Callback<>> Hear(std::shared_ptr<HeldGame> game,
                                                              Callback<void(const R&)> taken, Callback<> refused) {
    return {{Forever(),
             [game, taken](const R& reply) {
               game->start = Start::Taken;
               taken(reply);
             }},
            {Forever(), [game, refused] {
               game->start = Start::Refused;
               refused();
             }}};
  }
};

// Collects, for the account that started it, a game that the player left while its start was unanswered: once the
// start is taken, or after `HeldGame::kPatience` without an answer; nothing when it was refused. Sent at once, the
// collect could pass the start on its way and be refused, and the game would keep the stake until the next one. The
// end of the program waits for it while `hold` lives.
template <class Server, class Reply>
Task<> CollectOnceStarted(std::string uid, std::shared_ptr<const HeldGame> game, [[maybe_unused]] QuitHold hold,
                          CancelToken token) {
  co_await RealUntilOrAfter(HeldGame::kPatience, [game] { return game->start != HeldGame::Start::Sent; }, token);
  if (game->start == HeldGame::Start::Refused) co_return;
  Server server(uid);
  server.ActFor(game->loginToken);
  const auto answered = std::make_shared<bool>(false);
  server.Collect({Forever(), [answered](const Reply&) { *answered = true; }},
                 {Forever(), [answered] { *answered = true; }});
  co_await Until([answered] { return *answered; }, token);
}

// How long the requests of a left game may go on: the game master's life, when there is one. Without it nothing
// outlives the scene, nor does a test server.
std::optional<CancelToken> BeyondTheScene(const CrashServerManagerBase& manager);

// Takes along, for the account that started it, the game of a player who leaves for another screen or quits: a game
// that the server holds (`open`, cleared here) is collected at once, and one whose start is unanswered once that has
// been taken. The end of the program waits for the answer.
template <class Server, class Reply, class Manager>
void CollectOnLeaving(Manager& manager, bool& open, const std::shared_ptr<HeldGame>& game) {
  if (std::exchange(open, false)) {
    manager.ActFor(game->loginToken);
    const auto [answered, failed] = HoldQuitUntilAnswered<Reply>();
    manager.Collect(answered, failed);
    return;
  }
  const std::optional<CancelToken> lasting = BeyondTheScene(manager);
  if (game->start != HeldGame::Start::Sent || !lasting) return;
  CollectOnceStarted<Server, Reply>(manager.UID, game, Engine::Get().HoldQuit(), *lasting).Forget();
}

}  // namespace quellin
