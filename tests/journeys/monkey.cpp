#include <csignal>
#include <deque>
#include <exception>
#include <random>

#include <unistd.h>

#include "engine/base/sanitizer.h"
#include "engine/base/strings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/widgets/selectable.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tests/support/chosen_seed.h"
#include "tests/support/client_journey.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/wallet.h"

#if QUELLIN_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace quellin {
namespace {

constexpr int kEvents = 20'000;
constexpr uint64_t kUsualSeed = 1;
// No wait the client makes lasts this long: every request gives up well before.
constexpr Seconds kLongestCover = 90s;
// A table's clean-up cover lifts once the table's state has come, a second or so after its scene. It stands longest
// through a restore, which is six attempts a second or two apart and then the table laid again: well within this.
constexpr Seconds kLongestTableCover = 30s;
constexpr int kEventsBetweenPictures = 2'500;
constexpr int kEventsBetweenControlCounts = 10;

// What a crash handler prints, written before each event so that nothing has to be formatted while dying.
char g_lastWords[160] = "monkey: no event yet\n";

void SayLastWords() {
  const ssize_t ignored = write(STDERR_FILENO, g_lastWords, strlen(g_lastWords));
  (void)ignored;
}

#if !QUELLIN_ADDRESS_SANITIZER
void OnFatalSignal(int number) {
  SayLastWords();
  std::signal(number, SIG_DFL);
  std::raise(number);
}
#endif

// Clicks, drags, keys and text in a seeded random order, across whatever the client shows: nothing may crash, log an
// error, or leave a cover on the screen, and at the end the wallet is the ledger's. `QUELLIN_MONKEY_SEED` plays
// another order; a failure names the seed and the event, and the same seed plays the same events again.
class Monkey : public ClientJourney {
 protected:
  Monkey() : m_seed(ChosenSeed("QUELLIN_MONKEY_SEED", kUsualSeed)), m_chance(m_seed) {
    AllowAnyNotYet();  // the coming-soon popup is one more screen to leave
    // An amount field logs what it cannot read as a number when the player leaves it, as it is meant to.
    AllowError("ThrowOverflowOrFormatException");
    // An instant game's refused start, pick or collect (a bet that the wallet does not cover, a pick after the end)
    // writes its handler's line to the error log, as it is meant to, beside the server's error popup.
    for (const char* refused : {"GameStart Error", "Betting Error", "Collect Error", "AutoBetting Error"})
      AllowError(refused);
    std::set_terminate([] {
      SayLastWords();
      std::abort();
    });
#if QUELLIN_ADDRESS_SANITIZER
    __sanitizer_set_death_callback(SayLastWords);
#else
    for (const int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(number, OnFatalSignal);
#endif
  }

  // Plays until the end, or stops at the first fault and says how to play it again.
  void Play() {
    m_account = ArriveHome();
    for (m_event = 1; m_event <= kEvents; ++m_event) {
      *fmt::format_to_n(g_lastWords, sizeof g_lastWords - 1,
                        "monkey: the client died at event {} of seed {}; replay with QUELLIN_MONKEY_SEED={}\n", m_event,
                        m_seed, m_seed)
           .out = '\0';
      try {
        PlayOne();
      } catch (const std::exception&) {
        // The driver has said what it could not do, but not where in the run.
        ADD_FAILURE() << HowToReplay("the driver gave up");
        throw;
      }
      if (const std::string fault = Fault(); !fault.empty()) {
        Screenshot("fault");
        FAIL() << HowToReplay(fault);
      }
      if (m_event % kEventsBetweenPictures == 0) Screenshot(fmt::format("event-{}", m_event));
    }
    // How near the table's cover came to its bound, so that the bound can be judged against ordinary play.
    fmt::print("monkey: seed {}: the table's clean-up cover stood at most {:.1f} s at a time\n", m_seed,
               m_longestTableCover);
    ExpectWalletIsTheLedgers();
  }

 private:
  void PlayOne() {
    if (Engine::Get().IsQuitRequested()) {
      Note("the client quit; start it again");
      Restart();
      m_coveredSince.reset();
      m_tableCoveredSince.reset();
      m_deadSince.reset();
    }
    // A player who lands on the title signs in again, or the rest of the run would be spent there. Over the title's
    // drawer or a popup the button waits until they are closed.
    if (IsClickable("Choices/LogIn") && Cover().empty()) {
      Note("sign in again");
      // Not at once: a press within a double click's time of the last click, and as near, is taken for its second
      // press, which goes nowhere when the first took its control away, as a click on the drawer's scrim does.
      RunFor(1s);
      Click("Choices/LogIn");
      const practice::SeedAccount& seed = Servers().settings.accounts.at(0);
      LogIn(seed.id, seed.password);
      return;
    }
    const int roll = Between(0, 99);
    if (roll < 45) return ClickAControl();
    if (roll < 62) return ClickSomewhere();
    if (roll < 70) return DragSomewhere();
    if (roll < 74) return TurnWheel();
    if (roll < 88) return PressAKey();
    if (roll < 93) return TypeSomething();
    const Seconds rest{Between(10, 60) * Time::kFrame};
    Note(fmt::format("rest {:.2f} s", rest.value));
    RunFor(rest);
  }

  std::vector<Ref<SceneObject>> Usable() const {
    std::vector<Ref<SceneObject>> usable;
    for (const Ref<Selectable> control : Scenes::FindComponents<Selectable>()) {
      if (IsClickable(control->Object())) usable.push_back(control->Object());
    }
    return usable;
  }

  void ClickAControl() {
    const std::vector<Ref<SceneObject>> usable = Usable();
    if (usable.empty()) return ClickSomewhere();
    const Ref<SceneObject> chosen = usable[Between(0, static_cast<int>(usable.size()) - 1)];
    Note("click " + chosen->Path());
    ClickAt(CenterOf(chosen));
  }

  void ClickSomewhere() {
    const Vec2 point = SomePoint();
    Note(fmt::format("click at {:.0f}, {:.0f}", point.x, point.y));
    ClickAt(point);
  }

  void DragSomewhere() {
    const Vec2 from = SomePoint(), to = SomePoint();
    const int frames = Between(2, 20);
    Note(fmt::format("drag from {:.0f}, {:.0f} to {:.0f}, {:.0f} in {} frames", from.x, from.y, to.x, to.y, frames));
    PointerDown(from);
    for (int frame = 1; frame <= frames; ++frame) MovePointer(Lerp(from, to, float(frame) / frames));
    PointerUp(to);
  }

  void TurnWheel() {
    const Vec2 point = SomePoint();
    const float notches = static_cast<float>(Between(-6, 6)) / 2;
    Note(fmt::format("turn the wheel {} at {:.0f}, {:.0f}", notches, point.x, point.y));
    MovePointer(point);
    Input::Post(Device::WheelTurn{{0, -notches}});
    RunFor(Seconds{2 * Time::kFrame});
  }

  void PressAKey() {
    static const std::vector<Key> kKeys = EnumValues<Key>();
    // Half of them are the keys that do something somewhere.
    static constexpr Key kBusy[] = {Key::Escape, Key::Return, Key::Tab,   Key::Space, Key::Backspace, Key::Up,
                                    Key::Down,   Key::Left,   Key::Right, Key::W,     Key::A,         Key::S,
                                    Key::D,      Key::Delete, Key::Home,  Key::End};
    const Key key = Between(0, 1) ? kBusy[Between(0, static_cast<int>(std::size(kBusy)) - 1)]
                                  : kKeys[Between(1, static_cast<int>(kKeys.size()) - 1)];
    if (Between(0, 9) == 0) {
      Note("hold " + EnumName(key));
      HoldKey(key, Seconds{Between(5, 90) * Time::kFrame});
    } else {
      Note("press " + EnumName(key));
      Press(key);
    }
  }

  void TypeSomething() {
    static constexpr std::string_view kLetters[] = {"a", "Z", "7", " ", "-", ".", "@", "é", "ß", "😀", "中", "\t"};
    std::string text;
    for (int count = Between(1, 10); count > 0; --count)
      text += kLetters[Between(0, static_cast<int>(std::size(kLetters)) - 1)];
    Note("type \"" + text + "\"");
    Type(text);
  }

  std::string HowToReplay(std::string_view fault) const {
    return fmt::format("monkey: {} at event {} of seed {}; replay with QUELLIN_MONKEY_SEED={}\nThe last events:\n  {}",
                       fault, m_event, m_seed, m_seed,
                       Join(std::vector<std::string>(m_recent.begin(), m_recent.end()), "\n  "));
  }

  Vec2 SomePoint() {
    return {static_cast<float>(Between(0, Screen::Width() - 1)), static_cast<float>(Between(0, Screen::Height() - 1))};
  }

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_chance); }

