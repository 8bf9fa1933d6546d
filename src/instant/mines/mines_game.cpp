#include "instant/mines/mines_game.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "fx/sound_manager.h"
#include "instant/common/held_game.h"
#include "instant/mines/mines_server.h"

namespace quellin {

// ---- cells

void MinesMachineCell::Init() {
  Bind<SceneObject, Children>();
  SetUI(eType::Normal, false);
  m_button = Object()->GetComponentInChildren<Button>(Inactive::Include);
  m_button->Clicked.Add(this, &MinesMachineCell::OnClick);
  m_button->SetInteractable(false);
}

void MinesMachineCell::SetInfo(Vec2i coord, Callback<void(Vec2i)> onClick) {
  _coord = coord;
  _onClick = std::move(onClick);
}

void MinesMachineCell::OnClick() {
  if (_type == eType::Normal && _onClick) _onClick(_coord);
}

void MinesMachineCell::GameStart(bool isGameStart) { m_button->SetInteractable(isGameStart); }

void MinesMachineCell::Betting(bool isWin, bool isAuto, bool isSelect) {
  SetUI(isWin ? eType::Win : eType::Lose, isAuto);
  if (isSelect) ActiveSelect(true);
}

bool MinesMachineCell::IsSelect() const { return GetObject(Children::SelectCover)->IsActive(); }

bool MinesMachineCell::AutoBetting() {
  ActiveSelect(!IsSelect());
  return IsSelect();
}

void MinesMachineCell::GameClear(bool isAuto) {
  if (!isAuto) ActiveSelect(false);
  m_button->SetInteractable(isAuto);
  SetUI(eType::Normal, false);
}

void MinesMachineCell::SetUI(eType type, bool isAuto) {
  _type = type;
  for (const auto face : {Children::Normal, Children::Win, Children::Lose}) {
    GetObject(face)->SetActive(ToInt(face) == ToInt(type));
  }
  if (!isAuto) GetObject(Children::DetailCover)->SetActive(false);
}

void MinesMachineCell::ActiveSelect(bool isActive) { GetObject(Children::SelectCover)->SetActive(isActive); }

void MinesMachineCell::ShowDetail(eDetailCell value) {
  const bool isMine = value == eDetailCell::Mines_B || value == eDetailCell::Mines_S;
  SetUI(isMine ? eType::Lose : eType::Win, true);
  GetObject(Children::DetailCover)->SetActive(value == eDetailCell::Normal_B || value == eDetailCell::Mines_B);
  ActiveSelect(value == eDetailCell::Normal_S || value == eDetailCell::Mines_S);
}

// ---- the window

void MinesMachineWindow::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_cell);
  OPTIONAL_FIELDS(m_cellSize, m_spacing);
}

Task<> MinesMachineWindow::Build(Callback<void(Vec2i)> onClick) {
  Edit.Build(Object(), m_cell, Mines::kWindowCellCount,
             {this, [](Ref<MinesMachineCell> cell) { cell->Object()->DestroyNow(); }});
  const float extent = m_cellSize.x * Mines::kWindowSide + m_spacing.x * (Mines::kWindowSide - 1);
  for (size_t i = 0; i < Edit.objs().size(); ++i) {
    const Ref<MinesMachineCell> cell = Edit.objs()[i];
    const Vec2i coord = Mines::CellCoord(static_cast<int>(i));
    cell->Object()->SetActive(true);
    cell->Object()->SetName(fmt::format("Cell({},{})", coord.x, coord.y));
    cell->SetInfo(coord, onClick);
    // Column x from the left, row y from the top.
    if (const Ref<RectTransform> rect = cell->Object()->GetComponent<RectTransform>()) {
      rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
      rect->SetSizeDelta(m_cellSize);
      rect->SetAnchoredPosition(
          {static_cast<float>(coord.x - 1) * (m_cellSize.x + m_spacing.x) - extent / 2 + m_cellSize.x / 2,
           extent / 2 - m_cellSize.y / 2 - static_cast<float>(coord.y - 1) * (m_cellSize.y + m_spacing.y)});
    }
  }
  co_await Delay(0.5s, DestroyToken());
}

