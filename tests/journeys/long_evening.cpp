// A long evening of play while the servers misbehave: twenty rounds of home, a hold'em hand, a walk on the floor, a
// few spins of a machine, a roll of the dice and a sign-out, under a seeded storm of delays, dropped requests and
// messages, cut sockets and a restarting broker. After each step the client is back at a screen the player can use;
// at the end the wallet is the ledger's, and what the client holds has not grown. `QUELLIN_STORM_SEED` raises other
// storms.
#include <malloc.h>

#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "engine/base/event.h"
#include "engine/base/sanitizer.h"
#include "engine/base/strings.h"
#include "engine/render/gpu.h"
#include "engine/scene/scene.h"
#include "instant/dice/dice_game.h"
#include "lobby/match/holdem_match_room_item.h"
#include "platform/device_info.h"
#include "practice/frame/commands.h"
#include "practice/holdem/holdem_table.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/lobby/slot_list.h"
#include "tables/common/hud/table_game_top_ui.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/chosen_seed.h"
#include "tests/support/holdem_table_journey.h"
#include "tests/support/slot_at_rest.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

constexpr int kRounds = 20;
constexpr int kAttempts = 5;
// Every request gives up by 75 s, and the floor's socket after three tries: a cover that outlasts this is stuck.
constexpr Seconds kLongestCover = 90s;
constexpr double kMostGrowth = 0.05;
constexpr std::string_view kMachine = "Aps2";
// Round N's storm is seeded with this plus N.
constexpr uint64_t kUsualSeed = 15;

// What the client holds, read at home at the end of a round.
struct Holdings {
  size_t objects = 0, listeners = 0;
  int textures = 0;
  int64_t memory = 0;
};

class LongEvening : public ClientJourney {
 protected:
  LongEvening() {
    // A storm brings the popups that the player answers, and the logs that say why.
    AllowAnyNotYet();
    // What the games log of a request that the storm has lost; the player is told by the network's popup.
    for (const char* failure : {"NetWork Error", "Betting Error", "GameInfo Error", "PastInfo Error"})
      AllowError(failure);
  }

