#include <algorithm>
#include <map>
#include <set>

#include "data/all_tables.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "practice/slots/slot_tables.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/popups/paytable_pages.h"
#include "slots/features/popups/ui_popup_manager.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/rules/slot_simulation.h"
#include "slots/rules/slot_utils.h"
#include "tests/support/journey.h"
#include "tests/support/slot_at_rest.h"

namespace quellin {
namespace {

// A bet that the practice server's rules drew for the player, with the window its rules saw on the last turn.
struct Drawn {
  int bet = 0;
  SlotBetData reply;
  SymbolStrips window;
};

// What each machine's pay table promises beyond a plain win, as its rules tally it: each must turn up among the bets
// drawn for it, and is then played to its end.
const std::map<std::string, std::set<std::string>> kPromised = {
    {"Aps1", {"cascade wins", "minigame", "free spins"}},
    {"Aps2", {"minigame", "free spins"}},
    {"Aps3", {"cascade wins", "free spins"}},
    {"Aps4", {"respins"}},
    {"Aps5", {"respins", "free spins"}},
    {"Aps6", {"minigame", "free spins"}},
    {"Aps11", {"cascade wins", "patterns"}},
    {"Aps16", {"minigame", "free spins", "respins"}},
    {"Aps19", {"conversions", "free spins"}},
    {"Aps20", {"respins", "conversions"}},
    {"Aps22", {"free spins", "respins"}},
    {"Aps24", {"minigame", "free spins"}},
    {"Aps38", {"free spins"}},
};

// Every machine of the catalogue, played by a signed-in player against the practice slot server: for each feature
// that its rules bring about, a bet that shows it, once at normal speed and once quick.
class EveryMachine : public Journey {
 protected:
  void OpenMachine(const SlotData_Property& row) {
    LoadSceneNow(row.scenePath);
    Scenes::FindComponent<VirtualServer>(Inactive::Include)->_serverType = eServerType::Server;
    WaitUntil("the machine is ready", [&] {
      m_main = Scenes::FindComponent<SlotMain>();
      return IsStartedAndAtRest(m_main) && (!m_main->WinPopup() || m_main->WinPopup()->IsReady());
    });
    m_rules = &Servers().Get<practice::SlotTables>().RulesOf(m_player.id, row.slotIndex);
    m_rules->Chance().Seed(row.slotIndex);
  }

  // The shortest bet drawn for each feature of the machine; "win" is a single turn that pays.
  std::map<std::string, Drawn> DrawFeatures(int bets) {
    std::vector<std::string> lines;
    const Log::Sink outer = Log::Redirect([&](LogLevel level, std::string_view text) {
      if (level == LogLevel::Info && Contains(text, "\t")) lines.emplace_back(text);
    });
    m_rules->SetTraced(true);
    m_rules->Context().betLevel = m_main->BetLevel;
    std::map<std::string, Drawn> found;
    for (int bet = 0; bet < bets; ++bet) {
      lines.clear();
      SlotBetData reply = m_rules->MakeSlotBetData();
      SlotSimulation tally;
      Tally(tally, reply, 0);
      std::set<std::string> features;
      for (const auto& [name, count] : tally.features) features.insert(name);
      if (features.empty() && reply.totalPrize > 0) features.insert("win");
      for (const std::string& feature : features) {
        auto [at, isNew] = found.try_emplace(feature);
        if (!isNew && at->second.reply.turn.size() <= reply.turn.size()) continue;
        at->second = {bet, reply, lines.empty() ? SymbolStrips{} : Parse(lines.back())};
      }
    }
    m_rules->SetTraced(false);
    Log::Redirect(outer);
    return found;
  }

  // A traced window: rows from the top, each cell followed by a tab.
  static SymbolStrips Parse(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string_view row : Split(text, "\n")) {
      if (row.empty()) continue;
      std::vector<std::string> cells;
      for (const std::string_view cell : Split(row, "\t")) cells.emplace_back(cell);
      cells.pop_back();
      rows.push_back(std::move(cells));
    }
    SymbolStrips strips(rows.empty() ? 0 : rows.front().size());
    for (size_t y = rows.size(); y-- > 0;) {
      for (size_t x = 0; x < strips.size() && x < rows[y].size(); ++x) strips[x].push_back(rows[y][x]);
    }
    return strips;
  }