Ref<MinesMachineCell> MinesMachineWindow::CellAt(int index) const {
  return index >= 0 && index < static_cast<int>(Edit.objs().size()) ? Edit.objs()[static_cast<size_t>(index)] : nullptr;
}

// ---- the board

void MinesMachine::Init() {
  m_window = Object()->GetComponentInChildren<MinesMachineWindow>(Inactive::Include);
  Object()->SetActive(false);
}

void MinesMachine::Connect(Callback<void(Vec2i)> onClick) {
  // Shown first, so that the window is made before it builds.
  Object()->SetActive(true);
  Start(Show(std::move(onClick)));
}

Task<> MinesMachine::Show(Callback<void(Vec2i)> onClick) { co_await m_window->Build(std::move(onClick)); }

Ref<MinesMachineCell> MinesMachine::CellAt(Vec2i coord) const {
  return Mines::IsOnBoard(coord) ? m_window->CellAt(Mines::CellIndex(coord)) : nullptr;
}

void MinesMachine::GameStart(bool isGameStart, int minesCount) {
  if (minesCount != -1) _minesCount = minesCount;
  for (const Ref<MinesMachineCell>& cell : m_window->Edit.objs()) cell->GameStart(isGameStart);
}

void MinesMachine::Betting(Vec2i coord, bool isWin, bool isAuto, bool isSelect) {
  if (isSelect) SoundManager::PlayFXIfAny(isWin ? SOUND_TYPE::FX_DropCard : SOUND_TYPE::FX_Hammer);
  if (const auto cell = CellAt(coord)) cell->Betting(isWin, isAuto, isSelect);
}

bool MinesMachine::AutoBetting(Vec2i coord) {
  const auto cell = CellAt(coord);
  if (!cell) return !AutoBettingPositions.empty();
  if (cell->IsSelect() || Mines::kWindowCellCount >= AutoBettingCount() + _minesCount + 1) {
    if (cell->AutoBetting()) {
      AutoBettingPositions.push_back(coord);
    } else {
      std::erase(AutoBettingPositions, coord);
    }
  }
  return !AutoBettingPositions.empty();
}

std::vector<int> MinesMachine::GetAutoBettingPositions() const {
  std::vector<int> positions;
  for (const Vec2i& coord : AutoBettingPositions) positions.push_back(Mines::CellIndex(coord));
  return positions;
}

void MinesMachine::GameClear(bool isAuto) {
  for (const Ref<MinesMachineCell>& cell : m_window->Edit.objs()) cell->GameClear(isAuto);
  if (!isAuto) AutoBettingPositions.clear();
}

// ---- the bet panel

void MinesHudBetting::Init() {
  CrashHudBettingBase::Init();
  Bind<Button, Buttons>();
  Bind<InputField, Inputs>();
  Bind<Text, Texts>();
  Get<Button>(Buttons::ButtonCollect)->Clicked.Add(this, [this] { _onGameCollect(); });
  m_minesCount = Get<InputField>(Inputs::InputMinesCount);
  m_minesCount->ValueChanged.Add(this, &MinesHudBetting::OnValueChangedMines);
  m_minesCount->EditEnded.Add(this, &MinesHudBetting::OnEndEditMines);
}

void MinesHudBetting::Connect(Callback<> onGameCollect, Callback<void(bool, int)> onAutoReady) {
  _onGameCollect = std::move(onGameCollect);
  _onAutoReady = std::move(onAutoReady);
  SetMinesCount(1);
  SetButton(true);
  UpdateBet();
  UpdateMultiplier(0);
}

int MinesHudBetting::LowestCount() const { return _gameInfo.minesScope.empty() ? 1 : _gameInfo.minesScope.front(); }
int MinesHudBetting::HighestCount() const {
  return _gameInfo.minesScope.empty() ? 1 : std::min(_gameInfo.minesScope.back(), Mines::kWindowCellCount - 1);
}

