#include "slots/engine/root/slot_main.h"

#include <algorithm>
#include <iterator>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/json/slot_data_table.h"
#include "engine/base/strings.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/particles.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/scene/scene.h"
#include "lobby/side/side_panel.h"
#include "scenes/scene_manager.h"
#include "slots/engine/lines/display_win_line_coins.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/orientation/slot_orientation.h"
#include "slots/engine/reels/reel_normal.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_receiver.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/minigame_manager.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_move.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/widgets/ui_jackpot.h"
#include "slots/features/widgets/ui_stack_progress.h"
#include "slots/features/widgets/ui_symbol_pattern.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/flow/states/spin_states.h"
#include "slots/hud/hud_manager.h"
#include "slots/hud/hud_user_info.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/rules/slot_utils.h"
#include "ui/animation_text.h"

namespace quellin {
namespace {

// The figures before the point of `amount`.
size_t FiguresOf(Decimal amount) { return amount.Abs().Truncate().ToString().size(); }

}  // namespace

void SlotMain::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_slotLayer, LineBet);
  fields.Action("OnClickSpinButton", &SlotMain::OnClickSpinButton);
  fields.Action("SetUIPaytable", &SlotMain::SetUIPaytable);
}

void SlotMain::OnCreate() {
  m_isConnect = false;
  m_jackpot = GetComponentInChildren<UIJackpot>(Inactive::Include);
  if (m_jackpot) m_jackpot->SetData(this);
  m_stacks = GetComponentsInChildren<UIStackProgress>(Inactive::Include);
  GameUtil::SafeActive(Root(), false);
  m_untilBuilt = SceneManager::HoldLoadingScreen();
  // On a split screen the machine takes its bay now, before it asks for its opening figures, which are the bay's, and
  // before the player can choose another quarter.
  TakeDivision();
}

void SlotMain::OnStart() { Start(StartUp()); }

Ref<VirtualServer> SlotMain::virtualServer() {
  if (!_virtualServer) _virtualServer = SlotSceneUtils::GetSceneRootObject<VirtualServer>(*this, false);
  return _virtualServer;
}

const std::vector<Ref<SlotMachine>>& SlotMain::Machines() {
  if (!m_machinesFound) {
    _machines = GetComponentsInChildren<SlotMachine>(Inactive::Include);
    m_machinesFound = true;
  }
  return _machines;
}

Ref<SceneObject> SlotMain::Root() {
  if (!_root) _root = Object()->Find("Root");
  return _root;
}

Ref<SceneObject> SlotMain::SlotUI() {
  if (!_slotUI) _slotUI = Object()->Find("Root/SlotUI");
  return _slotUI;
}

Ref<Camera> SlotMain::MainCamera() {
  if (!_mainCamera) _mainCamera = SlotSceneUtils::GetSceneRootObject<Camera>(*this, true);
  return _mainCamera;
}

Ref<Canvas> SlotMain::MainCanvas() {
  if (!m_mainCanvas) m_mainCanvas = GetComponent<Canvas>();
  return m_mainCanvas;
}

int SlotMain::SlotIndex() {
  if (!m_slotIndex) {
    const Ref<Scene> scene = Object()->GetScene();
    const std::string name = scene ? scene->Name() : std::string();
    const size_t dash = name.find('-');
    m_slotIndex = dash == std::string::npos ? 0 : ParseNumber<int>(std::string_view(name).substr(dash + 1)).value_or(0);
  }
  return *m_slotIndex;
}

SlotData_Property* SlotMain::slotDataProperty() {
  if (!SlotData_Table::IsLoaded()) return nullptr;
  return SlotData_Table::Instance()->GetProperty(SlotIndex());
}