  // What the reels must show at the end: the last turn's window with its conversions written in.
  static SymbolStrips Expected(const Drawn& drawn) {
    SymbolStrips window = drawn.window;
    for (const ConvertInfo& info : drawn.reply.turn.back().convert) {
      if (info.type != eConvertType::Normal) continue;
      for (const GridPos& p : SlotUtils::BitToPosSymbol(info.convertPos)) {
        if (p.x < std::ssize(window) && p.y < std::ssize(window[p.x])) {
          window[p.x][p.y] = info.symbolName;
        }
      }
    }
    return window;
  }

  // Spins with the reply and plays the feature out, tapping any bonus board that waits for the player.
  void Play(const std::string& what, const Drawn& drawn) {
    m_rules->SetCannedReplies({drawn.reply}, 0);
    Click("Spin");
    const auto isIdle = [&] {
      return m_main->curMachine->sid == 0 && m_main->curMachine->GetCurrState() == eState::Idle &&
             !m_main->curMachine->IsPlayToMachine() && !(m_main->WinPopup() && m_main->WinPopup()->IsOpenPopup);
    };
    bool tapped = false;
    for (int step = 0; !isIdle(); ++step) {
      ASSERT_LT(step, 960) << what << " did not end within four minutes: window " << m_main->curMachine->sid << " in "
                           << EnumName(m_main->curMachine->GetCurrState()) << " at turn " << m_main->TurnIndex << " of "
                           << drawn.reply.turn.size();
      // A board is tapped once: a pick opens its first chest, a wheel is set turning.
      if (m_main->curMachine->GetCurrState() == eState::MinigameStart && !tapped) {
        for (const char* control : {"WheelSpin", "Item0"}) {
          if (tapped || !IsClickable(control)) continue;
          Click(control);
          tapped = true;
        }
      }
      if (m_main->curMachine->GetCurrState() != eState::MinigameStart) tapped = false;
      RunFor(0.25s);
    }
    m_rules->SetCannedReplies({}, -1);
    EXPECT_EQ(m_main->curMachine->end_strips, Expected(drawn)) << what;
    EXPECT_EQ(m_main->TotalUserCoin, Servers().ledger.Balance(m_player.id, 6)) << what;
    const std::string balance = Format(SlotUtils::BalanceFormat, m_main->TotalUserCoin);
    WaitUntil(
        what + ": the balance shown", [&] { return TextOf(Target("DivisionUserCoin").In("Landscape")) == balance; },
        3s);
  }

