#pragma once

#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/render/canvas.h"
#include "net/http/routes/patch_game.h"
#include "scenes/mini_game/mini_game.h"

namespace quellin {

class Button;
class InputField;
class Text;

// A row of the ranking.
class MiniGameRankingItem final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetItem(int number, std::string_view nickName, float score, bool isMyRecord);

 private:
  Ref<Text> _number, _userName, _score;
};

// Both give nothing when no answer came.
namespace MiniGameRankingHandle {

Task<std::optional<PatchGame::Ranking>> GetRanking(int modlevel);
Task<std::optional<PatchGame::Ranking>> AddRaiking(PatchGame::MiniGameRecordHandle handle);

}  // namespace MiniGameRankingHandle

// Something to play during the start-up check: the panels, the clock and the ranking around a `MiniGame`. It goes when
// the check is over, or if the player is at it, when they close it.
class UI_MiniGame final : public Component {
 public:
  static constexpr std::string_view MiniGamePath = "Assets/A-Orl-Client/Prefabs/UI/Local/UI_MiniGame.template";
  NAMED_ENUM(MiniGameUIState, None = -1, GameStart, SelectMode, MainGame, AddRank, count);

  static Task<Ref<UI_MiniGame>> MiniGameInit(Ref<SceneObject> pr);
  void Describe(Fields& fields) override;

  // The start-up check has finished.
  void PatchEndAction();

  void GameStart(MiniGameMode mode);
  void OnClickGameStart() { miniGame->OnClickGameStart(); }
  void RestartGame();
  void ShowChooseLevelPanel();
  void AddRank();
  void Close();
  void ShowUI(MiniGameUIState state);

 private:
  struct MiniGameUIStateShow {
    MiniGameUIState state = MiniGameUIState::None;
    Ref<CanvasGroup> group;
    std::vector<Ref<SceneObject>> canvass;
    RECORD_FIELDS(state, group, canvass)

    void IsActive(bool active) const;
  };

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  std::array<MiniGameUIStateShow*, 4> Panels() { return {&_gameStartUI, &_selectModeUI, &_mainGameUI, &_addRankUI}; }
  void SetDefaultPanels();
  void ResetScreen();
  void SetMode(MiniGameMode mode);
  Routine Fade(Ref<CanvasGroup> group, float from, float to);
  Routine FadeAndClose();

  void miniGameStart();
  void SetCurrentTime(int64_t ticks);
  float ElapsedSeconds() const;
  void GameEnd(bool isClear);
  void OnSuccessShown();

  Task<> FetchRanking();
  void FillBoard(const std::optional<PatchGame::Record>& myRank);
  Task<> SaveRecord(PatchGame::Record record);
  void ShowNameError(bool isForbidden);

  Ref<MiniGame> miniGame;
  MiniGameUIStateShow _gameStartUI, _selectModeUI, _mainGameUI, _addRankUI;
  Ref<SceneObject> _faileGameUI;
  // Each mode's button has a child "EasyON" and so on, which marks it.
  Ref<Button> _easyMode, _nomalMode, _hardMode, _gameStartBtn;
  Ref<Text> _timeText, _scoreSecText;
  Ref<InputField> _rankInput;
  Ref<RectTransform> _rankingView;
  Ref<SceneObject> _itemPrent;
  Ref<MiniGameAnimationFunc> _successAnimFuc;
  Ref<MiniGameRankingItem> _rankingItem;

  std::vector<Ref<MiniGameRankingItem>> _rankingItems;
  MiniGameUIStateShow* _currentUI = &_gameStartUI;
  Routine m_fade;
  MiniGameMode _mode = MiniGameMode::none;
  bool _gameStart = false;  // the clock runs
  DateTime _gameStartTime;
  int64_t _currentTime = -1;  // in ticks
  std::optional<PatchGame::Ranking> _ranking;
  Task<> m_fetch;
  bool _doAddRanking = false;
  bool pathEnd = false;  // the start-up check is over
  bool doGame = false;   // the player has entered the game
  bool _doClose = false;
};

}  // namespace quellin
