/*
 * Runs the Tower game on screen: the bet panel, the view of past games, the HUD that joins them,
 * and TowerMain, which steers all of it. The panel and the cells report through callbacks to
 * TowerMain, which sends requests to the server manager and applies the replies to the machine and
 * the HUD. Choosing a game type builds a new board. A manual game runs from OnStartGame through
 * cell clicks to GameClear, and an automatic run repeats whole games in AutoRun. The flags m_busy,
 * m_inGame and m_open decide which input is accepted and whether leaving must collect.
 */
#include "instant/tower/tower_game.h"

#include "core/debug.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "instant/common/held_game.h"
#include "instant/tower/tower_server.h"

namespace quellin {

// ---- the bet panel

void TowerHudBetting::Init() {
  CrashHudBettingBase::Init();
  Bind<Button, Buttons>();
  Bind<Dropdown, Lists>();
  Get<Button>(Buttons::ButtonCollect)->Clicked.Add(this, [this] { _onCollect(); });
  m_gameType = Get<Dropdown>(Lists::DropdownGameType);
  m_gameType->ValueChanged.Add(this, [this](int index) {
    // The list can change before Connect has supplied the callback, hence the check.
    if (_onWindow) _onWindow(static_cast<Tower::eGameType>(index));
  });
}

void TowerHudBetting::Connect(Callback<void(Tower::eGameType)> onWindow, Callback<> onCollect,
                              Callback<void(bool)> onAutoReady) {
  // The callbacks are stored before the list is set, because that change calls _onWindow at once.
  _onWindow = std::move(onWindow);
  _onCollect = std::move(onCollect);
  _onAutoReady = std::move(onAutoReady);
  // The template starts elsewhere than Easy, so that this change builds the first board.
  m_gameType->SetValue(ToInt(Tower::eGameType::Easy));
  SetPlayActiveButtons(true);
  UpdateBet();
}

// Bet and collect buttons take turns: exactly one of them is shown, and the other inputs are open
// only along with the bet button.
void TowerHudBetting::SetPlayActiveButtons(bool isActive) {
  ButtonBetting->Object()->SetActive(isActive);
  Get<Button>(Buttons::ButtonCollect)->Object()->SetActive(!isActive);
  ActiveSelectables(isActive);
}

void TowerHudBetting::ActiveSelectables(bool isActive) {
  CrashHudBettingBase::ActiveSelectables(isActive);
  // The type is locked during a game, since changing it would rebuild the board under the open
  // game.
  m_gameType->SetInteractable(isActive);
}

void TowerHudBetting::OnClickBetting() {
  SetPlayActiveButtons(false);
  // TowerMain::OnStartGame reads the bet as the first parameter and ignores an empty list.
  _onBetting(std::vector<Decimal>{BetMoney()});
}

void TowerHudBetting::OnClickToggleNormalTab(bool isOn) {
  CrashHudBettingBase::OnClickToggleNormalTab(isOn);
  // Entering the automatic tab starts with its button off; picking cells on the board turns it on.
  if (!isOn) ActiveButtonAutoBetting(false);
  if (m_connected && _onAutoReady) _onAutoReady(!isOn);
}

void TowerHudBetting::ActiveButtonCollect(bool isActive) {
  Get<Button>(Buttons::ButtonCollect)->SetInteractable(isActive);
}

void TowerHudBetting::ActiveButtonAutoBetting(bool isActive) { AutoBetting()->ActiveAutoBettingButton(isActive); }

// ---- the past games

void TowerHudBoardScrollItem::UpdateContent(const Tower::PastInfo& item) {
  CrashHudScrollItem::UpdateContent(item);
  SetBetMoney(item.betMoney);
  SetReward(item.reward);
  SetMultiplier(item.multiplier);
}

void TowerHudBoardDetail::Init() {
  CrashHudBoardDetail::Init();
  m_window = Object()->GetComponentInChildren<TowerMachineWindow>(Inactive::Include);
}

// Lays the board out row by row as y * size + x. With size 4, a trap at x = 2 in row 1 marks index
// 6 as Mines_B, and a pick on that same cell changes it to Mines_S; a pick elsewhere in the row
// becomes Normal_S.
std::vector<eDetailCell> TowerHudBoardDetail::Marks(const Tower::PastInfo& pastInfo, int size,
                                                    const TowerDerivation& onResult) {
  std::vector<eDetailCell> marks(static_cast<size_t>(size * Tower::kTowerRowCount), eDetailCell::Normal_B);
  for (int y = 0; y < Tower::kTowerRowCount; ++y) {
    for (const Vec2i& trap : onResult(pastInfo, y)) {
      // Only x is taken from the trap; the row is the one that was asked for.
      if (trap.x >= 0 && trap.x < size) marks[static_cast<size_t>(y * size + trap.x)] = eDetailCell::Mines_B;
    }
    // A pick outside the row, as a server might send, is left out.
    if (y >= std::ssize(pastInfo.positions)) continue;
    // Entry y is the pick made in row y. A game that ended early has fewer entries than rows, and
    // the rows beyond still show their traps.
    const int x = pastInfo.positions[static_cast<size_t>(y)];
    if (x < 0 || x >= size) continue;
    eDetailCell& mark = marks[static_cast<size_t>(y * size + x)];
    mark = mark == eDetailCell::Mines_B ? eDetailCell::Mines_S : eDetailCell::Normal_S;
  }
  return marks;
}

Task<> TowerHudBoardDetail::OpenDetail(Tower::PastInfo pastInfo, TowerDerivation onResult) {
  Object()->SetActive(true);
  const Ref<CanvasGroup> group = Object()->GetComponentInChildren<CanvasGroup>(Inactive::Include);
  // Kept transparent while the cells are built, so that an unmarked board is not seen; the last
  // line makes it visible.
  if (group) group->SetAlpha(0);
  SetBetMoney(pastInfo.betMoney);
  SetReward(pastInfo.reward);
  SetMultiplier(pastInfo.multiplier);
  SetClientHash(pastInfo.clientHash);
  SetServerHash(pastInfo.serverHash);
  if (const Ref<SceneObject> fact = Object()->FindDescendant("TextFact")) {
    if (const Ref<Text> text = fact->GetComponent<Text>()) text->SetText(EnumName(pastInfo.gameType));
  }
  const int size = _onGameTypeSize(pastInfo.gameType).size;
  // An empty callback: the cells of a past game have nothing to report.
  co_await m_window->Build(size, {});
  // The view may have been destroyed during the wait, and its members must not be touched then.
  if (!IsAlive()) co_return;
  const std::vector<eDetailCell> marks = Marks(pastInfo, size, onResult);
  for (size_t i = 0; i < marks.size(); ++i) {
    if (const Ref<TowerMachineCell> cell = m_window->CellAt(static_cast<int>(i))) cell->ShowDetail(marks[i]);
  }
  if (group) group->SetAlpha(1);
}

// ---- the HUD

void TowerHud::Connect(ResponseTowerGameInfo gameInfo, Callback<void(Tower::eGameType)> onWindow,
                       Callback<void(std::vector<Decimal>)> onBetting, Callback<> onCollect,
                       Callback<void(bool)> onAutoReady, Callback<void(AutoBettingInfo)> onAutoBetting,
                       Callback<> offAutoBetting, Callback<> onBoard, Callback<std::string()> onClientHash,
                       std::function<Tower::TypeInfo(Tower::eGameType)> onGameTypeSize) {
  CrashHud::Connect(std::move(gameInfo), std::move(onBetting), std::move(onAutoBetting), std::move(offAutoBetting),
                    std::move(onBoard), std::move(onClientHash));
  // Selecting the first type inside this call leads to TowerMain::ChangeWindow, so the base HUD is
  // connected before it.
  TowerBetting()->Connect(std::move(onWindow), std::move(onCollect), std::move(onAutoReady));
  if (const auto detail = Object()->GetComponentInChildren<TowerHudBoardDetail>(Inactive::Include)) {
    detail->Connect(std::move(onGameTypeSize));
  }
  Object()->SetActive(true);
}

void TowerHud::OpenPastInfo(std::vector<Tower::PastInfo> pastInfo, TowerDerivation onResult) {
  const Ref<TowerHudBoardDetail> detail = Object()->GetComponentInChildren<TowerHudBoardDetail>(Inactive::Include);
  // Runs once per record opened. The task is started on the detail view itself, which is looked up
  // once beforehand.
  Board()->OpenPastInfo(std::move(pastInfo), [detail, onResult](const Tower::PastInfo& record) {
    if (detail) detail->Start(detail->OpenDetail(record, onResult));
  });
}

// ---- the controller

void TowerMain::Init() {
  Machine = Object()->GetComponentInChildren<TowerMachine>(Inactive::Include);
  Server = Object()->GetComponentInChildren<TowerServerManager>(Inactive::Include);
  Hud = Object()->GetComponentInChildren<TowerHud>(Inactive::Include);
}

void TowerMain::OnStart() {
  Server->Connect({this, &TowerMain::OnGameInfo}, {this, [] { Debug::LogError("Connect Error"); }},
                  &TowerMain::GameTypeSize);
  // Quitting and destruction can both lead to Leave, which acts on the first call only.
  Engine::Get().QuitRequested.Add(this, [this] { Leave(); });
}

void TowerMain::OnDestroy() { Leave(); }

// Leaving with a game open, for another screen or by quitting, collects it, as for Mines: the rows cleared are paid,
// or the stake given back before any.
void TowerMain::Leave() {
  // The exchange comes first, so m_left is set even when there is no game to collect; a start
  // reply arriving later checks it.
  if (std::exchange(m_left, true) || !Server || !m_game) return;
  CollectOnLeaving<TowerServer, ResponseTowerCollect>(*Server, m_open, m_game);
}

void TowerMain::OnGameInfo(const ResponseTowerGameInfo& res) {
  // Without bets nothing can be played, so neither the machine nor the HUD is connected.
  if (res.betList.empty()) return Debug::LogError("Connect Error");
  // Must precede Hud->Connect, which already asks the machine for its first board.
  Machine->Connect(res.multiplier);
  Hud->Connect(res, {this, [this](Tower::eGameType type) { OnWindow(type); }}, {this, &TowerMain::OnStartGame},
               {this, &TowerMain::OnCollect}, {this, [this](bool isOn) { OnAutoReady(isOn); }},
               {this, &TowerMain::OnAutoBetting}, {this, &TowerMain::OffAutoBetting}, {this, &TowerMain::OnBoard},
               {this, [server = Server] { return server->MakeClientHash(); }}, &TowerMain::GameTypeSize);
}

void TowerMain::OnWindow(Tower::eGameType type) { Start(ChangeWindow(type)); }

Task<> TowerMain::ChangeWindow(Tower::eGameType type) {
  _gameType = type;
  _gameTypeInfo = GameTypeSize(type);
  // Awaited, so that the calls below work on the new board.
  co_await Machine->SetWindow(type, _gameTypeInfo.size, {this, [this](Vec2i position) { OnClickCell(position); }});
  // Applies the current mode to the new board: rows open for picking in automatic mode, cleared
  // otherwise.
  OnAutoReady(_isAuto);
  // A new board has no picks yet, so an automatic run cannot start.
  Hud->ActiveButtonAutoBetting(false);
}

void TowerMain::OnStartGame(std::vector<Decimal> parameters) {
  // m_busy covers a pending request or a closing sequence, m_inGame lasts from the start reply to
  // the clean-up, and m_open is true while there is a game left to collect on leaving.
  if (m_busy || m_inGame || parameters.empty()) return;
  m_busy = true;
  // Created before the request is sent, so that Leave finds it even while the start reply is
  // pending.
  m_game = std::make_shared<HeldGame>(HeldGame{.loginToken = WebExecuter::token().GetToken()});
  const auto started = [this](const ResponseTowerGameStart&) {
    m_busy = false;
    if (m_left) return;  // leaving has taken the game along
    m_inGame = m_open = true;
    Hud->ActiveButtonCollect(false);
    Machine->OnStartGame(_gameTypeInfo.size);
  };
  const auto failed = [this] {
    Debug::LogError("GameStart Error");
    m_busy = false;
    Hud->GameClear();
  };
  const auto [taken, refused] = HeldGame::Hear<ResponseTowerGameStart>(
      m_game, Callback<void(const ResponseTowerGameStart&)>(this, started), Callback<>(this, failed));
  Server->GameStart(Hud->ClientHash(), _gameType, parameters[0], taken, refused);
}

void TowerMain::OnClickCell(Vec2i position) {
  Debug::Log("OnClickCell : ({}, {})", position.x, position.y);
  if (_isAuto) {
    // Clicks toggle picks between runs; during a run they are ignored, so the set stays as it was.
    // The button is on only while OnAutoBetting returns true.
    if (!_isAutoBetting) Hud->ActiveButtonAutoBetting(Machine->OnAutoBetting(position));
    return;
  }
  // A second click before the reply, or a click on another row than the open one, sends nothing.
  if (!m_inGame || m_busy || position.y != Machine->OpenRow()) return;
  m_busy = true;
  const auto failed = [this] {
    Debug::LogError("Betting Error");
    Abandon();
  };
  Server->Betting(position,
                  {this, [this, position](const ResponseTowerBetting& res) { OnBettingReply(position, res); }},
                  {this, failed});
}

void TowerMain::OnBettingReply(Vec2i position, const ResponseTowerBetting& res) {
  // Released first, because OnCollect at the end of this method does nothing while m_busy is set.
  m_busy = false;
  Hud->ActiveButtonCollect(true);
  const bool safe = res.serverHash.empty();
  Machine->OnBetting(position, safe, false);
  if (!safe) {
    // Busy again until GameClear finishes, so a collect click meanwhile is ignored. There is
    // nothing left to collect on leaving either, hence m_open.
    m_busy = true;
    m_open = false;
    Start(GameClear(0, res.result));
  } else if (!Machine->OnActiveRow(false)) {
    // No further row could be opened, so the game is collected without waiting for a click.
    OnCollect();
  }
}

void TowerMain::OnCollect() {
  if (!m_inGame || m_busy) return;
  m_busy = true;
  // Cleared as the request goes out, so that leaving before the reply does not count the game as
  // still open.
  m_open = false;
  Hud->ActiveButtonCollect(false);
  const auto collected = [this](const ResponseTowerCollect& res) { Start(GameClear(res.reward, res.result)); };
  const auto failed = [this] {
    Debug::LogError("Collect Error");
    // As for Mines: the server may still hold the game, and leaving asks again.
    m_open = true;
    Abandon();
  };
  Server->Collect({this, collected}, {this, failed});
}

// The arguments are taken by value because the task goes on after the reply callback, and the
// reply it refers to, are gone.
Task<> TowerMain::GameClear(Decimal reward, std::vector<bool> result) {
  Machine->OffPrevActiveRow(false);
  Hud->ActiveButtonCollect(false);
  co_await ShowResult(reward, result);
  co_await Delay(1s, DestroyToken());
  Hud->GameClear();
  Machine->GameClear();
  // The flags are released last: a new game cannot start while the result is still on show.
  m_inGame = false;
  m_busy = false;
}

// Resets the screen and the flags at once, showing no result. m_open is left alone, so after a
// failed pick leaving still collects.
void TowerMain::Abandon() {
  Machine->GameClear();
  Hud->GameClear();
  m_inGame = false;
  m_busy = false;
}

Task<> TowerMain::ShowResult(Decimal reward, std::vector<bool> result) {
  const int size = _gameTypeInfo.size;
  // A board of another shape than the game's is not shown.
  if (std::ssize(result) == size * TowerRowCount) {
    for (int i = 0; i < std::ssize(result); ++i) {
      // A true flag is a trap, so it is inverted into safe. With size 3, index 7 is the cell {1,
      // 2}.
      Machine->OnBetting({i % size, i / size}, !result[static_cast<size_t>(i)], true);
    }
  }
  // A lost game has no reward and skips both the pause and the win display.
  if (reward > 0) {
    co_await Delay(1s, DestroyToken());
    Hud->WinCollect(reward);
  }
}

// Automatic mode opens the board for picking without any game on the server; manual mode clears it
// until a start is accepted.
void TowerMain::OnAutoReady(bool isOn) {
  _isAuto = isOn;
  if (isOn) {
    Machine->OnStartGame(_gameTypeInfo.size);
  } else {
    Machine->GameClear();
  }
}

void TowerMain::OnAutoBetting(AutoBettingInfo info) {
  // Needs at least one game to play and one picked cell, and never runs beside a manual game.
  if (m_busy || m_inGame || info.count <= 0 || Machine->GetAutoBettingPositions().empty()) return;
  Start(AutoRun(info));
}

Task<> TowerMain::AutoRun(AutoBettingInfo info) {
  // Held for the whole run, which shuts out manual starts, picks and collects.
  m_busy = true;
  _isAutoBetting = true;
  Hud->PlayAutoBetting();
  Machine->PlayAutoBetting();
  // Read once, so each game of the run uses the same client hash.
  const std::string clientHash = Hud->ClientHash();
  Decimal bet = info.betMoney;
  for (int game = 0; game < info.count; ++game) {
    Hud->UpdateAutoBettingCount();
    // The reply callbacks fill these two, and the wait below ends as soon as either is set.
    std::optional<ResponseTowerAutoBetting> res;
    bool failed = false;
    Server->AutoBetting(clientHash, _gameType, bet, Machine->GetAutoBettingPositions(),
                        {this, [&res](const ResponseTowerAutoBetting& reply) { res = reply; }},
                        {this, [&failed] {
                           Debug::LogError("AutoBetting Error");
                           failed = true;
                         }});
    co_await Until([&] { return res || failed; }, DestroyToken());
    // A refused or lost game ends the run.
    if (failed) break;
    co_await ShowResult(res->reward, res->result);
    co_await Delay(1s, DestroyToken());
    // Sets the stake of the next game; the first one uses info.betMoney unchanged. Any reward
    // above zero counts as a win.
    bet = Hud->IncreaseBet(res->reward > 0 ? info.winIncrease : info.loseIncrease);
    // Checked after the result is shown, so a run that is stopped still finishes its current game.
    if (!_isAutoBetting) break;
  }
  // Reached from both breaks as well as the normal end, so input is released whichever way the run
  // ends.
  _isAutoBetting = false;
  Machine->StopAutoBetting();
  Hud->StopAutoBetting();
  m_busy = false;
}

void TowerMain::OnBoard() {
  const auto open = [this](const ResponseTowerPastInfo& res) {
    // The server is captured by reference count, as the function is called later, once per row,
    // when a record is opened. Each record supplies its own hashes and game type, so the current
    // game has no influence.
    Hud->OpenPastInfo(res.pastInfo, [server = Server](const Tower::PastInfo& record, int row) {
      return server->ShowResult(record.serverHash, record.clientHash, row, record.gameType);
    });
  };
  Server->PastInfo({this, open}, {this, [] { Debug::LogError("PastInfo Error"); }});
}

REGISTER_COMPONENT(TowerHudBetting);
REGISTER_COMPONENT(TowerHudBoardScrollItem);
REGISTER_COMPONENT(TowerHudBoardScrollView);
REGISTER_COMPONENT(TowerHudBoardDetail);
REGISTER_COMPONENT(TowerHudBoard);
REGISTER_COMPONENT(TowerHud);
REGISTER_COMPONENT(TowerMain);

}  // namespace quellin
