#pragma once

#include "engine/scene/component.h"
#include "scenes/scene_type.h"

namespace quellin {

class BottomBanners;
class CoolDownUI;
class MainMenu;
class MainMenuProfile;
class SceneBridgePanel;

// The lobby's lasting root: it holds the main menu, and is the only place that asks for a change of scene.
class MasterCanvas final : public Component {
 public:
  // The game master's. Empty before that has made it, and while quitting.
  static Ref<MasterCanvas> Instance();

  void Describe(Fields& fields) override;

  // Builds the menu, hidden. Throws when its template cannot be had.
  void SetMainMenuType();
  void SetMainMenuTypeAsyncWebGL() { SetMainMenuType(); }
  void InitWebGl();

  // At a table or a slot machine, or bound for a friend's room.
  static bool IsInGame();

  // A move to the current scene is refused, and does not call back, unless it is one that reloads: those to the
  // tournament entrance, to the third floor, and to a table while `IsInGame`.
  void SceneToIntro(Callback<> loadCompleted, bool uncondition);
  void SceneToHome(Callback<> loadCompleted, bool uncondition);
  void SceneToStreet(Callback<> loadCompleted);
  void SceneToIndoor(Callback<> loadCompleted);
  void SceneToStadium(Callback<> loadCompleted);
  void SceneToTournamentEnter(Callback<> loadCompleted);
  void SceneToTournamentWinner(Callback<> loadCompleted);
  void SceneToParadise(Callback<> loadCompleted);
  void SceneToKX_1F(Callback<> loadCompleted);
  void SceneToKX_2F(Callback<> loadCompleted);
  void SceneToKX_3F(Callback<> loadCompleted);
  void SceneToPubStreet(Callback<> loadCompleted);
  void SceneToHoldemPub(Callback<> loadCompleted, int index);
  void SceneToClubSettingRoom(Callback<> loadCompleted);
  void SceneToGameBaccara(Callback<> loadCompleted);
  void SceneToGameBaccaraMulti(Callback<> loadCompleted);
  void SceneToGameHoldemMulti(Callback<> loadCompleted);
  void SceneToGameBlackjackMulti(Callback<> loadCompleted);
  void SceneToGameHoldemTournament(Callback<> loadCompleted, SceneType changeScene);

  void SceneAddFittingRoom(Callback<> loadCompleted);
  void SceneAddClubSettingRoom(Callback<> loadCompleted);
  void UnloadAddFittingRoom(Callback<> loadCompleted);
  void UnloadAddClubSettingRoom(Callback<> loadCompleted);

  // The game's table scene that suits the place from which it is entered.
  static SceneType GetTableGameScene(SceneType game);
  static SceneType GetHoldemPub(int) { return SceneType::Indoor_Holdem_Pub_1; }

  // At the end of the frame, unless the rectangle is gone by then: runs the action and lays the rectangle out.
  void Rebuilding(Ref<RectTransform> rt, Callback<> moreAction = {});
  void HideSceneBridge();
  void HideProfile();
  void ShowProfile();

  Ref<MainMenu> mainMenu;
  Ref<MainMenuProfile> profile;
  Ref<BottomBanners> bottomBanners;
  Ref<CoolDownUI> coolDownUI;
  // The new-game banner, which starts once a player has signed in and stops when they sign out.
  Ref<SceneObject> createRoomAlarm;

 private:
  Routine Rebuild(Ref<RectTransform> rt, Callback<> moreAction);

  Ref<SceneBridgePanel> _activeSceneBridge;
};

}  // namespace quellin
