/*
 * Runs the Mines screen, from the bet panel through the server's replies to the board. MinesMain
 * joins the server manager, the machine and the HUD once the game information has come. A manual
 * game starts in OnGameStart, takes one request per pick in OnClickCell, and ends in GameClear
 * after a mine or a collect, or in Abandon after an error. An automatic run repeats whole games
 * with the same chosen cells. Both kinds share m_busy, which holds back other bets while a request
 * or a reveal is under way.
 */
#include "instant/mines/mines_game.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "instant/common/held_game.h"
#include "instant/mines/mines_server.h"

namespace quellin {

// ---- the bet panel

void MinesHudBetting::Init() {
  CrashHudBettingBase::Init();
  Bind<Button, Buttons>();
  Bind<InputField, Inputs>();
  Bind<Text, Texts>();
  // The lambda reads _onGameCollect at the click, because Connect fills it only after Init.
  Get<Button>(Buttons::ButtonCollect)->Clicked.Add(this, [this] { _onGameCollect(); });
  m_minesCount = Get<InputField>(Inputs::InputMinesCount);
  m_minesCount->ValueChanged.Add(this, &MinesHudBetting::OnValueChangedMines);
  m_minesCount->EditEnded.Add(this, &MinesHudBetting::OnEndEditMines);
}

// The callbacks are stored first, so SetMinesCount(1) already reports through _onAutoReady and
// MinesMain sets its board up for one mine. UpdateMultiplier comes after the count, which selects
// the row it reads.
void MinesHudBetting::Connect(Callback<> onGameCollect, Callback<void(bool, int)> onAutoReady) {
  _onGameCollect = std::move(onGameCollect);
  _onAutoReady = std::move(onAutoReady);
  SetMinesCount(1);
  SetButton(true);
  UpdateBet();
  UpdateMultiplier(0);
}

// The scope's first entry is taken as the lowest count and its last as the highest, so the list
// has to be ascending. An empty scope allows one mine.
int MinesHudBetting::LowestCount() const { return _gameInfo.minesScope.empty() ? 1 : _gameInfo.minesScope.front(); }
int MinesHudBetting::HighestCount() const {
  // The cap leaves at least one cell without a mine, whatever the scope says.
  return _gameInfo.minesScope.empty() ? 1 : std::min(_gameInfo.minesScope.back(), Mines::kWindowCellCount - 1);
}

void MinesHudBetting::SetMinesCount(int count) {
  _minesCount = count;
  // The text is set silently because this also runs from the field's own ValueChanged handler.
  m_minesCount->SetTextSilently(std::to_string(count));
  // Connect sets the count before the panel has its callbacks.
  if (_onAutoReady) _onAutoReady(_isAuto, count);
}

// Text that is no number, such as a field just emptied, leaves the count as it was. With a highest
// count of 20, typing 25 ends the edit at 20, while a number below the lowest is raised and the
// edit goes on.
void MinesHudBetting::OnValueChangedMines(const std::string& text) {
  const std::optional<int> count = TryParse<int>(text);
  if (!count) return;
  if (*count > HighestCount()) return OnEndEditMines(text);
  SetMinesCount(std::max(*count, LowestCount()));
}

void MinesHudBetting::OnEndEditMines(const std::string& text) {
  const std::optional<int> count = TryParse<int>(text);
  if (!count) return;
  // OnValueChangedMines comes here while the field is still being edited; after EditEnded there
  // may be no edit left to end.
  if (m_minesCount->IsEditing()) m_minesCount->EndEditing();
  SetMinesCount(std::clamp(*count, LowestCount(), HighestCount()));
}

void MinesHudBetting::SetMultiplier(Decimal value) {
  _multiplier = value;
  Get<Text>(Texts::TextMultiplier)->SetText(FormatText("next : {0}x", value.ToString()));
}

// Rows go by mine count and entries by safe picks made: three mines and two picks read row 2,
// entry 2, the multiplier the next pick would reach. An index past the row's end shows its last
// entry.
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

// The betting and collect buttons take turns. Collect appears disabled, since a game without a
// safe pick can't be collected; ActiveButtonCollect enables it after the first one.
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
  // OnGameStart reads these by position: the mine count first, then the stake.
  _onBetting(std::vector<Decimal>{Decimal(MinesCount()), BetMoney()});
}

// isOn speaks of the normal tab, so the automatic mode is its opposite. The run's button starts
// disabled because no cells are chosen yet, and _onAutoReady then has the board reset for the new
// mode.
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