void MinesHudBetting::SetMinesCount(int count) {
  _minesCount = count;
  m_minesCount->SetTextSilently(std::to_string(count));
  // Connect sets the count before the panel has its callbacks.
  if (_onAutoReady) _onAutoReady(_isAuto, count);
}

void MinesHudBetting::OnValueChangedMines(const std::string& text) {
  const std::optional<int> count = TryParse<int>(text);
  if (!count) return;
  if (*count > HighestCount()) return OnEndEditMines(text);
  SetMinesCount(std::max(*count, LowestCount()));
}

void MinesHudBetting::OnEndEditMines(const std::string& text) {
  const std::optional<int> count = TryParse<int>(text);
  if (!count) return;
  if (m_minesCount->IsEditing()) m_minesCount->EndEditing();
  SetMinesCount(std::clamp(*count, LowestCount(), HighestCount()));
}

void MinesHudBetting::SetMultiplier(Decimal value) {
  _multiplier = value;
  Get<Text>(Texts::TextMultiplier)->SetText(FormatText("next : {0}x", value.ToString()));
}

void MinesHudBetting::UpdateMultiplier(int index) {
  const auto row = static_cast<size_t>(_minesCount - 1);
  // A count without its row of multipliers shows none.
  if (_minesCount < 1 || row >= _gameInfo.multiplier.size() || _gameInfo.multiplier[row].empty()) {
    Get<Text>(Texts::TextMultiplier)->SetText("");
    return;
  }
  const std::vector<Decimal>& entries = _gameInfo.multiplier[row];
  SetMultiplier(entries[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(entries.size()) - 1))]);
}

void MinesHudBetting::SetButton(bool isReady) {
  ButtonBetting->Object()->SetActive(isReady);
  const Ref<Button> collect = Get<Button>(Buttons::ButtonCollect);
  collect->SetInteractable(false);
  collect->Object()->SetActive(!isReady);
  ActiveSelectables(isReady);
}

void MinesHudBetting::ActiveSelectables(bool isActive) {
  CrashHudBettingBase::ActiveSelectables(isActive);
  m_minesCount->SetInteractable(isActive);
}

void MinesHudBetting::OnClickBetting() {
  SetButton(false);
  _onBetting(std::vector<Decimal>{Decimal(MinesCount()), BetMoney()});
}

void MinesHudBetting::OnClickToggleNormalTab(bool isOn) {
  _isAuto = !isOn;
  CrashHudBettingBase::OnClickToggleNormalTab(isOn);
  if (!isOn) ActiveButtonAutoBetting(false);
  if (_onAutoReady) _onAutoReady(!isOn, MinesCount());
}

void MinesHudBetting::ActiveButtonCollect(bool isBetting) {
  Get<Button>(Buttons::ButtonCollect)->SetInteractable(isBetting);
}

// ---- past games

void MinesHudBoardScrollItem::UpdateContent(const Mines::PastInfo& item) {
  CrashHudScrollItem::UpdateContent(item);
  SetBetMoney(item.betMoney);
  SetReward(item.reward);
  SetMultiplier(item.multiplier);
}

void MinesHudBoardDetail::Init() {
  CrashHudBoardDetail::Init();
  // Found by name: binding texts again would drop the frame's.
  if (const Ref<SceneObject> count = Object()->FindDescendant(EnumName(Texts::TextMinesCount))) {
    m_textMinesCount = count->GetComponent<Text>();
  }
  m_window = Object()->GetComponentInChildren<MinesMachineWindow>(Inactive::Include);
}

void MinesHudBoardDetail::SetMinesCount(Decimal count) {
  _minesCount = count;
  if (m_textMinesCount) m_textMinesCount->SetText("Mines : " + count.ToString());
}

