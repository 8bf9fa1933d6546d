#!/usr/bin/python3
"""The lint's rule for locals that point into something and are used after a wait."""
import contextlib
import io
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path
from unittest import mock

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

import coroutine_waits  # noqa: E402
import lint  # noqa: E402

# Each trips the rule on the line marked `// here`.
DANGLING = {
    "a reference read after the wait": """
        Routine Canvas::Act(Move move) {
          const Ref<Table> table = Current();
          Record& record = table->record();  // here
          const int hand = record.hand;
          co_await Camera(move);
          if (table->IsOver(hand)) co_return;
          Apply(move, record);
        }""",
    "a reference read again in the loop's next turn": """
        Routine Canvas::Antes(Move move) {
          Record& record = Current()->record();  // here
          for (int i = 0; i < 9; ++i) {
            if (!record.seats[i]) continue;
            if (i == move.seat) co_await Gesture(i);
          }
        }""",
    "a member list walked across a wait": """
        Routine Board::Reveal() {
          for (const Hand& hand : m_hands) {  // here
            co_await Delay(0.2s);
            Open(hand.seat);
          }
        }""",
    "an iterator, after the wait of an if": """
        Task<> Shop::Pick(int id) {
          auto found = m_items.find(id);  // here
          if (found == m_items.end()) co_return;
          if (m_slow) {
            co_await NextFrame();
          }
          Show(found->second);
        }""",
    "a view and a pointer": """
        Task<> Chat::Send() {
          std::string_view text = m_field->Text();  // here
          const Line* last = m_lines.empty() ? nullptr : &m_lines.back();  // here
          co_await m_bus->Post(text);
          if (last) Mark(*last);
          Log(text);
        }""",
    "the rest of the statement that waits": """
        Task<> Seat::Join() {
          Record& record = Current()->record();  // here
          if (co_await BuyIn(record.stake) && record.ready) Sit();
        }""",
    "a lambda that reads it after the wait": """
        Task<> Alarm::Join() {
          Data& join = *Data::Instance();  // here
          co_await Until([&join] { return join.ready; });
        }""",
}

# None of these trips it.
SOUND = {
    "read afresh after the wait, or left at once": """
        Routine Canvas::Antes(Move move) {
          const Ref<Table> table = Current();
          const int hand = table->record().hand;
          for (int i = 0; i < std::ssize(table->record().seats); ++i) {
            Record& record = table->record();
            if (i == move.seat) {
              co_await Gesture(i);
              if (table->IsOver(hand)) co_return;
              continue;
            }
            Take(*record.seats[i]);
          }
          table->record().pot = move.pot;
        }""",
    "a reason given on the line or just above it": """
        Routine Bar::Float() {
          const Parts& parts = m_parts;  // stays valid: a part of this bar, whose routines stop with it
          // The bar's own.
          // stays valid: a part of this bar, whose routines stop with it
          const Parts& again = m_parts;
          co_await Delay(1s);
          parts.text->Show(again.icon);
        }""",
    "what the coroutine holds by value": """
        Task<> Wallet::Pay(std::vector<Price> prices, Layout layout) {
          const std::vector<Ref<Reel>> reels = m_machine->Reels();
          for (const Price& price : prices) co_await Float(price.amount);
          for (const Ref<Reel>& reel : reels) co_await reel->Stop();
          for (const auto& [slot, digit] : layout.digits) co_await Write(slot, digit);
          for (const int target : {0, 1}) co_await Fade(target);
          const Price& first = prices.front();
          co_await Delay(1s);
          Log(first.amount);
        }""",
    "bound by the wait, or after it, or bound afresh": """
        Task<> Lobby::Load() {
          const Rows& rows = co_await Fetch();
          const User* mine = Mine();
          if (!mine) co_return;
          co_await Until([this] { return m_started; });
          mine = Mine();
          Show(rows, mine);
        }""",
    "read by the awaited call alone": """
        Task<> Seat::Join() {
          Record& record = Current()->record();
          if (!co_await m_bank->BuyIn<Chips>(record.stake).Within(1s) || !IsAlive()) co_return;
          Sit();
        }""",
    "read by an awaited call of nested template arguments": """
        Task<> Seat::Join() {
          Record& record = Current()->record();
          if (!co_await m_bank->BuyIn<std::vector<Chips>>(record.stake) || !IsAlive()) co_return;
          Sit();
        }""",
    "used before the wait alone": """
        Routine Seat::Sit() {
          Record& record = Current()->record();
          Show(record.name);
          co_await Delay(1s);
          Wave();
        }""",
    "the other branch of an if that waits": """
        Routine Seat::Turn(bool mine) {
          Record& record = Current()->record();
          if (mine) {
            co_await Delay(1s);
          } else {
            Show(record.name);
          }
        }""",
    "no wait at all, or a lambda's own": """
        void Seat::Show() {
          Record& record = Current()->record();
          Draw(record);
        }

        Routine Seat::Later() {
          Each([](const Record& each) {
            const Name& name = each.name;
            Draw(name);
          });
          co_await Delay(1s);
        }""",
}


def marked(source):
    return [number for number, line in enumerate(source.splitlines(), 1) if line.endswith("// here")]


class CoroutineWaitsTest(unittest.TestCase):
    def test_each_dangling_local_is_named_by_its_line(self):
        for name, source in DANGLING.items():
            with self.subTest(name):
                source = textwrap.dedent(source)
                self.assertEqual([line for line, _ in coroutine_waits.waits_in(source)], marked(source))

    def test_sound_locals_pass(self):
        for name, source in SOUND.items():
            with self.subTest(name):
                self.assertEqual(coroutine_waits.waits_in(textwrap.dedent(source)), [])

    def test_the_lint_fails_naming_the_file_and_line(self):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "src/tables").mkdir(parents=True)
        (root / "src/tables/canvas.cpp").write_text(textwrap.dedent(DANGLING["a reference read after the wait"]))
        (root / "practice").mkdir()
        (root / "practice/dealer.cpp").write_text(textwrap.dedent(SOUND["used before the wait alone"]))
        printed = io.StringIO()
        with mock.patch.object(lint, "ROOT", root), mock.patch.object(sys, "argv", ["lint.py", "waits"]), \
                contextlib.redirect_stdout(printed):
            self.assertEqual(lint.main(), 1)
        self.assertRegex(printed.getvalue(), r"^src/tables/canvas\.cpp:4: `record` may dangle after the wait on line 6")
        self.assertNotIn("practice", printed.getvalue())


if __name__ == "__main__":
    unittest.main()