Task<> SlotMain::StartUp() {
  co_await VirtualServer::InitScriptDataLoader();
  if (!SlotData_Table::IsLoaded()) co_await SlotData_Table::CreateInstanceAsync();
  // After each wait: the machine may have been taken away meanwhile, as when its small window closes.
  if (!IsAlive()) co_return;
  if (!SlotData_Table::Windows().division) SlotData_Table::Instance()->LastSlotIndex = SlotIndex();
  m_resource = GetComponent<SlotResources>();
  if (!m_resource) m_resource = Object()->AddComponent<SlotResources>();

  bool serverReady = false;
  bool failed = false;
  OnInitialize({this, [&serverReady, &failed](bool ok) {
                  if (ok) {
                    serverReady = true;
                  } else {
                    failed = true;
                    Debug::Log("### server init error");
                  }
                }});
  const SlotData_Property* row = slotDataProperty();
  const std::string label = row ? row->label : fmt::format("Aps{}", SlotIndex());
  co_await m_resource->LoadAddressable(label);
  if (!IsAlive()) co_return;
  co_await m_resource->PreloadPopups(this);
  if (!IsAlive()) co_return;
  GameUtil::SafeActive(Root(), true);
  // The machine's own canvases and its count and pattern pictures stay hidden until its windows are ready; those hidden
  // by their authors stay so.
  std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<SceneObject>> widgets;
  if (Root()) {
    for (const Ref<Canvas>& canvas : Root()->GetComponentsInChildren<Canvas>(Inactive::Include)) {
      if (canvas->IsEnabled()) canvases.push_back(canvas);
    }
    for (const Ref<UIStackProgress>& stack : Root()->GetComponentsInChildren<UIStackProgress>(Inactive::Include)) {
      if (stack->Object()->IsActive()) widgets.push_back(stack->Object());
    }
    for (const Ref<UISymbolPattern>& pattern : Root()->GetComponentsInChildren<UISymbolPattern>(Inactive::Include)) {
      if (pattern->Object()->IsActive()) widgets.push_back(pattern->Object());
    }
  }
  for (const Ref<Canvas>& canvas : canvases) canvas->SetEnabled(false);
  for (const Ref<SceneObject>& widget : widgets) widget->SetActive(false);
  // A failed start leaves the machine hidden; the result source tells the player.
  co_await Until([&] { return serverReady || failed || !IsAlive(); }, DestroyToken());
  if (!serverReady) co_return m_untilBuilt.Release();
  m_isConnect = true;
  m_resource->Init(this);
  co_await InitializeMachines();
  if (!IsAlive()) co_return;
  for (const Ref<Canvas>& canvas : canvases) {
    if (canvas) canvas->SetEnabled(true);
  }
  GameUtil::SafeActive(widgets, true);
  co_await SetCurrentMachine(0, eState::Idle);
  if (!IsAlive()) co_return;
  TotalUserCoin = virtualServer()->GetLastBalance();
  SetBetWarningTime();
  SetPlayWarningPopup(true);
  SetUIAction(true);
  if (!BetMoney.Sign() && !virtualServer()->GetBetList().empty()) {
    SetUIBetUpdate(false, 0, virtualServer()->GetUserBetMoney(0));
  }
  SetKeyBind();
  Start(ReadyToDrawOnceBuilt());
}

