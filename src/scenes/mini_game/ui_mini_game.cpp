/*
 * Runs the mini game's screen around a `MiniGame`: choosing a mode, playing, then entering a name
 * for the ranking. `ShowUI` switches between the panels, of which `_currentUI` is the one shown.
 * The game reports back through `miniGameStart` and `GameEnd`; a win fetches the ranking while the
 * success animation plays, and its end opens the name panel. `doGame` keeps the screen open when
 * patching ends, `pathEnd` remembers that it has ended, and `_doClose` blocks panel changes during
 * the closing fade.
 */
#include "scenes/mini_game/ui_mini_game.h"

#include "core/config.h"
#include "core/debug.h"
#include "core/text/string_utility.h"
#include "data/csv/text_scripts.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/animation/tween.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "net/http/web_executer.h"
#include "scenes/mini_game/ranking_rules.h"
#include "scenes/resource_manager.h"
#include "scenes/scene_events.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using PatchGame::Ranking;
using PatchGame::Record;

constexpr std::string_view NAME_ERROR_1 = "POPUP_NICKNAME_ERROR2";
constexpr std::string_view NAME_ERROR_2 = "ERROR_ACCOUNT_REGISTER_2";
constexpr float kFadeTime = 0.3f;
// Seconds per tick: 123,400,000 ticks are 12.34 s.
constexpr double CONTICKTOSEC = 1e-7;
// With the name field above it, and without.
constexpr float _closeRakingContentHeight = 210;
constexpr float _openRakingContentHeight = 370;

std::string TimeText(float seconds) { return Format("00.00", seconds); }

template <class Request>
Task<std::optional<Ranking>> Send(Request request) {
  const Ref<WebExecuter> web = SceneEvents::Get().Executer();
  // Without an executer the caller gets the same empty result as for a request without a reply.
  if (!web) co_return std::nullopt;
  // The executer learns its address only after the start-up check.
  co_return co_await web->Call(request, {.baseUrl = Config::WEB_SERVER_URL()});
}

}  // namespace

REGISTER_COMPONENT(MiniGameRankingItem);
REGISTER_COMPONENT(UI_MiniGame);

void MiniGameRankingItem::Describe(Fields& fields) { REQUIRED_FIELDS(_number, _userName, _score); }

void MiniGameRankingItem::SetItem(int number, std::string_view nickName, float score, bool isMyRecord) {
  constexpr Color kOwnFigures{1, 235 / 255.f, 4 / 255.f, 1};
  constexpr Color kOwnName{0, 1, 0, 1};
  SetActive(true);
  _number->SetText(std::to_string(number));
  _userName->SetText(nickName);
  _score->SetText(TimeText(score));
  // Rows are reused, so the plain colour is set as well; a row could otherwise stay marked as the
  // player's own.
  _number->SetColor(isMyRecord ? kOwnFigures : kWhite);
  _score->SetColor(isMyRecord ? kOwnFigures : kWhite);
  _userName->SetColor(isMyRecord ? kOwnName : kWhite);
}

Task<std::optional<Ranking>> MiniGameRankingHandle::GetRanking(int modlevel) {
  return Send(PatchGame::RankingList{.level = modlevel});
}

Task<std::optional<Ranking>> MiniGameRankingHandle::AddRaiking(PatchGame::MiniGameRecordHandle handle) {
  return Send(std::move(handle));
}

void UI_MiniGame::MiniGameUIStateShow::IsActive(bool active) const {
  // Sets the alpha too, because the closing fade leaves a group at 0.
  if (group) group->SetAlpha(active ? 1 : 0);
  for (const Ref<SceneObject> object : canvass) object->SetActive(active);
}

Task<Ref<UI_MiniGame>> UI_MiniGame::MiniGameInit(Ref<SceneObject> pr) {
  return ResourceManager::Instance()->LoadResourceObjectAsync<UI_MiniGame>(std::string(MiniGamePath), false, pr);
}

void UI_MiniGame::Describe(Fields& fields) {
  REQUIRED_FIELDS(miniGame, _gameStartUI, _selectModeUI, _mainGameUI, _addRankUI, _faileGameUI, _easyMode, _nomalMode,
                  _hardMode, _gameStartBtn, _timeText, _scoreSecText, _rankInput, _rankingView, _itemPrent,
                  _successAnimFuc, _rankingItem);
  fields.Action("OnClickGameStart", &UI_MiniGame::OnClickGameStart);
  fields.Action("RestartGame", &UI_MiniGame::RestartGame);
  fields.Action("ShowChooseLevelPanel", &UI_MiniGame::ShowChooseLevelPanel);
  fields.Action("AddRank", &UI_MiniGame::AddRank);
  fields.Action("Close", &UI_MiniGame::Close);
}