  void Note(std::string event) {
    m_recent.push_back(fmt::format("{}: {}", m_event, event));
    if (m_recent.size() > 12) m_recent.pop_front();
  }

  // What covers the screen now, if anything: a loading screen, a wait for an answer, the screens' fade mask.
  static std::string Cover() {
    if (UILoading::IsCreateInstance() && UILoading::Instance()->IsLoading()) return "the loading screen";
    if (!UIGameWaitPacket::IsReceivePacket() || !UIGameWaitPacket_Download::IsReceivePacket())
      return "a wait for an answer";
    if (GameUIManager::IsCreateInstance() && GameUIManager::Instance()->IsMaskShown()) return "the screens' fade mask";
    return {};
  }

  // The table's clean-up cover and what it says, if it is up.
  static std::string TableCover() {
    if (!PopupCleaningRoom::IsInstance() || PopupCleaningRoom::Instance()->IsClose()) return {};
    return fmt::format("the table's clean-up cover (\"{}\")", PopupCleaningRoom::Instance()->Message());
  }

  // Empty while all is well.
  std::string Fault() {
    if (HasFailure()) return "the journey failed";
    if (ErrorsLogged() > 0) return "an error was logged";
    const auto lasts = [](std::optional<double>& since, bool now, Seconds longest) {
      since = now ? since.value_or(Time::RealNow()) : std::optional<double>();
      return since && Time::RealNow() - *since > longest.value;
    };
    if (const std::string cover = Cover(); lasts(m_coveredSince, !cover.empty(), kLongestCover))
      return fmt::format("{} has stayed up for {} s", cover, kLongestCover.value);
    const std::string tableCover = TableCover();
    const bool tableCoverLasts = lasts(m_tableCoveredSince, !tableCover.empty(), kLongestTableCover);
    if (m_tableCoveredSince)
      m_longestTableCover = std::max(m_longestTableCover, Time::RealNow() - *m_tableCoveredSince);
    if (tableCoverLasts) return fmt::format("{} has stayed up for {} s", tableCover, kLongestTableCover.value);
    // A screen with nothing to press, which no key mends either. Finding every control takes a while, and a dead
    // screen stays dead, so it is looked for now and then.
    if (m_event % kEventsBetweenControlCounts == 0 && lasts(m_deadSince, Usable().empty(), kLongestCover))
      return fmt::format("nothing could be pressed for {} s", kLongestCover.value);
    return {};
  }