// The machine is built only once its server has answered, after the ready step behind the scene's loading screen,
// which found its canvases still hidden: its windows, effects and win popups have their programs made here, where a
// stack's flash compiled some 4-6 ms into the frame of the first win that showed it, and only then does the loading
// screen fade, where this compiled some 5 ms into a frame of the fade. The symbols' blurred pictures and the buttons
// that show in the spin button's place while the reels run, with the endless sign and the panel of automatic spins'
// counts, are painted here too: a blurred symbol took most of a millisecond of the frame of the first spin that showed
// it. So is every symbol that a window's strips may land, a window of free spins hidden until they open it among them,
// sharp and blurred, as it shows on its reel: a wild, which the reels do not show at rest, took some 0.7 ms of the
// frame in which it first came. So are the glyphs of the win's amount at each size that
// its frame's clip gives it, their glows blurred: the frames of the first win painted them, a few milliseconds each;
// and the figures of every amount that counts, the win popups' and the HUD's, the slots result's with its minus, at
// the sizes that each shrinks to at every length up to the balance's, which a count painted as it showed them (a reply
// whose win lengthens the balance paints the new lengths as it comes, `ReadyToCountTo`);
// and those of the sentence that names a paying line, some forty glyphs in the frame of the first, and of the line
// coins' amounts, whose pool is made here for them, less than a millisecond a frame. The pictures of the winning
// symbols' effects and the titles of the win popups are painted at each size that their clips scale them to, the
// titles bursting in at twice theirs: the frames of the first big win painted some milliseconds of them each. So are
// the bonus boards, which open over the reels, with their outcomes' figures, at each size that they open at: a pick's
// chests and spins, a wheel's sectors that grow from nothing, some seventy glyphs and pictures in the first frames.
Routine SlotMain::ReadyToDrawOnceBuilt() {
  co_await Until([this] { return !WinPopup() || WinPopup()->IsReady(); }, DestroyToken());
  if (!IsAlive()) co_return;
  m_resource->ReadyToDrawEffects();
  if (const Ref<MinigameManager> boards = m_resource->minigameManager()) boards->ReadyToDrawBoards();
  const std::vector<Ref<SlotMachine>> machines = Machines();
  for (const Ref<SlotMachine>& machine : machines) {
    if (!machine) continue;
    // A window of free spins or respins stays hidden until a feature opens it, and is readied as if shown, where it
    // stands: the symbols that only it lands, its own win's amount and what else it shows.
    if (!machine->Object()->IsActive()) {
      ReadyToDrawWhenShown(machine->Object());
      for (const Ref<SceneObject>& object : machine->windowObjects) {
        if (object && !object->IsActive()) ReadyToDrawWhenShown(object);
      }
    }
    for (const Ref<Reel>& reel : machine->Reels()) {
      if (!reel || !reel->Symbols()) continue;
      std::vector<std::string> landed = reel->SpinStrips();
      std::ranges::copy(reel->InitStrips(), std::back_inserter(landed));
      reel->Symbols()->ReadyToDrawWhatLands(landed);
    }
  }
  for (const Ref<SlotSymbol>& symbol : GetComponentsInChildren<SlotSymbol>(Inactive::Include)) {
    symbol->ReadyToDrawAsItSpins();
  }
  // Only the slots result goes below zero.
  std::vector<Ref<BaseAnimationText>> results;
  if (Hud()) {
    for (const Ref<HudManagerUI>& layout : Hud()->Layouts()) {
      results.push_back(layout->slotsResult());
    }
  }
  m_countsReadiedTo = FiguresOf(TotalUserCoin + WinLoseAll.Value().Abs());
  for (const Ref<AnimationText>& counter : GetComponentsInChildren<AnimationText>(Inactive::Include)) {
    counter->ReadyToDrawItsFigures(m_countsReadiedTo, std::ranges::find(results, counter) != results.end());
  }
  // After the counters, since a win text that counts is handed over again with the sizes that its clips scale it to.
  for (const Ref<SlotUI_TotalWinText>& winText : GetComponentsInChildren<SlotUI_TotalWinText>(Inactive::Include)) {
    winText->ReadyToDrawItsGlyphs();
  }
  for (const Ref<SlotUI_LineWinText>& sentence : GetComponentsInChildren<SlotUI_LineWinText>(Inactive::Include)) {
    sentence->ReadyToDrawItsGlyphs();
  }
  for (const Ref<SlotMachine>& machine : machines) {
    if (machine && machine->LineCoins()) co_await machine->LineCoins()->ReadyToDrawItsGlyphs();
  }
  if (!IsAlive()) co_return;
  if (Hud()) {
    for (const Ref<HudManagerUI>& layout : Hud()->Layouts()) {
      if (layout->hudSpin()) layout->hudSpin()->ReadyToDrawItsButtons();
      // Only where it may come: a prize is announced in the layout on show.
      if (layout->userInfo() && layout->Object()->IsActiveInHierarchy())
        layout->userInfo()->ReadyToDrawItsAnnouncement();
      if (layout->hudAutoPanel()) layout->hudAutoPanel()->ReadyToDrawWhenOpened();
    }
  }
  ReadyToDraw();
  m_untilBuilt.Release();
}

void SlotMain::ReadyToCountTo(Decimal balance, Decimal result) {
  const size_t longest = FiguresOf(balance + result.Abs());
  if (longest <= m_countsReadiedTo) return;
  m_countsReadiedTo = longest;
  for (const Ref<AnimationText>& counter : GetComponentsInChildren<AnimationText>(Inactive::Include)) {
    counter->ReadyItsFiguresUpTo(longest);
  }
}

void SlotMain::OnInitialize(Callback<void(bool)> onInit) {
  const Ref<VirtualServer> server = virtualServer();
  if (!server) {
    Debug::LogError("the slot scene has no result source");
    return onInit(false);
  }
  server->OnInitialize(this, SlotIndex(), eServerType::None, std::move(onInit),
                       {this, [this](Decimal won, Decimal lost) { WinLoseAll.SetValue(won - lost); }});
}

Task<> SlotMain::InitializeMachines() {
  std::vector<Task<>> all;
  for (const Ref<SlotMachine>& machine : Machines()) all.push_back(InitMachineTask(machine));
  co_await WhenAll(all);
}