std::vector<eDetailCell> MinesHudBoardDetail::Marks(const Mines::PastInfo& pastInfo, const MinesDerivation& onResult) {
  std::vector<eDetailCell> marks(Mines::kWindowCellCount, eDetailCell::Normal_B);
  for (const Vec2i& mine : onResult(pastInfo)) {
    if (Mines::IsOnBoard(mine)) marks[static_cast<size_t>(Mines::CellIndex(mine))] = eDetailCell::Mines_B;
  }
  for (const int index : pastInfo.positions) {
    // A pick off the board, as a server might send, is left out.
    if (index < 0 || index >= Mines::kWindowCellCount) continue;
    eDetailCell& mark = marks[static_cast<size_t>(index)];
    mark = mark == eDetailCell::Mines_B || mark == eDetailCell::Mines_S ? eDetailCell::Mines_S : eDetailCell::Normal_S;
  }
  return marks;
}

Task<> MinesHudBoardDetail::OpenDetail(Mines::PastInfo pastInfo, MinesDerivation onResult) {
  Object()->SetActive(true);
  co_await m_window->Build({});
  if (!IsAlive()) co_return;
  const std::vector<eDetailCell> marks = Marks(pastInfo, onResult);
  for (size_t i = 0; i < marks.size(); ++i) {
    if (const auto cell = m_window->CellAt(static_cast<int>(i))) cell->ShowDetail(marks[i]);
  }
  SetBetMoney(pastInfo.betMoney);
  SetReward(pastInfo.reward);
  SetMultiplier(pastInfo.multiplier);
  SetClientHash(pastInfo.clientHash);
  SetServerHash(pastInfo.serverHash);
  SetMinesCount(pastInfo.minesCount);
}

void MinesHud::Connect(ResponseMinesGameInfo gameInfo, Callback<void(std::vector<Decimal>)> onBetting,
                       Callback<> onGameCollect, Callback<void(bool, int)> onAutoReady,
                       Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting, Callback<> onBoard,
                       Callback<std::string()> onClientHash) {
  CrashHud::Connect(std::move(gameInfo), std::move(onBetting), std::move(onAutoBetting), std::move(offAutoBetting),
                    std::move(onBoard), std::move(onClientHash));
  MinesBetting()->Connect(std::move(onGameCollect), std::move(onAutoReady));
  Object()->SetActive(true);
}

void MinesHud::OpenPastInfo(std::vector<Mines::PastInfo> pastInfo, MinesDerivation onResult) {
  const Ref<MinesHudBoardDetail> detail = Object()->GetComponentInChildren<MinesHudBoardDetail>(Inactive::Include);
  Board()->OpenPastInfo(std::move(pastInfo), [detail, onResult](const Mines::PastInfo& record) {
    if (detail) detail->Start(detail->OpenDetail(record, onResult));
  });
}

// ---- the controller

void MinesMain::Init() {
  m_server = Object()->GetComponentInChildren<MinesServerManager>(Inactive::Include);
  m_machine = Object()->GetComponentInChildren<MinesMachine>(Inactive::Include);
  m_hud = Object()->GetComponentInChildren<MinesHud>(Inactive::Include);
}

void MinesMain::OnStart() {
  m_server->Connect({this, &MinesMain::OnGameInfo}, {this, [] { Debug::LogError("Connect Error"); }});
  Engine::Get().QuitRequested.Add(this, [this] { Leave(); });
}

void MinesMain::OnDestroy() { Leave(); }

// A player who leaves with a game open, for another screen or by quitting, has it collected, as the server would
// settle it at their next start, so that the wallet they come back to holds what the game is worth: the safe picks'
// pay, or the stake before any pick. A pick still on its way is settled by whichever of the two the server takes
// first; after a refused pick or collect the server may hold the game or not, and refuses the collect when it does
// not. A game whose start is unanswered is collected once the start is taken.
void MinesMain::Leave() {
  if (std::exchange(m_left, true) || !m_server || !m_game) return;
  CollectOnLeaving<MinesServer, ResponseMinesCollect>(*m_server, m_open, m_game);
}

