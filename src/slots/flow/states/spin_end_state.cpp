#include "slots/flow/states/spin_end_state.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/render/canvas.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void SpinEndState::Enter() { m_machine->StartRoutineGameEnd(CoGameEnd()); }

void SpinEndState::Exit() { ++m_machine->Main()->TurnIndex; }

Routine SpinEndState::CoGameEnd() {
  co_await FirstCheck();
  co_await CheckFake();
  m_machine->DoSpinEnd();
  co_await BeforeCheck();
  const SpinResult* turn = m_machine->Main()->GetTurn();
  if (!turn || turn->hitlines.empty()) {
    m_machine->Main()->IsPayline = false;
    LoseGameEnd();
  } else {
    WinGameEnd();
  }
}

Routine SpinEndState::FirstCheck() { co_await NextFrame(); }

Routine SpinEndState::CheckFake() { co_return; }

Routine SpinEndState::BeforeCheck() { co_await NextFrame(); }

void SpinEndState::WinGameEnd() {
  PresentWins({this, [this] {
                 UpdateUserInfo();
                 AfterCheck();
               }});
}

void SpinEndState::PresentWins(Callback<> onEnd) {
  m_machine->SetSymbolColor(false);
  switch (m_machine->gameType) {
    case eGameType::Normal:
      m_machine->StartRoutineGameEnd(CoActionGameEnd(std::move(onEnd)));
      break;
    case eGameType::Cascade:
    case eGameType::Cascade_Remain:
    case eGameType::Cascade_Reverse:
      m_machine->StartRoutineGameEnd(CoActionCascadeGameEnd());
      break;
  }
}

void SpinEndState::UpdateUserInfo() {
  const Ref<SlotMain> main = m_machine->Main();
  const SpinResult* turn = main->GetTurn();
  if (!main->slotBetData || !turn) return;
  main->UpdateUserInfo(main->slotBetData->lastBalance, turn->prize, false);
}

void SpinEndState::LoseGameEnd() {
  const Ref<SlotMain> main = m_machine->Main();
  if (m_machine->gameType != eGameType::Normal) {
    m_machine->foreachCells([](Cell& cell) { cell.info.DissolveCount = 0; });
    m_machine->IsRespin = false;
    // The end of a cascade chain: what all of its steps won goes into the balance.
    if (main->slotBetData && main->slotBetData->totalPrize.Sign() > 0 && m_machine->sid < 10) {
      main->UpdateUserInfo(main->slotBetData->lastBalance, main->slotBetData->totalPrize, false);
    }
  }
  AfterCheck();
}

void SpinEndState::AfterCheck() {
  const Ref<SlotMain> main = m_machine->Main();
  const SpinResult* turn = main->GetTurn();
  // An empty list of minigames is no minigame.
  if (turn && turn->miniGame && !turn->miniGame->empty()) return m_machine->ChangeState(eState::MinigameStart);
  if (m_machine->gameType == eGameType::Normal && !main->IsNextTurn(1)) m_machine->StartRoutinePayline(DelayPayline());
  m_machine->ChangeState(eState::Idle);
}

Routine SpinEndState::CoActionGameEnd(Callback<> onComplete) {
  m_machine->StartRoutineAllPayline(DelayAllPayline());
  while (!isShowAllPayline) co_await NextFrame();
  co_await CoUpdateWinPopup(0);
  onComplete();
  co_await NextFrame();
}

Routine SpinEndState::DelayAllPayline() {
  isShowAllPayline = false;
  std::set<GridPos> positions;
  if (const SpinResult* turn = m_machine->Main()->GetTurn()) positions = SlotUtils::BitToPosSymbol(turn->hitlines);
  float longest = 0;
  ActionWinbox(positions, {this, [&longest](float time) { longest = std::max(longest, time); }});
  for (float waited = 0; waited < longest; waited += Time::Delta()) co_await NextFrame();
  isShowAllPayline = true;
  co_await NextFrame();
}