Task<> SlotMain::InitMachineTask(Ref<SlotMachine> machine) {
  machine->Object()->SetActive(true);
  co_await machine->InitMachine(this);
  machine->SubInitMachine();
  InitState(*machine);
  const SymbolStrips& spinStrips = virtualServer()->GetSpinStrips(machine->sid);
  SymbolStrips start = SlotUtils::PrettyStrips(virtualServer()->GetStartStrips(), false);
  // Without a start window the reels open on the first entries of their strips.
  if (start.empty()) {
    for (const SymbolStrip& strip : spinStrips) {
      SymbolStrip opening;
      for (int y = 0; y < virtualServer()->GetHeight() && !strip.empty(); ++y)
        opening.push_back(strip[y % strip.size()]);
      start.push_back(std::move(opening));
    }
  }
  const SymbolStrips initStrips = machine->spinType == eReelSpinType::OneByOne
                                      ? OneByOneStrips(start)
                                      : MakeMarginStrips(*machine, start, &spinStrips);
  co_await OnInitGame(machine, initStrips, spinStrips);
}

void SlotMain::InitState(SlotMachine& machine) {
  AddDefaultStates(machine);
  machine.InitChangeState(eState::Idle);
}

Task<> SlotMain::OnInitGame(Ref<SlotMachine> machine, std::optional<SymbolStrips> initStrips, SymbolStrips spinStrips) {
  if (!initStrips) co_return;
  const int height = std::max(virtualServer()->GetHeight(), 1);
  std::vector<Task<>> readying;
  for (const Ref<Reel>& reel : machine->Reels()) {
    const int strip = machine->spinType == eReelSpinType::OneByOne ? reel->rid / height : reel->rid;
    if (reel->rid < 0 || reel->rid >= std::ssize(*initStrips) || strip >= std::ssize(spinStrips)) {
      Debug::LogError("reel null");
      continue;
    }
    readying.push_back(reel->DoReady((*initStrips)[reel->rid], spinStrips[strip]));
  }
  co_await WhenAll(readying);
}

SymbolStrips SlotMain::OneByOneStrips(const SymbolStrips& strips) {
  SymbolStrips single;
  for (const SymbolStrip& strip : strips) {
    for (const std::string& name : strip) single.push_back({name});
  }
  return single;
}

SymbolStrips SlotMain::ReOneByOneStrips(const SymbolStrips& strips) {
  const int width = virtualServer()->GetWidth();
  const int height = virtualServer()->GetHeight();
  SymbolStrips columns(std::max(width, 0));
  for (int x = 0; x < width; ++x) {
    for (int i = x * height; i < x * height + height && i < std::ssize(strips); ++i) {
      if (!strips[i].empty()) columns[x].push_back(strips[i].front());
    }
  }
  return columns;
}

SymbolStrips SlotMain::MakeMarginStrips(SlotMachine& machine, const SymbolStrips& strips,
                                        const SymbolStrips* spinStrips) {
  SymbolStrips made;
  for (int r = 0; r < std::ssize(strips); ++r) {
    const Ref<Reel> reel = machine.getReel(r);
    if (!reel) {
      Debug::LogError("reel null");
      made.push_back(strips[r]);
      continue;
    }
    const int cells = static_cast<int>(reel->Cells().size());
    if (cells == 0) {
      Debug::LogError("reel.Cells null");
      made.push_back(strips[r]);
      continue;
    }
    const SymbolStrip& spin = spinStrips && r < std::ssize(*spinStrips) ? (*spinStrips)[r] : reel->SpinStrips();
    if (std::ssize(strips[r]) == cells || spin.empty()) {
      made.push_back(strips[r]);
      continue;
    }
    SymbolStrip names;
    for (int i = 0; i < cells; ++i) {
      const int visible = i - reel->m_margin_bottom;
      if (i >= reel->m_margin_bottom && i < cells - reel->m_margin_top && visible < std::ssize(strips[r])) {
        names.push_back(strips[r][visible]);
        continue;
      }
      const int length = static_cast<int>(spin.size());
      const int k = i + reel->TopIndex() - reel->RowCount() - reel->m_margin_bottom;
      names.push_back(spin[SlotUtils::WrapIndex(k, length)]);
    }
    made.push_back(std::move(names));
  }
  return made;
}