  // Whatever the events did with the money, each coin that the wallet holds comes to what the ledger has once a bet
  // on its way or a win being counted has settled.
  void ExpectWalletIsTheLedgers() {
    const practice::Ledger& ledger = Servers().ledger;
    std::vector<int> held;
    for (const Coin& coin : Master()->wallet->MyCoinList()) held.push_back(coin.coinSeq);
    for (const int coin : held) {
      const auto shown = [&] { return Master()->GetWalletCoin(coin); };
      const auto booked = [&] { return ledger.Balance(m_account.id, coin); };
      EXPECT_TRUE(RunUntil([&] { return shown() == booked(); }, 30s))
          << "monkey: seed " << m_seed << ": coin " << coin << ": the wallet shows " << shown().ToString()
          << ", the ledger has " << booked().ToString() << "; replay with QUELLIN_MONKEY_SEED=" << m_seed;
    }
  }

  const uint64_t m_seed;
  std::mt19937 m_chance;
  practice::Account m_account;
  int m_event = 0;
  std::deque<std::string> m_recent;
  std::optional<double> m_coveredSince, m_tableCoveredSince, m_deadSince;
  double m_longestTableCover = 0;
};

TEST_F(Monkey, monkey) { Play(); }

}  // namespace
}  // namespace quellin