// The mines are derived again from the record and laid first, then the picks go on top. With a
// mine at index 3 and picks 3 and 5, cell 3 becomes Mines_S and cell 5 Normal_S.
std::vector<eDetailCell> MinesHudBoardDetail::Marks(const Mines::PastInfo& pastInfo, const MinesDerivation& onResult) {
  std::vector<eDetailCell> marks(Mines::kWindowCellCount, eDetailCell::Normal_B);
  for (const Vec2i& mine : onResult(pastInfo)) {
    if (Mines::IsOnBoard(mine)) marks[static_cast<size_t>(Mines::CellIndex(mine))] = eDetailCell::Mines_B;
  }
  for (const int index : pastInfo.positions) {
    // A pick off the board, as a server might send, is left out.
    if (index < 0 || index >= Mines::kWindowCellCount) continue;
    eDetailCell& mark = marks[static_cast<size_t>(index)];
    // Testing for Mines_S as well keeps a mine marked as one when the same pick is listed twice.
    mark = mark == eDetailCell::Mines_B || mark == eDetailCell::Mines_S ? eDetailCell::Mines_S : eDetailCell::Normal_S;
  }
  return marks;
}

// The record and the derivation are taken by value because they are used after the wait for Build.
// The object may be gone by then, hence the IsAlive test before any cell is touched.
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
  // The detail view may still be inactive, so the search includes inactive objects. If there is
  // none, choosing a record does nothing.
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
  // Quitting and destruction can both come here, and the exchange lets only the first through.
  // m_left is set even when no game was started; a null m_game means that no start was ever sent.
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
  // Created before the request goes out, so that Leave finds the game even while its start is
  // unanswered.
  m_game = std::make_shared<HeldGame>(HeldGame{.loginToken = WebExecuter::token().GetToken()});
  const auto started = [this](const ResponseMinesGameStart&) {
    m_busy = false;
    if (m_left) return;  // leaving has taken the game along
    m_inGame = m_open = true;
    m_machine->GameStart(true, -1);
  };
  // OnClickBetting has already swapped the buttons and locked the panel; the HUD's GameClear gives
  // them back after a refusal.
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
  // In automatic mode a click sends nothing. It changes the machine's selection, whose result
  // decides whether a run may start, and the multiplier follows the number of chosen cells. During
  // a run clicks are ignored, so each game uses the same cells.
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
  // An empty server hash means that the game goes on; a filled one comes with the end of the game
  // and its board.
  const bool safe = reply.serverHash.empty();
  m_machine->Betting(coord, safe, false, true);
  m_hud->ActiveButtonCollect(safe);
  if (!safe) {
    // Busy again until GameClear has finished, so no click or bet cuts into the reveal. With
    // m_open down, leaving has no open game to collect.
    m_busy = true;
    m_open = false;
    Start(GameClear(0, reply.result));
    return;
  }
  ++_bettingCount;
  m_hud->UpdateMultiplier(_bettingCount);
  // With three mines, safe pick number WindowCellCount - 3 is the last one possible, and the game
  // collects itself. m_busy was lowered above, or OnGameCollect would return at once.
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

// Closes a game after a mine, with a reward of 0, or after a collect. m_inGame and m_busy fall
// only at the end, so a new game can't start until the board has been shown and cleared.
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

// Makes the same reset as GameClear without a reveal, as there is no result to show. m_open stays
// untouched, so Leave can still ask for the collect.
void MinesMain::Abandon() {
  m_machine->GameClear(false);
  m_hud->GameClear();
  m_hud->UpdateMultiplier(0);
  m_inGame = false;
  m_busy = false;
}

Task<> MinesMain::ShowResult(std::vector<bool> result, Decimal reward, bool isAuto) {
  // A board of another size than the field is not shown.
  if (std::ssize(result) == WindowCellCount) {
    for (int i = 0; i < WindowCellCount; ++i) {
      // True in the result marks a mine, while Betting takes whether the cell is safe, hence the
      // negation.
      m_machine->Betting(Mines::CellCoord(i), !result[static_cast<size_t>(i)], isAuto, false);
    }
  }
  if (reward > 0) {
    co_await Delay(1s, DestroyToken());
    m_hud->WinCollect(reward);
  }
}

// Runs on a tab change and on each new mine count. The chosen cells are cleared before the board
// starts afresh, so the run's button is disabled until cells are picked again.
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

// Plays up to info.count games one after another with one client hash, waiting for each reply
// before the next request. Only the stake changes, by the win or lose increase after each result,
// and a reward of 0 counts as a loss.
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
    // Tested after the result is shown, so a player who stops the run still sees the game already
    // sent.
    if (!_isAutoBetting) break;
  }
  _isAutoBetting = false;
  m_machine->GameClear(true);
  m_hud->StopAutoBetting();
  m_busy = false;
}

void MinesMain::OnBoardPastInfo() {
  const auto open = [this](const ResponseMinesPastInfo& reply) {
    // The record's mines are worked out from its hashes and mine count when its detail opens,
    // without another request.
    m_hud->OpenPastInfo(reply.pastInfo, [server = m_server](const Mines::PastInfo& record) {
      return server->ShowResult(record.serverHash, record.clientHash, record.minesCount);
    });
  };
  m_server->PastInfo({this, open}, {this, [] { Debug::LogError("PastInfo Error"); }});
}

// The machine's three classes are registered here along with the screen's own.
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