void SlotMain::UpdateMachine() {
  const int height = std::max(virtualServer()->GetHeight(), 1);
  for (const Ref<SlotMachine>& machine : Machines()) {
    machine->SubInitMachine();
    const SymbolStrips& strips = virtualServer()->GetSpinStrips(machine->sid);
    for (const Ref<Reel>& reel : machine->Reels()) {
      const int index = machine->spinType == eReelSpinType::OneByOne ? reel->rid / height : reel->rid;
      if (index >= 0 && index < std::ssize(strips)) reel->UpdateReelStrips(strips[index]);
    }
  }
}

const SpinResult* SlotMain::GetTurn() const {
  if (!slotBetData || TurnIndex < 0 || TurnIndex >= std::ssize(slotBetData->turn)) return nullptr;
  return &slotBetData->turn[TurnIndex];
}

const SpinResult* SlotMain::PrevTurn() const {
  if (!slotBetData || TurnIndex < 1 || TurnIndex > std::ssize(slotBetData->turn)) return nullptr;
  return &slotBetData->turn[TurnIndex - 1];
}

const SpinResult* SlotMain::NextTurn() const {
  if (!slotBetData || TurnIndex + 1 < 0 || TurnIndex + 1 >= std::ssize(slotBetData->turn)) return nullptr;
  return &slotBetData->turn[TurnIndex + 1];
}

bool SlotMain::IsNextTurn(int add) const {
  return slotBetData && TurnIndex + add >= 0 && TurnIndex + add < std::ssize(slotBetData->turn);
}

bool SlotMain::IsNextTurnRespin() const { return IsNextTurn(1) && NextTurn()->reelIdx > 19; }

int SlotMain::NextTurnIndex() const { return IsNextTurn(0) ? GetTurn()->reelIdx : 0; }

Ref<SlotMachine> SlotMain::GetMachine(int sid) {
  for (const Ref<SlotMachine>& machine : Machines()) {
    if (machine->sid == sid) return machine;
  }
  return nullptr;
}

int SlotMain::LastFreespinSID() {
  for (const Ref<SlotMachine>& machine : Machines()) {
    if (machine->IsFreespin) return machine->sid;
  }
  return -1;
}

bool SlotMain::ChangeTurn(bool isInit) {
  if (IsNextTurn(0)) {
    const int reelIdx = GetTurn()->reelIdx;
    if (reelIdx == curMachine->sid) return false;
    ChangeFeature(reelIdx, static_cast<eState>(reelIdx / 10 * 100), false);
    return true;
  }
  if (isInit) TurnIndex = 0;
  return false;
}

bool SlotMain::ChangeRespinStrip() {
  if (!IsNextTurn(0) || GetTurn()->reelIdx == curMachine->sid) return false;
  const int reelIdx = GetTurn()->reelIdx;
  ChangeFeature(reelIdx, static_cast<eState>(reelIdx / 10 * 100 + 1), true);
  return true;
}

void SlotMain::ChangeFeature(int sid, eState next, bool isRespinChangeStrips) {
  Start(ChangeFeatureTask(sid, next, isRespinChangeStrips));
}

Task<> SlotMain::ChangeFeatureTask(int sid, eState next, bool isRespinChangeStrips) {
  int respinCount = 0;
  if (isRespinChangeStrips) respinCount = std::exchange(curMachine->RespinCount, 0);
  curMachine->ClearGame(false);
  curMachine->ChangeState(eState::End);
  co_await SetCurrentMachine(sid, eState::None);
  if (isRespinChangeStrips) curMachine->RespinCount = respinCount;
  curMachine->ChangeState(next, {this, &SlotMain::ActiveCurrentMachine});
}