void UI_MiniGame::OnCreate() {
  SetMode(MiniGameMode::none);
  _easyMode->Clicked.Add(this, [this] { GameStart(MiniGameMode::Easy); });
  _nomalMode->Clicked.Add(this, [this] { GameStart(MiniGameMode::Nomal); });
  _hardMode->Clicked.Add(this, [this] { GameStart(MiniGameMode::Hard); });
  _gameStartBtn->Clicked.Add(this, [this] {
    SetMode(MiniGameMode::none);
    ShowChooseLevelPanel();
  });
  _successAnimFuc->SetAnimtionAction({}, {this, &UI_MiniGame::OnSuccessShown});
  ResetScreen();
  SetDefaultPanels();
}

void UI_MiniGame::OnUpdate() {
  // Measured from the start time instead of summed over frames, so slow frames add no error.
  if (_gameStart) SetCurrentTime((DateTime::UtcNow() - _gameStartTime).Ticks());
}

void UI_MiniGame::OnDestroy() {
  // A fetch still under way would go on to fill rows of a destroyed screen.
  m_fetch.Cancel();
  if (miniGame) miniGame->OnClose();
}

void UI_MiniGame::SetDefaultPanels() {
  _currentUI = &_gameStartUI;
  for (const MiniGameUIStateShow* panel : Panels()) panel->IsActive(panel == _currentUI);
}

void UI_MiniGame::ResetScreen() {
  _faileGameUI->SetActive(false);
  _successAnimFuc->SetActive(false);
  miniGame->ResetGame();
  _gameStart = false;
}

void UI_MiniGame::SetMode(MiniGameMode mode) {
  _mode = mode;
  for (const auto& [each, button] :
       {std::pair{MiniGameMode::Easy, _easyMode}, {MiniGameMode::Nomal, _nomalMode}, {MiniGameMode::Hard, _hardMode}}) {
    // Each button needs a child named after its mode, such as `EasyON`. `none` lights all three,
    // and a chosen mode just its own.
    button->Object()->Find(EnumName(each) + "ON")->SetActive(mode == MiniGameMode::none || mode == each);
  }
}

void UI_MiniGame::ShowUI(MiniGameUIState state) {
  const auto panels = Panels();
  const auto target = std::ranges::find(panels, state, &MiniGameUIStateShow::state);
  if (target == panels.end() || _doClose) return;
  // Undoes what a successful save did to this panel, which hid the name field and enlarged the
  // list. The resize is killed first, or it would go on changing the height set here.
  if (state == MiniGameUIState::AddRank) {
    _rankInput->SetActive(true);
    _rankInput->SetText("");
    Tweens::Kill(_rankingView);
    _rankingView->SetHeight(_closeRakingContentHeight);
  }
  if (*target == _currentUI) return;
  _currentUI->IsActive(false);
  _currentUI = *target;
  _currentUI->IsActive(true);
  // `Close` uses the same handle, so a closing fade replaces one that is still bringing a panel
  // in.
  Restart(m_fade, Fade(_currentUI->group, 0, 1));
}

Routine UI_MiniGame::Fade(Ref<CanvasGroup> group, float from, float to) {
  if (group) co_await FadeAlpha(group, from, to, kFadeTime);
}

void UI_MiniGame::ShowChooseLevelPanel() {
  if (_doClose) return;
  // From now on the end of patching no longer closes the screen by itself.
  doGame = true;
  ResetScreen();
  ShowUI(MiniGameUIState::SelectMode);
}

void UI_MiniGame::GameStart(MiniGameMode mode) {
  SetMode(mode);
  SetCurrentTime(0);
  ShowUI(MiniGameUIState::MainGame);
  miniGame->ResetGame();
  miniGame->GameStart(mode, {this, &UI_MiniGame::miniGameStart}, {this, &UI_MiniGame::GameEnd}, false);
}

void UI_MiniGame::RestartGame() {
  // Read before `ShowUI` changes the panel. From the game panel the cards already lie on the board
  // and the dealing is skipped; from the ranking panel they are dealt again.
  const bool cardsAreDealt = _currentUI == &_mainGameUI;
  ResetScreen();
  SetCurrentTime(0);
  ShowUI(MiniGameUIState::MainGame);
  miniGame->Restart(cardsAreDealt);
}

void UI_MiniGame::PatchEndAction() {
  pathEnd = true;
  // During a game only the flag is kept, and `FadeAndClose` destroys the screen when the player
  // leaves.
  if (doGame) return;
  // Where it cannot be seen, as in the top area that the title hides after a sign-out, it cannot fade either.
  if (!IsActiveInHierarchy()) return Object()->Destroy();
  Close();
}

void UI_MiniGame::Close() {
  if (!_doClose) Restart(m_fade, FadeAndClose());
}

Routine UI_MiniGame::FadeAndClose() {
  // Set before the fade, so that neither a second `Close` nor a late `ShowUI` interferes. With
  // `doGame` off, the end of a success animation is ignored too.
  _doClose = true;
  doGame = false;
  _successAnimFuc->SetActive(false);
  _faileGameUI->SetActive(false);
  co_await Fade(_currentUI->group, 1, 0);
  SetMode(MiniGameMode::none);
  ResetScreen();
  // Back to the first panel, so that the screen can be used again if patching still goes on.
  SetDefaultPanels();
  _doClose = false;
  if (!pathEnd) co_return;
  // The defaults have just made this panel visible again.
  _gameStartUI.IsActive(false);
  Object()->Destroy();
}