void MinesMain::OnGameInfo(const ResponseMinesGameInfo& info) {
  if (info.betList.empty() || info.minesScope.empty()) return Debug::LogError("Connect Error");
  m_machine->Connect({this, [this](Vec2i coord) { OnClickCell(coord); }});
  m_hud->Connect(info, {this, &MinesMain::OnGameStart}, {this, &MinesMain::OnGameCollect},
                 {this, [this](bool isOn, int minesCount) { OnGameAuto(isOn, minesCount); }},
                 {this, &MinesMain::OnGameAutoPlay}, {this, &MinesMain::OffGameAutoPlay},
                 {this, &MinesMain::OnBoardPastInfo}, {this, [server = m_server] { return server->MakeClientHash(); }});
}

void MinesMain::OnGameStart(std::vector<Decimal> parameters) {
  if (m_busy || m_inGame || parameters.size() < 2) return;
  m_busy = true;
  _bettingCount = 0;
  _minesCount = parameters[0].ToInt();
  m_game = std::make_shared<HeldGame>(HeldGame{.loginToken = WebExecuter::token().GetToken()});
  const auto started = [this](const ResponseMinesGameStart&) {
    m_busy = false;
    if (m_left) return;  // leaving has taken the game along
    m_inGame = m_open = true;
    m_machine->GameStart(true, -1);
  };
  const auto failed = [this] {
    Debug::LogError("GameStart Error");
    m_busy = false;
    m_hud->GameClear();
  };
  const auto [taken, refused] = HeldGame::Hear<ResponseMinesGameStart>(
      m_game, Callback<void(const ResponseMinesGameStart&)>(this, started), Callback<>(this, failed));
  m_server->GameStart(m_hud->ClientHash(), _minesCount, parameters[1], taken, refused);
}

void MinesMain::OnClickCell(Vec2i coord) {
  Debug::Log("OnClickCell : ({}, {})", coord.x, coord.y);
  if (IsAuto) {
    if (_isAutoBetting) return;
    m_hud->ActiveButtonAutoBetting(m_machine->AutoBetting(coord));
    m_hud->UpdateMultiplier(m_machine->AutoBettingCount());
    return;
  }
  // One pick at a time: a second click before the reply sends nothing.
  if (!m_inGame || m_busy) return;
  m_busy = true;
  const auto failed = [this] {
    Debug::LogError("Betting Error.");
    Abandon();
  };
  m_server->Betting(coord, {this, [this, coord](const ResponseMinesBetting& reply) { OnBettingReply(coord, reply); }},
                    {this, failed});
}

void MinesMain::OnBettingReply(Vec2i coord, const ResponseMinesBetting& reply) {
  m_busy = false;
  const bool safe = reply.serverHash.empty();
  m_machine->Betting(coord, safe, false, true);
  m_hud->ActiveButtonCollect(safe);
  if (!safe) {
    m_busy = true;
    m_open = false;
    Start(GameClear(0, reply.result));
    return;
  }
  ++_bettingCount;
  m_hud->UpdateMultiplier(_bettingCount);
  if (_bettingCount >= WindowCellCount - _minesCount) OnGameCollect();
}

void MinesMain::OnGameCollect() {
  if (!m_inGame || m_busy || _bettingCount < 1) return;
  m_busy = true;
  m_open = false;
  m_hud->ActiveButtonCollect(false);
  const auto collected = [this](const ResponseMinesCollect& reply) { Start(GameClear(reply.reward, reply.result)); };
  const auto failed = [this] {
    Debug::LogError("GameCollect Error.");
    // The collect may never have reached the server, which then still holds the game: leaving asks again, and a
    // server that did collect it refuses the second.
    m_open = true;
    Abandon();
  };
  m_server->Collect({this, collected}, {this, failed});
}

Task<> MinesMain::GameClear(Decimal reward, std::vector<bool> result) {
  m_machine->GameStart(false, -1);
  m_hud->ActiveButtonCollect(false);
  co_await ShowResult(result, reward, false);
  co_await Delay(1s, DestroyToken());
  m_machine->GameClear(false);
  m_hud->GameClear();
  m_hud->UpdateMultiplier(0);
  m_inGame = false;
  m_busy = false;
}