void SpinEndState::ActionWinbox(const std::set<GridPos>& winCoord, Callback<void(float)> onEffect) {
  const Ref<SlotResources> resources = m_machine->Main()->Resource();
  m_machine->foreachCells([](Cell& cell) {
    if (cell.ChildSymbol()) cell.ChildSymbol()->DetachChildObject();
  });
  if (!winCoord.empty()) resources->PlaySound("ufx_winbox");
  for (const GridPos& coord : winCoord) {
    const Ref<Cell> cell = m_machine->getParentCell(coord);
    const Ref<SlotSymbol> symbol = cell ? cell->ChildSymbol() : nullptr;
    if (!symbol) continue;
    symbol->SetSymbolColor(true);
    if (const Ref<SceneObject> box = resources->Instantiate(m_machine->Pool(), "ufx_winbox", 8)) {
      symbol->AttachChildObject(box, m_machine->Pool());
      box->SetLocalPosition(Vec3(0));
    }
    SlotTween::TweenPunchScale(symbol, Vec3(0.12f), 0.6s);
    onEffect(1.f);
  }
}

Routine SpinEndState::CoUpdateWinPopup(float /*stackDelay*/) {
  co_await NextFrame();
  const SpinResult* turn = m_machine->Main()->GetTurn();
  if (!turn || turn->prize.Sign() <= 0) co_return;
  co_await ShowWinText();
}

Routine SpinEndState::ShowWinText() {
  const SpinResult* turn = m_machine->Main()->GetTurn();
  if (!turn) co_return;
  const Decimal prize = turn->prize;
  m_machine->Main()->WinShown(prize);
  co_await Delay(1s);
}

Routine SpinEndState::DelayPayline() {
  const Ref<SlotMain> main = m_machine->Main();
  if (m_machine->IsFreespin || m_machine->IsRespin || !main->GetTurn()) co_return;
  const std::vector<HitLines> lines = main->GetTurn()->hitlines;
  while (m_machine->IsAutoSpin) co_await NextFrame();
  if (main->virtualServer()->GetPayType(m_machine->sid) == ePayType::Allways) {
    m_machine->SetSymbolColor(true);
    co_return;
  }
  main->IsPayline = true;
  while (!m_machine->IsPlayToMachine() && !lines.empty()) {
    for (const HitLines& line : lines) {
      if (m_machine->IsPlayToMachine()) break;
      m_machine->SetSymbolColor(false);
      float longest = 0;
      ActionWinbox(SlotUtils::BitToPosSymbol(line.hitPos),
                   {this, [&longest](float time) { longest = std::max(longest, time); }});
      co_await Delay(longest > 0 ? longest + 0.5f : 1.f);
    }
    co_await NextFrame();
  }
  main->IsPayline = false;
}

Routine SpinEndState::CoActionCascadeGameEnd() {
  std::set<GridPos> positions = SlotUtils::BitToPosSymbol(m_machine->Main()->GetTurn()->hitlines);
  co_await WinCascade(positions);
  m_machine->IsRespin = true;
  m_machine->RespinCount = 1;
  m_machine->Start(DoRespinGame(std::move(positions), {this, [this] { m_machine->StartRoutineGameEnd(CoGameEnd()); }}));
}

Routine SpinEndState::WinCascade(std::set<GridPos> wins) {
  float longest = 1;
  ActionWinbox(wins, {this, [&longest](float time) { longest = std::max(longest, time); }});
  co_await Delay(longest);
}

Routine SpinEndState::DoRespinGame(std::set<GridPos> wins, Callback<> onComplete) {
  for (const Ref<Reel>& reel : m_machine->Reels()) reel->SetReelStatus(Reel::eReelStatus::respin);
  m_machine->foreachCells([](Cell& cell) {
    if (cell.ChildSymbol()) cell.ChildSymbol()->DetachChildObject();
  });
  m_machine->SetSymbolColor(true);
  std::map<int, int> removes;
  co_await NextFrame();
  co_await CreateFxDissolve(wins, &removes);
  co_await CoUpdateWinPopup(0);
  UpdateCascadeCell(removes);
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  ++m_machine->Main()->TurnIndex;
  m_machine->ChangeMachineStrip();
  co_await AddCascadeCell(removes);
  co_await Reposition();
  while (!m_machine->IsStopToMachine()) co_await NextFrame();
  co_await m_machine->MakeServerStrips(false);
  co_await Delay(0.5s);
  onComplete();
}