void UI_MiniGame::miniGameStart() {
  _gameStartTime = DateTime::UtcNow();
  SetCurrentTime(0);
  _gameStart = true;
}

void UI_MiniGame::SetCurrentTime(int64_t ticks) {
  // Called on each update while the clock runs; the text is rebuilt only when the tick count has
  // changed.
  if (std::exchange(_currentTime, ticks) != ticks) _timeText->SetText(TimeText(ElapsedSeconds()));
}

float UI_MiniGame::ElapsedSeconds() const {
  // Multiplied as a double, because a float holds whole ticks exactly only up to 16,777,216, about
  // 1.7 s.
  return static_cast<float>(static_cast<double>(_currentTime) * CONTICKTOSEC);
}

void UI_MiniGame::GameEnd(bool isClear) {
  // Freezes `_currentTime`, which is later shown and saved as the score.
  _gameStart = false;
  if (!isClear) return _faileGameUI->SetActive(true);
  m_fetch.Cancel();
  // Asked for before the animation, so the list has time to arrive before the panel opens.
  Start(m_fetch = FetchRanking());
  _successAnimFuc->SetActive(true);
}

void UI_MiniGame::OnSuccessShown() {
  if (!doGame) return;
  _scoreSecText->SetText(TimeText(ElapsedSeconds()));
  ShowUI(MiniGameUIState::AddRank);
  _successAnimFuc->SetActive(false);
}

Task<> UI_MiniGame::FetchRanking() {
  for (const Ref<MiniGameRankingItem> item : _rankingItems) item->SetActive(false);
  // If the request fails the ranking stays empty, and `SaveRecord` then has no earlier list to
  // compare with.
  _ranking.reset();
  const std::optional<Ranking> reply = co_await MiniGameRankingHandle::GetRanking(ToInt(_mode));
  if (!reply || !reply->IsDone()) co_return;
  _ranking = reply;
  FillBoard(std::nullopt);
}

// Needs `_ranking` to be set. Rows are kept between calls and added as required: with 3 rows and 5
// records, two more are made.
void UI_MiniGame::FillBoard(const std::optional<Record>& myRank) {
  for (int k = 0; const Record& record : _ranking->records) {
    if (k == std::ssize(_rankingItems)) _rankingItems.push_back(Instantiate(_rankingItem, _itemPrent));
    _rankingItems[k]->SetItem(k + 1, record.nickname, record.time, myRank && IsSameRecord(record, *myRank));
    ++k;
  }
}

void UI_MiniGame::AddRank() {
  // One save at a time, so repeated clicks do not enter the record twice.
  if (_doAddRanking) return;
  const std::string name = _rankInput->GetText();
  // The word list is not loaded until the start-up check is over.
  if (const auto verdict = CheckNickname(name, GetScript<ForbiddenWordScript>()); verdict != CheckNickNameError::OK)
    return ShowNameError(verdict == CheckNickNameError::Forbidden);
  if (_currentTime <= 0) return Debug::LogError("Time is {}", ElapsedSeconds());
  Start(SaveRecord({name, ElapsedSeconds()}));
}

Task<> UI_MiniGame::SaveRecord(Record record) {
  _doAddRanking = true;
  // Frees the lock on every way out, including the early returns below.
  const Finally unlock([this] { _doAddRanking = false; });
  const std::optional<Ranking> reply = co_await MiniGameRankingHandle::AddRaiking(
      {.level = ToInt(_mode), .nickname = record.nickname, .time = record.time});
  // Without a reply the typed name stays in the field for another try.
  if (!reply || !IsAlive()) co_return;

  _rankInput->SetText("");
  if (reply->error == Ranking::ERROR_NAME_LENGTH || reply->error == Ranking::ERROR_NAME_REFUSED)
    ShowNameError(reply->error == Ranking::ERROR_NAME_REFUSED);
  if (!reply->IsDone()) co_return;

  // A list that was asked for before the save would hide the new record.
  m_fetch.Cancel();
  _rankInput->SetActive(false);
  ResizeTo(_rankingView, {_rankingView->SizeDelta().x, _openRakingContentHeight}, 0.2s);
  // Compares with the list from before the save, so it has to run before `_ranking` is replaced.
  const std::optional<Record> myRank = FindOwnRecord(record, _ranking, *reply);
  _ranking = reply;
  FillBoard(myRank);
}

void UI_MiniGame::ShowNameError(bool isForbidden) {
  _rankInput->SetText("");
  const auto popup = PopupManager::Instance()->ShowPopup<Popup_Message>(POPUP_TYPE::NickNameError2);
  // Names too short and too long share one message, which states both limits.
  popup->SetTextMsg(isForbidden ? Lang::GET_UI(NAME_ERROR_2)
                                : FormatText(Lang::GET_UI(NAME_ERROR_1), StringUtility::NICK_NAME_MIN_LENGTH,
                                             StringUtility::NICK_NAME_MAX_LENGTH));
}

}  // namespace quellin