Task<> SlotMain::SetCurrentMachine(int sid, eState nextState) {
  for (const Ref<SlotMachine>& machine : Machines()) machine->ChangeState(eState::End);
  const Ref<SlotMachine> target = GetMachine(sid);
  if (!target) co_return;
  // What is held, what walks and the stack count go with the player to the new window.
  std::optional<std::vector<CellInfo>> held;
  std::optional<std::vector<InfoMoveSymbol>> moving;
  int stackCount = 0;
  if (curMachine && curMachine != target) {
    const Ref<TriggerMain> left = curMachine->Trigger();
    if (left->Hold) held = left->Hold->ChangeInfo<CellInfo>();
    if (left->Move) moving = left->Move->ChangeInfo<InfoMoveSymbol>();
    if (left->Stack) stackCount = left->Stack->StackCount();
  }
  prevMachine = curMachine;
  curMachine = target;
  if (nextState != eState::None) target->ChangeState(nextState);
  const Ref<SlotMachine> previous = prevMachine;
  if (!previous || previous == target) co_return;
  std::vector<Ref<Cell>> carried;
  std::vector<std::pair<Ref<Reel>, Task<bool>>> resizing;
  const bool sameReels = previous->ReelCount() == target->ReelCount();
  for (const Ref<Reel>& reel : previous->Reels()) {
    const Ref<Reel_Normal> normal = reel.As<Reel_Normal>();
    if (normal && normal->IsIdleReel) continue;
    for (const Ref<Cell>& cell : reel->Cells()) carried.push_back(cell);
    if (sameReels) {
      if (const Ref<Reel> other = target->getReel(reel->rid))
        resizing.emplace_back(other, other->SetDynamicRow(reel->RowCount()));
    }
  }
  for (auto& [reel, each] : resizing) {
    // The grid was rebuilt, so its old symbols rest on no cell.
    if (co_await each && reel) reel->Symbols()->Clear();
  }
  for (const Ref<Cell>& cell : carried) {
    const Ref<SlotSymbol> symbol = cell->ChildSymbol();
    const Ref<Cell> to = target->getCell(cell->Coord());
    if (!symbol || !to) continue;
    std::string name = symbol->m_symbol_name;
    if (!symbol->m_parent_coord.empty()) name += ":" + symbol->m_parent_coord;
    if (to->ChildSymbol()) {
      target->convertSymbol(cell->Coord(), name, "");
    } else if (const Ref<Reel> reel = target->getReel(cell->Coord().x)) {
      reel->AddOnCell(cell->Coord(), name, 0);
      reel->UpdateOnCells();
    }
  }
  if (target->sid < 10 && previous->sid <= 9) target->IsAutoSpin = previous->IsAutoSpin;
  target->end_strips = previous->end_strips;
  const Ref<TriggerMain> arrived = target->Trigger();
  if (held && arrived->Hold) arrived->Hold->SetPrevInfo(target, std::move(*held));
  if (moving && arrived->Move) arrived->Move->SetPrevInfo(target, std::move(*moving));
  if (arrived->Stack) arrived->Stack->SetStackCount(stackCount);
}

Ref<HudManager> SlotMain::Hud() const { return m_resource ? m_resource->hudManager : nullptr; }

Ref<WinPopupManager> SlotMain::WinPopup() const { return m_resource ? m_resource->winPopupManager : nullptr; }

Event<Ref<SlotMain>>& SlotMain::RotationObject() { return Service<Event<Ref<SlotMain>>>(); }

void SlotMain::SetSlotParticleLayer(Ref<SceneObject> object) const {
  if (!object || _slotLayer == eSlotLayer::None) return;
  for (const Ref<ParticleSystem>& particles : object->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    particles->Object()->SetLayer(ToInt(_slotLayer));
  }
}

void SlotMain::OnDestroy() {
  SetPlayWarningPopup(false);
  if (curMachine) curMachine->StopAllRoutines();
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->LastSlotIndex = -1;
  if (m_resource) m_resource->Clear();
  // The orientation controller goes with the last machine; one beside this one still uses it.
  const bool othersLive = std::ranges::any_of(Scenes::FindComponents<SlotMain>(Inactive::Include),
                                              [this](const Ref<SlotMain>& other) { return other.Target() != this; });
  if (const Ref<SlotOrientationController> controller = SlotOrientationController::Existing();
      controller && !othersLive) {
    controller->Object()->Destroy();
  }
  // This slot's tweens die with the objects they move; those of the lobby and of any other machine that plays on
  // beside it are left alone.
}

SlotMain::SlotMain() = default;
SlotMain::~SlotMain() = default;

REGISTER_COMPONENT(SlotMain);

const SymbolStrips SlotExample::s_initStrips = {
    {"H_03", "H_03", "H_03"}, {"H_02", "H_02", "H_02"}, {"H_01", "H_01", "H_01"}};
const SymbolStrips SlotExample::s_spinStrips = {
    {"H_01", "H_01", "H_01"}, {"H_02", "N_01", "H_02"}, {"H_03", "H_02", "H_03"},
    {"H_03", "H_03", "H_03"}, {"W_01", "H_02", "H_02"}, {"H_01", "H_01", "H_01"},
    {"H_03", "H_03", "N_01"}, {"H_02", "H_02", "H_02"}, {"H_01", "H_01", "H_01"}};

REGISTER_COMPONENT(SlotExample);

}  // namespace quellin