Routine SpinEndState::CreateFxDissolve(std::set<GridPos> wins, std::map<int, int>* removes) {
  const Ref<SlotMain> main = m_machine->Main();
  float effectTime = 0;
  for (const Ref<Reel>& reel : m_machine->Reels()) {
    for (const GridPos& coord : wins) {
      if (coord.x != reel->rid) continue;
      const Ref<Cell> cell = reel->FindCell(coord);
      if (!cell) continue;
      const std::string key = reel->DynamicKey("ufx_dissolve");
      if (const Ref<SceneObject> effect =
              main->Resource()->IsContain(key) ? main->Resource()->Instantiate(m_machine->Pool(), key, 8) : nullptr) {
        effect->SetParent(cell->Object(), Keep::Local);
        effect->SetLocalPosition(Vec3(0));
        effect->SetLocalScale(0.7f);
        SlotTween::TweenScale(effect, 1.3f, 0.4s);
        if (const Ref<CanvasGroup> fade = effect->GetComponent<CanvasGroup>()) {
          fade->SetAlpha(1);
          SlotTween::SetTweenProtectedID(FadeTo(fade, 0, 0.4s).SetEase(Ease::InQuad));
        }
        effectTime = 0.4f;
        m_machine->Start([](Ref<SceneObject> done, Ref<SlotMemoryPool> pool) -> Routine {
          co_await Delay(0.4s);
          SlotResources::Destroy(done, pool);
        }(effect, m_machine->Pool()));
      }
      main->Resource()->PlaySound("ufx_dissolve");
      ++cell->info.DissolveCount;
      reel->RemoveOnCell(coord, 0);
      ++(*removes)[reel->rid];
      if (main->IsFast == eSlotFast::Normal && _isDissolveDelay) co_await Delay(0.1s);
    }
  }
  co_await Delay(effectTime);
}

void SpinEndState::UpdateCascadeCell(const std::map<int, int>& removes) {
  for (const auto& [rid, count] : removes) {
    if (const Ref<Reel> reel = m_machine->getReel(rid)) {
      for (int i = 0; i < count; ++i) reel->UpdateOnCells();
    }
  }
}

Routine SpinEndState::AddCascadeCell(std::map<int, int> removes) {
  const SpinResult* turn = m_machine->Main()->GetTurn();
  for (const auto& [rid, count] : removes) {
    const Ref<Reel> reel = m_machine->getReel(rid);
    if (!reel || !reel->LastCell()) continue;
    const int stop = turn && rid < static_cast<int>(turn->stopIdx.size()) ? turn->stopIdx[rid] : 0;
    const SymbolStrip names = reel->AddCascadeStopStrips(stop, count);
    const float height = reel->LastCell()->CellSize().y;
    for (int i = 1; i <= static_cast<int>(names.size()); ++i) {
      reel->AddOnCell(reel->LastCell()->Coord(), reel->DynamicKey(names[i - 1]), height * static_cast<float>(i));
      reel->UpdateOnCells();
    }
    reel->SetStopStrips();
  }
  co_await NextFrame();
}

Routine SpinEndState::Reposition() {
  auto done = std::make_shared<int>(0);
  for (const Ref<Reel>& reel : m_machine->Reels()) {
    m_machine->Start(reel->RepositionSymbols({this, [done](Ref<Reel>, std::vector<Ref<Cell>>) { ++*done; }}, true));
  }
  while (*done < m_machine->ReelCount()) co_await NextFrame();
}

}  // namespace quellin