  // The paytable, page by page: the win lines are the init data's, the patterns the machine's, and the rolling strip
  // prices every paying symbol at the bet. `shot` names the page to photograph, if any.
  void CheckPaytable(const std::string& label, std::string_view shot) {
    Click(Target("ButtonPaytable").In("Landscape"));
    WaitFor("Paytable/Window/Pages/Page0");
    const Ref<UIPopupPaytable> paytable = Scenes::FindComponent<UIPopupPaytable>();
    const Ref<UIRollingPaytable> rolling = paytable->Object()->GetComponentInChildren<UIRollingPaytable>();
    WaitUntil(label + ": the rolling paytable", [&] { return !rolling->Items().empty(); });
    const SlotConfiguration& configuration = m_main->virtualServer()->Configuration();
    std::vector<std::string> paying, rolled;
    for (const PayList& row : configuration.Data().payTable) {
      if (!Contains(row.sym, "B_")) paying.push_back(row.sym);
    }
    for (const Ref<UIRollingPaytableItem>& item : rolling->Items()) {
      rolled.push_back(item->SymbolName());
      const auto prizes = configuration.GetSymbolPrize(item->SymbolName(), m_main->BetMoney);
      ASSERT_FALSE(prizes.empty()) << label << " " << item->SymbolName();
      EXPECT_EQ(item->Object()->Find("ImageTopText/TextTopValue")->GetComponent<Text>()->GetText(),
                UIRollingPaytableItem::PrizeLine(prizes[0]))
          << label;
    }
    EXPECT_EQ(rolled, paying) << label;
    for (;;) {
      const Ref<UIPaytablePage> page = paytable->GetPage(paytable->PageIndex());
      if (const Ref<UIPaytable_WinLine_Manager> lines =
              page->Object()->GetComponentInChildren<UIPaytable_WinLine_Manager>()) {
        WaitUntil(label + ": the win lines", [&] { return !lines->Lines().empty(); });
        const auto& masks = configuration.Data().reelList.front().payLines;
        ASSERT_EQ(lines->Lines().size(), masks.size()) << label;
        for (size_t k = 0; k < masks.size(); ++k) {
          const Ref<UIPaytable_WinLine_Reels> window = lines->Lines()[k];
          EXPECT_EQ(window->tmp_id->GetText(), std::to_string(k + 1)) << label;
          for (size_t reel = 0; reel < masks[k].size() && reel < window->reels.size(); ++reel) {
            const auto& cells = window->reels[reel]->lines;
            for (size_t row = 0; row < cells.size(); ++row) {
              EXPECT_EQ(cells[row]->IsEnabled(), masks[k][reel] == 1 << row) << label << " line " << k + 1;
            }
          }
        }
        if (shot == "lines") Screenshot(label + " paytable lines");
      }
      if (const Ref<UIPaytable_Pattern_Manager> patterns =
              page->Object()->GetComponentInChildren<UIPaytable_Pattern_Manager>()) {
        ASSERT_TRUE(configuration.GetSymbolPattern()) << label;
        EXPECT_EQ(patterns->objs().size(), configuration.GetSymbolPattern()->size()) << label;
        if (shot == "patterns") Screenshot(label + " paytable patterns");
      }
      if (paytable->PageIndex() == paytable->PageCount() - 1) break;
      const int at = paytable->PageIndex();
      Click("Footer/ButtonNext");
      WaitUntil("the next page", [&] { return paytable->PageIndex() == at + 1; });
    }
    if (shot == "symbols") {
      Click("Footer/ButtonPrev");
      Screenshot(label + " paytable");
    }
    Click("Footer/ButtonClose");
    WaitUntil("the paytable closes", [&] { return !paytable->IsActiveInHierarchy(); });
  }

  practice::Account m_player;
  Ref<SlotMain> m_main;
  ClientLogic* m_rules = nullptr;
};

TEST_F(EveryMachine, slot_every_machine) {
  SetScreenSize({1920, 1080});
  m_player = SignIn();
  Await(LoadAllTables());
  Await(SlotData_Table::CreateInstanceAsync());
  // Every machine of the catalogue: the rows labelled "Aps" and their number; the others are instant games.
  std::vector<const SlotData_Property*> machines = SlotData_Table::Instance()->TestSlotList();
  std::erase_if(machines, [](const SlotData_Property* row) { return !row->label.starts_with("Aps"); });
  EXPECT_GE(machines.size(), 14u);
  for (const SlotData_Property* row : machines) {
    const std::string& label = row->label;
    OpenMachine(*row);
    // Two machines' paytables are photographed: one with lines, one with patterns.
    CheckPaytable(label, label == "Aps2" ? "lines" : label == "Aps11" ? "patterns" : "");
    if (HasFatalFailure()) return;
    const std::map<std::string, Drawn> features = DrawFeatures(1000);
    EXPECT_TRUE(features.contains("win")) << label;
    if (const auto promised = kPromised.find(label); promised != kPromised.end()) {
      for (const std::string& feature : promised->second) {
        EXPECT_TRUE(features.contains(feature)) << label << " never drew its " << feature;
      }
    }
    bool shot = false;
    std::set<int> played;
    for (const auto& [feature, drawn] : features) {
      // One bet often shows several features: it plays once.
      if (!played.insert(drawn.bet).second) continue;
      for (const bool quick : {false, true}) {
        if ((m_main->IsFast != eSlotFast::Normal) != quick) Click(Target("ButtonFast").In("Landscape"));
        Play(fmt::format("{} {} {}", label, feature, quick ? "quick" : "normal"), drawn);
        if (HasFatalFailure()) return;
      }
      if (!shot && feature == "win") {
        Screenshot(label);
        shot = true;
      }
    }
  }
}

}  // namespace
}  // namespace quellin