void MinesMain::Abandon() {
  m_machine->GameClear(false);
  m_hud->GameClear();
  m_hud->UpdateMultiplier(0);
  m_inGame = false;
  m_busy = false;
}

Task<> MinesMain::ShowResult(std::vector<bool> result, Decimal reward, bool isAuto) {
  // A board of another size than the field is not shown.
  if (result.size() == static_cast<size_t>(WindowCellCount)) {
    for (int i = 0; i < WindowCellCount; ++i) {
      m_machine->Betting(Mines::CellCoord(i), !result[static_cast<size_t>(i)], isAuto, false);
    }
  }
  if (reward > 0) {
    co_await Delay(1s, DestroyToken());
    m_hud->WinCollect(reward);
  }
}

void MinesMain::OnGameAuto(bool isOn, int minesCount) {
  _minesCount = minesCount;
  IsAuto = isOn;
  m_machine->GameClear(false);
  m_machine->GameStart(IsAuto, minesCount);
  m_hud->ActiveButtonAutoBetting(false);
  m_hud->UpdateMultiplier(0);
}

void MinesMain::OnGameAutoPlay(AutoBettingInfo info) {
  if (m_busy || m_inGame || info.count <= 0 || m_machine->AutoBettingCount() == 0) return;
  Start(OnGameAutoPlayAsync(info));
}

Task<> MinesMain::OnGameAutoPlayAsync(AutoBettingInfo info) {
  m_busy = true;
  _isAutoBetting = true;
  m_hud->PlayAutoBetting();
  m_machine->GameStart(false, -1);
  const std::string clientHash = m_hud->ClientHash();
  Decimal bet = info.betMoney;
  for (int game = 0; game < info.count; ++game) {
    m_hud->UpdateAutoBettingCount();
    std::optional<ResponseMinesAutoBetting> reply;
    bool failed = false;
    m_server->AutoBetting(clientHash, _minesCount, bet, m_machine->GetAutoBettingPositions(),
                          {this, [&reply](const ResponseMinesAutoBetting& answer) { reply = answer; }},
                          {this, [&failed] {
                             Debug::LogError("AutoBetting Error");
                             failed = true;
                           }});
    co_await Until([&] { return reply || failed; }, DestroyToken());
    // A refused or lost game ends the run.
    if (failed) break;
    co_await ShowResult(reply->result, reply->reward, true);
    co_await Delay(1s, DestroyToken());
    bet = m_hud->IncreaseBet(reply->reward > 0 ? info.winIncrease : info.loseIncrease);
    if (!_isAutoBetting) break;
  }
  _isAutoBetting = false;
  m_machine->GameClear(true);
  m_hud->StopAutoBetting();
  m_busy = false;
}

void MinesMain::OnBoardPastInfo() {
  const auto open = [this](const ResponseMinesPastInfo& reply) {
    m_hud->OpenPastInfo(reply.pastInfo, [server = m_server](const Mines::PastInfo& record) {
      return server->ShowResult(record.serverHash, record.clientHash, record.minesCount);
    });
  };
  m_server->PastInfo({this, open}, {this, [] { Debug::LogError("PastInfo Error"); }});
}

REGISTER_COMPONENT(MinesMachineCell);
REGISTER_COMPONENT(MinesMachineWindow);
REGISTER_COMPONENT(MinesMachine);
REGISTER_COMPONENT(MinesHudBetting);
REGISTER_COMPONENT(MinesHudBoardScrollItem);
REGISTER_COMPONENT(MinesHudBoardScrollView);
REGISTER_COMPONENT(MinesHudBoard);
REGISTER_COMPONENT(MinesHudBoardDetail);
REGISTER_COMPONENT(MinesHud);
REGISTER_COMPONENT(MinesMain);

}  // namespace quellin