  void Play() {
    const uint64_t seed = ChosenSeed("QUELLIN_STORM_SEED", kUsualSeed);
    SCOPED_TRACE(fmt::format("the storms of seed {}; replay with QUELLIN_STORM_SEED={}", seed, seed));
    m_account = ArriveHome();
    std::vector<Holdings> rounds;
    for (int round = 1; round <= kRounds; ++round) {
      m_round = round;
      const auto start = std::chrono::steady_clock::now();
      Servers().Raise({.seed = static_cast<int64_t>(seed) + round,
                       .delay = 0.06,
                       .drop = 0.006,
                       .cut = 0.006,
                       .longestDelay = 3s,
                       .socketCutEvery = 90s,
                       .brokerRestartEvery = 120s,
                       .brokerDown = 3s});
      Attempt("a hold'em hand", &LongEvening::PlayAHand);
      Attempt("a walk on the floor", &LongEvening::Walk);
      Attempt("a few spins", &LongEvening::Spin);
      Attempt("a roll of the dice", &LongEvening::RollDice);
      // The weather lulls for the sign-in and the figures, so that each round reads them at the same home: a request
      // lost on the way there leaves home without some of its panels until the next sign-in, and the title ends the
      // client when it cannot sign in, as it does when it cannot reach the servers at the start.
      Servers().Calm();
      Attempt("a sign-out and in", &LongEvening::SignOutAndIn);
      rounds.push_back(Measure());
      const Holdings& now = rounds.back();
      const practice::Faults::Tally& storm = Servers().faults.tally;
      // The heap is the whole process's: it grows by some 0.4 MB a round with the fixture's own record of every line
      // logged and every request that the servers took, not with what the client holds. Under the address sanitizer
      // it reads as nothing.
      fmt::print(
          "long-evening: round {:2}: {} objects, {} listeners, {} textures, {:.1f} MB resident ({:.1f} MB heap); "
          "{:.1f} s; "
          "{} interrupted, {} restarts; the storm so far: {} delayed, {} dropped, {} cut, {} messages lost, {} socket "
          "cuts, {} "
          "broker restarts\n",
          round, now.objects, now.listeners, now.textures, double(now.memory) / (1 << 20),
          double(mallinfo2().uordblks) / (1 << 20),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), m_interrupted, m_restarts,
          storm.delayed, storm.dropped, storm.cut, storm.lostMessages, storm.cutSockets, storm.brokerRestarts);
      std::fflush(stdout);
      if (HasFailure()) return;
    }
    ExpectWalletIsTheLedgers();
    const Holdings& second = rounds.at(1);
    const Holdings& last = rounds.back();
    const auto grew = [](double then, double now) { return (now - then) / then; };
    // A shipped template stays loaded from its first use: one that a storm first calls for after round 2, such as the
    // insistent popup of a lost connection, adds its 86 objects once.
    EXPECT_LE(grew(second.objects, last.objects), kMostGrowth) << "live objects";
    EXPECT_LE(grew(second.listeners, last.listeners), kMostGrowth) << "listeners";
    EXPECT_LE(grew(second.textures, last.textures), kMostGrowth) << "textures";
#if !QUELLIN_ADDRESS_SANITIZER
    // The address sanitizer keeps what is freed in its quarantine, in the resident set, until that fills: there the
    // resident figure grows with the quarantine, not with what the client holds.
    EXPECT_LE(grew(second.memory, last.memory), kMostGrowth) << "resident memory";
#endif
    Screenshot("home after twenty rounds");
  }

 private:
  using Step = bool (LongEvening::*)();

  // A player who is interrupted finds their way back home and tries again.
  void Attempt(std::string_view what, Step step) {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
      const bool done = (this->*step)();
      if (!done) {
        fmt::print("long-evening: round {}: {} interrupted at {:.2f} s on {}{}: {}\n", m_round, what, Time::RealNow(),
                   Scenes::Active()->Name(), IsCovered() ? " under a cover" : "", Join(AllTexts(), " | "));
      }
      BackHome(what);
      if (done || HasFailure()) return;
      ++m_interrupted;
    }
    ADD_FAILURE() << "round " << m_round << ": " << what << " was interrupted " << kAttempts << " times";
  }

  // Of the first round only: drawing a screen hands its textures to the device, which the figures would count.
  void Picture(std::string_view name) {
    if (m_round == 1) Screenshot(name);
  }

  // Runs frames until `done`, or the limit, or a popup that the step did not ask for.
  bool Until(FunctionRef<bool()> done, Seconds limit = 40s) {
    const double end = Time::RealNow() + limit.value;
    while (!done()) {
      if (IsInterrupted() || Time::RealNow() > end || HasFailure()) return false;
      RunFor(Seconds(Time::kFrame));
    }
    return true;
  }
  // Clicks once the target has been clickable at one place for a few frames; a storm's popup may come between.
  bool Tap(const Target& target, Seconds limit = 20s) {
    std::optional<Vec2> last;
    int still = 0;
    const bool ready = Until(
        [&] {
          if (!IsClickable(target)) {
            still = 0;
            return false;
          }
          const Vec2 point = CenterOf(target);
          still = last && glm::distance(*last, point) < 0.5f ? still + 1 : 0;
          last = point;
          return still >= 3;
        },
        limit);
    if (!ready) return false;
    ClickAt(*last);
    return true;
  }
  // At once, if it can be.
  void TapIfClickable(const Target& target) {
    if (IsClickable(target)) ClickAt(CenterOf(target));
  }
  bool IsInterrupted() const { return !m_ownPopup && PopupManager::GetInstance()->IsPopupVisible(); }
  bool IsAt(SceneType scene) const {
    const Ref<Scene> active = Scenes::Active();
    return (SceneNames::GetSceneTypeByName(active->Name()) == scene ||
            SceneNames::GetSceneTypeByName(active->Path()) == scene) &&
           !IsCovered();
  }
  bool Arrive(SceneType scene) {
    if (!Until([&] { return IsAt(scene); }, kLongestCover)) return false;
    RunFor(0.6s);  // the mask's fade
    return !IsInterrupted();
  }
  static bool IsCovered() {
    return (UILoading::IsCreateInstance() && UILoading::Instance()->IsLoading()) ||
           !UIGameWaitPacket::IsReceivePacket() || !UIGameWaitPacket_Download::IsReceivePacket();
  }

  // From wherever the step stopped, as a player goes: popups answered, then the way home of that screen. Anything
  // that keeps the player from home, or a cover that stays up, ends the journey.
  void BackHome(std::string_view after) {
    m_ownPopup = false;
    const double end = Time::RealNow() + 3 * kLongestCover.value;
    std::optional<double> coveredSince;
    while (!HasFailure()) {
      // As the title does when it cannot reach the servers: the player starts the client again.
      if (Engine::Get().IsQuitRequested()) {
        ++m_restarts;
        Restart();
        continue;
      }
      if (Time::RealNow() > end) {
        Screenshot("lost");
        ADD_FAILURE() << "round " << m_round << ", after " << after << ": home is out of reach on "
                      << Scenes::Active()->Name() << "\nOn screen: " << Join(AllTexts(), " | ");
        return;
      }
      if (IsCovered()) {
        if (!coveredSince) coveredSince = Time::RealNow();
        if (Time::RealNow() - *coveredSince > kLongestCover.value) {
          Screenshot("stuck");
          ADD_FAILURE() << "round " << m_round << ", after " << after << ": a cover has stayed up for "
                        << kLongestCover.value << " s on " << Scenes::Active()->Name();
          return;
        }
        RunFor(0.25s);
        continue;
      }
      coveredSince.reset();
      if (PopupManager::GetInstance()->IsPopupVisible()) {
        AnswerPopup();
        continue;
      }
      if (IsAt(SceneType::Home)) {
        RunFor(0.6s);
        if (IsCovered() || PopupManager::GetInstance()->IsPopupVisible()) continue;
        // Home itself, not a screen over it.
        if (IsClickable("Games/Holdem")) return;
        if (IsClickable("Back")) {
          TapIfClickable("Back");
        } else {
          Press(Key::Escape);
        }
        RunFor(0.5s);
        continue;
      }
      TakeTheWayHome();
    }
  }

  // The button that leads on, the way a player reads it.
  void AnswerPopup() {
    for (const char* words : {"OK", "Go home", "Retry", "Try again", "Yes", "Close", "Confirm"}) {
      if (IsClickable(Words(words))) {
        TapIfClickable(Words(words));
        RunFor(0.5s);
        return;
      }
    }
    Press(Key::Escape);
    RunFor(0.5s);
  }

  void TakeTheWayHome() {
    if (IsShown("Choices/LogIn") || IsShown("Known/StartButton")) {
      SignIn();
      return;
    }
    // A leave asked for during a hand waits for its end, and the exit pressed again would take the leave back.
    if (IsShown("Exit/Plate/Reserved")) {
      LeaveTheHand();
      return;
    }
    for (const char* way : {"RightTop/Exit", "TopArea/Side/RightTop/Home", "RightTop/Home"}) {
      if (IsClickable(way)) {
        TapIfClickable(way);
        m_ownPopup = true;
        Until([] { return false; }, 1s);
        m_ownPopup = false;
        TapIfClickable(Words("Go home"));
        // A hand in play holds the exit until it ends; the player folds it away.
        LeaveTheHand();
        return;
      }
    }
    RunFor(0.5s);
  }

  // The title after a restart knows the player, and starts with a press.
  void SignIn() {
    if (IsShown("Known/StartButton")) {
      if (Tap("Known/StartButton")) Arrive(SceneType::Home);
      return;
    }
    const practice::SeedAccount& seed = Servers().settings.accounts.at(0);
    if (!Tap("Choices/LogIn")) return;
    if (!Until([&] { return IsClickable("LoginPanel/Submit"); })) return;
    SubmitLogIn(seed.id, seed.password);
    Arrive(SceneType::Home);
  }

  bool LeaveTheHand() {
    return Until(
        [&] {
          if (IsAt(SceneType::Home)) return true;
          TapIfClickable("betting_bar(Clone)/Group/Actions/Fold");
          return false;
        },
        90s);
  }

  // Sits down at a two-seat game against one bot, plays one hand through by checks and calls, and leaves for home.
  bool PlayAHand() {
    if (!Tap("Games/Holdem")) return false;
    if (!Until([&] { return IsShown("Rooms/List/Entry"); })) return false;
    RunFor(1s);
    const Ref<SceneObject> entry = AllShown("Rooms/List/Entry").front();
    practice::HoldemTable* table = &EmptyNineSeatTableOf(Servers(), *entry);
    table->SeatBot(0, 200);
    m_ownPopup = true;
    if (!Tap(entry) || !Until([&] { return IsClickable(Words("Sit down")); })) return false;
    if (!Tap("buy_in(Clone)/Amount")) return false;
    Fill("buy_in(Clone)/Amount", "99999");  // the table's most
    if (!Tap(Words("Sit down"))) return false;
    // The box fades as the table loads.
    const bool seated = Arrive(SceneType::Game_Holdem_1F);
    m_ownPopup = false;
    if (!seated) return false;
    const auto holdem = [] { return Scenes::FindComponent<HoldemMultiHandler>(); };
    m_ownPopup = true;  // the first time at a table, the choice of view
    const bool sat = Until([&] { return holdem() && holdem()->PosIndex >= 0; });
    // The choice is asked for as the table is laid, and shows the one picked for a moment before it goes; a player
    // who has chosen once is not asked again.
    const bool asked =
        Until([&] { return IsShown(Words("Around the table")) || !TableGameTopUI::IsFirstCameraSetting(); }, 20s) &&
        IsShown(Words("Around the table"));
    if (asked && Tap(Words("Around the table"), 3s)) Until([&] { return !IsShown(Words("Choose your view")); }, 10s);
    m_ownPopup = false;
    if (!sat) return false;

    // One whole hand: one begun after the player sat down, played to its end.
    const int before = table->HandsPlayed();
    const bool played = Until(
        [&] {
          if (table->HandsPlayed() > before + 1) return true;
          if (holdem()->IsMyTurn()) TapIfClickable("betting_bar(Clone)/Group/Actions/Call");
          TapIfClickable(Words("All-in").In("check_box(Clone)"));
          return false;
        },
        120s);
    if (!played) return false;
    Picture("table");
    m_ownPopup = true;
    if (!Tap("RightTop/Exit") || !Tap(Words("Go home"))) return false;
    const bool left = LeaveTheHand() && Arrive(SceneType::Home);
    m_ownPopup = false;
    return left;
  }

  bool Walk() {
    if (!Until([&] { return IsClickable("RightTop/Play") || IsClickable("RightBottom/GoIndoor"); })) return false;
    if (IsShown("support_game_panel") && !Tap("RightTop/Play")) return false;
    RunFor(1s);  // the buttons slide in
    if (!Tap("RightBottom/GoIndoor") || !Arrive(SceneType::Indoor_KX_1F)) return false;
    if (!Until([] { return Master()->metaExecuter->IsConnect(); })) return false;
    HoldKey(Key::W, 1s);
    HoldKey(Key::D, 0.5s);
    Picture("floor");
    return !IsInterrupted() && Tap("RightTop/Home") && Arrive(SceneType::Home);
  }

  // The slot lobby's cell of that game, scrolled to.
  bool EnterFromSlotLobby(std::string_view label) {
    if (!Tap("Games/Slots")) return false;
    const auto cell = [&]() -> Ref<SlotListItem> {
      for (const Ref<SlotListItem>& each : Scenes::FindComponents<SlotListItem>()) {
        if (each->IsActiveInHierarchy() && each->ItemData()._slotLabel == label) return each;
      }
      return nullptr;
    };
    if (!Until([&] { return IsShown("Shelf/List") && !Scenes::FindComponents<SlotListItem>().empty(); })) return false;
    for (int turns = 0; !cell() && turns < 8; ++turns) Scroll("Shelf/List", 10);
    return cell() && Tap(cell()) && Arrive(SceneType::Slot);
  }

  bool Spin() {
    if (!EnterFromSlotLobby(kMachine)) return false;
    Ref<SlotMain> main;
    const auto idle = [&] {
      main = Scenes::FindComponent<SlotMain>();
      return IsStartedAndAtRest(main) && main->curMachine->sid == 0 && !main->curMachine->IsPlayToMachine() &&
             IsClickable(Target("Spin").In("Landscape"));
    };
    for (int spin = 0; spin < 3; ++spin) {
      const size_t bets = Received("game/bet").size();
      if (!Until(idle, 60s)) return false;
      TapIfClickable(Target("Spin").In("Landscape"));
      if (!Until([&] { return Received("game/bet").size() > bets; })) return false;
    }
    if (!Until(idle, 60s)) return false;
    Picture("machine");
    return Tap("TopArea/Side/RightTop/Home") && Arrive(SceneType::Home);
  }

  bool RollDice() {
    if (!EnterFromSlotLobby("Dice")) return false;
    const auto idle = [&] {
      const Ref<DiceMain> dice = Scenes::FindComponent<DiceMain>();
      return dice && !dice->IsBusy() && IsClickable("ButtonBetting");
    };
    const size_t rolls = Received("api/dice/Betting").size();
    if (!Until(idle) || !Tap("ButtonBetting")) return false;
    if (!Until([&] { return Received("api/dice/Betting").size() > rolls; }) || !Until(idle)) return false;
    Picture("dice");
    return Tap("TopArea/Side/RightTop/Home") && Arrive(SceneType::Home);
  }

  bool SignOutAndIn() {
    if (!Tap("RightTop/Menu") || !Tap("Screens/Setting")) return false;
    if (!Tap(Words("Account").In("Tabs")) || !Tap(Words("Sign out"))) return false;
    if (!Until([&] { return !IsCovered() && (IsShown("Choices/LogIn") || IsShown("Known/StartButton")); },
               kLongestCover))
      return false;
    Picture("title");
    SignIn();
    return IsAt(SceneType::Home);
  }

  Holdings Measure() {
    // The tables' socket may stay open at home, the table's seat handlers with it, unless the storm has cut it: cut
    // it as the storm does, so that every round is read in the same state.
    Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
    RunFor(5s);  // what leaving a scene lets go of goes at the end of a frame, and home loads its pictures
    return {Tracked::LiveCount(), LiveCallbackCount(), gpu::Stats().textures, DeviceInfo::ResidentMemory()};
  }

  void ExpectWalletIsTheLedgers() {
    for (const int coin : {Houses::kDefault, Houses::kSlotPoint}) {
      const bool equal =
          Until([&] { return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin); }, 30s);
      EXPECT_TRUE(equal) << "coin " << coin << ": the wallet shows " << Master()->GetWalletCoin(coin).ToString()
                         << ", the ledger has " << Servers().ledger.Balance(m_account.id, coin).ToString();
    }
  }

  practice::Account m_account;
  int m_round = 0;
  int m_interrupted = 0;
  int m_restarts = 0;
  bool m_ownPopup = false;  // while the step waits for a popup of its own
};

TEST_F(LongEvening, long_evening) { Play(); }

}  // namespace
}  // namespace quellin
