#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/hold.h"
#include "scenes/prepare_scene_load.h"
#include "scenes/scene_names.h"

namespace quellin {

using LoadingScreenHold = Hold;

// Makes every change of scene: the loading screen comes up, the empty scene releases the old one's assets, the target's
// pack is downloaded, the target is prepared and loaded, and the loading screen goes. Nothing queues the loads, so
// start one at a time. Features take part through `SceneEvents`.
class SceneManager final : public SingletonMono<SceneManager>, public SceneNames {
 public:
  // On an object of its own, which `ClearAllSingleton` leaves alone: that is called in the middle of a load.
  static Ref<SceneManager> Instance();

  // False, and nothing happens, when that scene is the current one, unless `uncondition`. Without `showLoading` the
  // target is loaded directly. `func` is called at the end, but not when the scene could not be had.
  bool LoadScene(ScenePathType pathType, SceneType scenetype, SceneType addscenetype = SceneType::None,
                 Callback<> func = {}, bool uncondition = false, bool showLoading = true);
  bool LoadScene(std::string sceneName, std::string addsceneName = {}, Callback<> func = {}, bool uncondition = false,
                 bool showLoading = true);

  // Beside the current scene, without the loading screen.
  bool LoadAddScene(ScenePathType pathType, SceneType scenetype, Callback<> func = {}, bool uncondition = false);
  bool LoadAddScene(std::string sceneName, Callback<> func = {}, bool uncondition = false);
  void UnloadAddScene(SceneType scenetype, Callback<> loadCompleted = {});
  // Loads an additive scene, for `LoadAddScene` to activate. Throws when it is loaded already.
  SceneLoad PreLoadScene(ScenePathType pathtype, SceneType type);

  // From the start of a load, these name its target.
  const std::string& SceneName() const { return m_sceneName; }
  void SetSceneName(std::string name) { m_presceneName = std::exchange(m_sceneName, std::move(name)); }
  const std::string& PreSceneName() const { return m_presceneName; }
  SceneType CurrentSceneType() const { return GetSceneTypeByName(m_sceneName); }
  SceneType OldSceneType() const { return GetSceneTypeByName(m_presceneName); }
  // How many loads of a whole scene have begun: work that waits compares it to learn whether the player has been
  // taken elsewhere meanwhile.
  uint64_t LoadsBegun() const { return m_loadsBegun; }

  const std::string& AddSceneName() const { return m_addsceneName; }
  void SetAddSceneName(std::string name) { m_addsceneName = std::move(name); }
  bool IsAddSceneActive() const { return !m_addsceneName.empty(); }

  bool IsIntroScrene() const;
  // False only on the first move to the intro, which makes the loading screen.
  bool ViewLoadingUI() const;
  // A scene of the walkable world.
  bool IsNeededVeltrane() const;
  bool IsNot_InGame() const { return IsNeededVeltrane() || CurrentSceneType() == SceneType::Home; }
  bool IsTourmentScene() const;
  static bool IsIndoorScene(SceneType scene);

  // For a scene that is built only after it has started, as a slot machine once its server answers: the loading screen
  // stays up after the scene's ready step while the hold lives, for the scene to ready what it then builds
  // (`ReadyToDraw`) before it lets go, so that no frame that shows the scene through the fade waits for the compiler.
  // Taken as the scene's objects are made. It holds for `kLongestHold` of real time at most and until the back key at
  // most, and holds nothing when no loading screen is up or once a later load has begun.
  static LoadingScreenHold HoldLoadingScreen();
  static constexpr Seconds kLongestHold = 10s;

  // Called once, when the next scene other than the empty one has loaded.
  Callback<> OnLoadDoneFunc;
  // The last one asked for by type.
  SceneType LastSceneType = SceneType::None;

 private:
  void OnCreate() override;
  void OnSceneLoaded(Ref<Scene> scene, LoadMode mode);
  void ReleaseOldScene();

  Routine ProcessLoad(std::string sceneName, std::string addsceneName, Callback<> func, bool showLoading);
  Routine ProcessAddLoad(std::string sceneName, Callback<> func);
  Routine ProcessUnload(SceneType scenetype, Callback<> loadCompleted);
  // These three give false when the scene cannot be had.
  Task<bool> DownloadScene();
  Task<bool> ProcessLoadScene(std::string scenename, std::function<bool()> givenWay);
  Task<bool> ProcessLoadAddScene(std::string scenename);
  Routine AbandonLoad(std::string previous, bool previousIsLoaded);

  Routine StartTransition();
  // A new scene, not a room loaded over the one shown, also starts the canvases' atlas again at its first side.
  Routine EndTransition(bool newScene);
  bool UsesLoadingScreen() const;

  Ref<InGamePrepareSceneLoad> PreparationOf(const std::string& scenename);
  Routine PrepeardSceneLoad(std::string scenename);
  Routine AfterSceneLoad(std::string scenename);
  Routine AwaitPreparation(Ref<InGamePrepareSceneLoad> preparation, std::string_view sceneOnFailure);

  std::map<std::string, std::unique_ptr<InGamePrepareSceneLoad>> m_preparesceneloadList;
  std::string m_sceneName;
  std::string m_presceneName;
  std::map<SceneType, SceneLoad> m_sceneInstance;
  std::string m_addsceneName;
  std::string m_loadedname;
  // Counts the loads of a whole scene, so that each knows whether a later one has begun.
  uint64_t m_loadsBegun = 0;
  Routine m_endTransition;
  Holds m_loadingScreenHolds;
};

}  // namespace quellin
