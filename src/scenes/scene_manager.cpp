#include "scenes/scene_manager.h"

#include "core/debug.h"
#include "data/lang.h"
#include "engine/assets/asset_store.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/tasks/bounded_wait.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/resource_manager.h"
#include "scenes/scene_events.h"
#include "ui/overlays/ui_loading.h"

namespace quellin {
namespace {

using enum SceneType;

std::optional<PrepareKind> PrepareKindOf(SceneType type) {
  if (type == Home) return PrepareKind::Home;
  // A club's table is a hold'em table too.
  if (type == Game_Holdem_Pub_1 || (type >= Game_Holdem_1F && type <= Game_Holdem_KR_T1)) return PrepareKind::InGame;
  if (type >= Indoor_KX_1F && type <= Indoor_KX_3F) return PrepareKind::Instancing;
  return std::nullopt;
}

// Waits for the load, and logs why it failed.
Task<bool> Succeeds(SceneLoad load) {
  try {
    co_await load.Finished();
    co_return true;
  } catch (const DataError& error) {
    Debug::LogException(error);
    co_return false;
  }
}

}  // namespace

Ref<SceneManager> SceneManager::Instance() {
  if (!IsCreateInstance()) {
    if (Engine::Get().IsQuitting()) return nullptr;
    Scenes::Persistent()->CreateRoot("SceneManager")->AddComponent<SceneManager>();
  }
  return SingletonMono::Instance();
}

void SceneManager::OnCreate() { Scenes::Loaded().Add(this, &SceneManager::OnSceneLoaded); }

bool SceneManager::LoadScene(ScenePathType pathType, SceneType scenetype, SceneType addscenetype, Callback<> func,
                             bool uncondition, bool showLoading) {
  LastSceneType = scenetype;
  return LoadScene(GetScenePath(pathType, scenetype), GetScenePath(pathType, addscenetype), func, uncondition,
                   showLoading);
}

bool SceneManager::LoadScene(std::string sceneName, std::string addsceneName, Callback<> func, bool uncondition,
                             bool showLoading) {
  if (!uncondition && sceneName == m_sceneName) return false;
  Start(ProcessLoad(std::move(sceneName), std::move(addsceneName), func, showLoading));
  return true;
}

bool SceneManager::LoadAddScene(ScenePathType pathType, SceneType scenetype, Callback<> func, bool uncondition) {
  return LoadAddScene(GetScenePath(pathType, scenetype), func, uncondition);
}

bool SceneManager::LoadAddScene(std::string sceneName, Callback<> func, bool uncondition) {
  if (!uncondition && sceneName == m_sceneName) return false;
  Start(ProcessAddLoad(std::move(sceneName), func));
  return true;
}

void SceneManager::UnloadAddScene(SceneType scenetype, Callback<> loadCompleted) {
  Start(ProcessUnload(scenetype, loadCompleted));
}

SceneLoad SceneManager::PreLoadScene(ScenePathType pathtype, SceneType type) {
  const auto [entry, isNew] =
      m_sceneInstance.try_emplace(type, GetScenePath(pathtype, type), LoadMode::Additive, Activation::Deferred);
  if (!isNew) throw std::invalid_argument("the scene is loaded already: " + EnumName(type));
  return entry->second;
}

bool SceneManager::IsIntroScrene() const {
  return CurrentSceneType() == Intro || (CurrentSceneType() == Empty && OldSceneType() == Empty);
}

bool SceneManager::ViewLoadingUI() const { return OldSceneType() != Empty || CurrentSceneType() != Intro; }

bool SceneManager::IsNeededVeltrane() const {
  const SceneType current = CurrentSceneType();
  return IsIndoorScene(current) || IsOneOf(current, {Street_Main, Indoor_Stadium, Street_Holdem_Pub});
}

bool SceneManager::IsTourmentScene() const {
  return IsOneOf(CurrentSceneType(),
                 {Game_Holdem_Tournament, Game_Holdem_Tournament_2, Game_Holdem_Tournament_3, Game_Holdem_2F,
                  Game_Holdem_T1, Game_Holdem_T2, Game_Holdem_T3, Game_Holdem_KR_T1});
}

bool SceneManager::IsIndoorScene(SceneType scene) {
  return IsOneOf(scene, {Indoor_Main, Indoor_KX_1F, Indoor_KX_2F, Indoor_KX_3F, Indoor_Paradise, Indoor_Holdem_Pub_1});
}

// A load that another has followed gives way to it at its next step: it neither shows its scene nor arrives, or an
// arrival meant for a scene that the player has left would run over the one that they went to.
Routine SceneManager::ProcessLoad(std::string sceneName, std::string addsceneName, Callback<> func, bool showLoading) {
  const uint64_t load = ++m_loadsBegun;
  const auto givenWay = [this, load] { return load != m_loadsBegun; };
  const std::string previous = m_sceneName;
  SetSceneName(sceneName);
  m_addsceneName = addsceneName;

  if (showLoading) {
    SceneEvents::Get().Leaving();
    co_await StartTransition();
    co_await NextFrame();
    co_await SceneLoad(GetScenePath(ScenePathType::Default, Empty)).Finished();
    if (givenWay()) co_return;
    if (!co_await DownloadScene()) {
      if (!givenWay()) co_await AbandonLoad(previous, false);
      co_return;
    }
    co_await PrepeardSceneLoad(sceneName);
    if (givenWay()) co_return;
  }
  const bool loaded = co_await ProcessLoadScene(sceneName, givenWay);
  if (givenWay()) co_return;
  if (!loaded) co_return co_await AbandonLoad(previous, !showLoading);
  if (showLoading) co_await AfterSceneLoad(sceneName);

  co_await PrepeardSceneLoad(addsceneName);
  if (givenWay()) co_return;
  if (co_await ProcessLoadAddScene(addsceneName) && !givenWay()) func();
}

Routine SceneManager::ProcessAddLoad(std::string sceneName, Callback<> func) {
  m_addsceneName = sceneName;
  if (co_await ProcessLoadAddScene(sceneName)) func();
}

Routine SceneManager::ProcessUnload(SceneType scenetype, Callback<> loadCompleted) {
  if (const auto loaded = m_sceneInstance.extract(scenetype)) {
    if (co_await Succeeds(loaded.mapped())) co_await loaded.mapped().Unload();
  }
  loadCompleted();
}

Task<bool> SceneManager::DownloadScene() {
  constexpr CONTENTS_TYPE kScene = CONTENTS_TYPE::Scene;
  const Ref<ExtraContentsManager> packs = ExtraContentsManager::Instance();
  const std::string contentsName = EnumName(CurrentSceneType());
  if (packs->IsAlreadyDownloaded(kScene, contentsName)) co_return true;

  Debug::Log("start asset download : {}", contentsName);
  Debug::Log("download Content : {}", contentsName);
  packs->Download(kScene, contentsName);
  const int64_t total = packs->GetCanDownloadBytes(kScene, contentsName);
  Debug::Log("download total byte : {}", total);
  const int index = ExtraContentsData_Table::Instance()->GetContentsElementSeq(kScene, contentsName);
  Debug::Log("download contentIndex : {}", index);

  // Owns the listener, which so ends with this download.
  const Tracked watcher;
  if (UsesLoadingScreen()) {
    UILoading::Instance()->SetDescTest(FormatText(Lang::GET_UI("CONTENTS_LOADING_DOWNLOAD_DESC"),
                                                  packs->GetLocalizeContentsName(kScene, contentsName)));
    if (auto* arrived = packs->GetDownloadBytesProperty(kScene, index))
      arrived->AddReact(
          {&watcher, [total](int64_t done) { UILoading::Instance()->UpdateDownloadProgress(done, total); }});
  }

  const std::string label = packs->ConvertMainLable(kScene, contentsName);
  Debug::Log("download label : {}", label);
  co_await While([&] { return packs && packs->IsContainDownload(label); });
  Debug::Log("end asset download : {}", contentsName);
  // The line would otherwise stay for every later load.
  if (UsesLoadingScreen()) UILoading::Instance()->SetDescTest("");
  co_return packs && packs->IsAlreadyDownloaded(kScene, contentsName);
}

Task<bool> SceneManager::ProcessLoadScene(std::string scenename, std::function<bool()> givenWay) {
  if (scenename.empty()) co_return true;
  Debug::Log("processlaodscne: {}", scenename);
  co_await NextFrame();
  const AssetLocation* location = Assets().Find(scenename);
  Debug::Log("CheckScene {}", location && location->packsNeeded.empty() ? "True" : "False");

  // Shown only once it is ready, and only if no later load has begun meanwhile.
  const SceneLoad load(scenename, LoadMode::Single, Activation::Deferred);
  const Task<bool> outcome = Succeeds(load);
  while (!load.IsDone()) {
    if (UsesLoadingScreen() && !givenWay()) UILoading::Instance()->UpdateProgress(load.Progress());
    co_await NextFrame();
  }
  Debug::Log("end processlaodscne: {}", scenename);
  if (!co_await outcome) co_return false;
  if (givenWay()) {
    co_await load.Unload();
    co_return false;
  }
  co_await load.Activate();
  co_return true;
}

Task<bool> SceneManager::ProcessLoadAddScene(std::string scenename) {
  const SceneType type = GetSceneTypeByName(scenename);
  if (type == Empty) co_return true;
  co_await NextFrame();
  const SceneLoad load =
      m_sceneInstance.try_emplace(type, scenename, LoadMode::Additive, Activation::Deferred).first->second;
  if (!co_await Succeeds(load)) {
    m_sceneInstance.erase(type);
    m_addsceneName.clear();
    Start(ExtraContentsManager::Instance()->ShowDownloadError());
    co_return false;
  }
  co_await load.Activate();
  co_return true;
}

Routine SceneManager::AbandonLoad(std::string previous, bool previousIsLoaded) {
  const SceneType target = CurrentSceneType();
  // Under the target's name a second try would be refused.
  SetSceneName(previousIsLoaded ? previous : GetScenePath(ScenePathType::Default, Empty));
  m_addsceneName.clear();
  if (!previousIsLoaded) Restart(m_endTransition, EndTransition(true));
  const std::string waitingIn = m_sceneName;

  co_await ExtraContentsManager::Instance()->ShowDownloadError();
  if (previousIsLoaded || m_sceneName != waitingIn) co_return;
  if (const auto& goElsewhere = SceneEvents::Get().LoadAbandoned) {
    goElsewhere(target);
  } else if (GetSceneTypeByName(previous) != Empty) {
    LoadScene(previous);
  }
}

void SceneManager::OnSceneLoaded(Ref<Scene> scene, LoadMode mode) {
  m_loadedname = scene->Name();
  Debug::Log("OnSceneLoaded: {}, LoadSceneMode:{}", m_loadedname, mode == LoadMode::Single ? "Single" : "Additive");
  // A single load takes the additive scenes with it, and they must then be loaded anew.
  std::erase_if(m_sceneInstance,
                [](const auto& entry) { return entry.second.Succeeded() && !entry.second.Finished().Result(); });
  if (m_loadedname == SceneName_Empty) return ReleaseOldScene();

  std::exchange(OnLoadDoneFunc, nullptr)();
  if (IsNot_InGame()) SceneEvents::Get().ReturnedToLobby();
  Restart(m_endTransition, EndTransition(mode == LoadMode::Single));
}

void SceneManager::ReleaseOldScene() {
  SceneEvents::Get().EmptySceneLoaded();
  Time::SetScale(1);
  // What the old scene's preparation gave to be readied goes with it; the next scene's preparation gives its own.
  ForgetCopiesToReady();
  Debug::Log("LoadCompleteEmptyScene:{}", Object()->Name());
  ResourceManager::Instance()->ClearCache(false);
}

bool SceneManager::UsesLoadingScreen() const { return ViewLoadingUI() && UILoading::IsCreateInstance(); }

LoadingScreenHold SceneManager::HoldLoadingScreen() {
  return IsCreateInstance() ? Instance()->m_loadingScreenHolds.Take() : LoadingScreenHold();
}

Routine SceneManager::StartTransition() {
  // The last load's fade would end by hiding the screen in the middle of this one.
  m_endTransition.Stop();
  // What the scene being left still builds is no reason to keep the next one covered.
  m_loadingScreenHolds.Forget();
  if (!UsesLoadingScreen()) co_return;
  const Ref<UILoading> loading = UILoading::Instance();
  co_await loading->BeforeStartLoading();
  loading->StartLoading();
  loading->AfterStartLoading();
}

Routine SceneManager::EndTransition(bool newScene) {
  // However the fade ends, broken off by the next load among them, and though that load has no loading screen whose
  // fade would give it back, what the atlas held for the scene before goes: once the scene has readied what it shows,
  // a machine built once its server answered among it, and its fade has shown what it set once it had started.
  // A software driver may still keep the old scene's pictures, its atlas among them, until it is let go of them.
  const Finally letGo([] {
    CanvasAtlas::Shared().LetGoOfTheLastScene();
    RenderTexture::LetTheDriverGoOfFreed();
  });
  if (!UsesLoadingScreen()) co_return;
  const Ref<UILoading> loading = UILoading::Instance();
  loading->BeforeEndLoading();
  loading->EndLoading();
  // The light of the scene's static meshes and the programs that drawing it takes are made ready behind the screen:
  // first by the draw of the frame that first shows its objects, once they have started and before any of them is
  // drawn, so that this frame compiles nothing outside a ready step; then again in the frame after, for what they
  // turned on once it was drawn (home the camera that films its avatar). The fade starts with the frame
  // after, and no frame that shows the scene through it waits for them. A scene that builds more once it has started
  // holds the screen until it has readied that too. What earlier scenes grew the canvases' atlas for is painted
  // again in no more of it than a new scene takes; a room loaded over the scene shown keeps what that scene holds. An
  // atlas too large to keep beside the new one's is given back by the driver too, before the new scene's pictures are
  // made.
  if (newScene && Screen::ShowsFrames() && CanvasAtlas::Shared().StartAgainSmallerForANewScene()) {
    RenderTexture::LetTheDriverGoOfFreed();
  }
  ReadyToDrawAtTheNextDraw();
  co_await NextFrame();
  ReadyToDraw();
  // The back key does nothing while the screen is up, so the player who presses it is not kept waiting for the rest.
  co_await RealUntilOrAfter(kLongestHold,
                            [this] { return !m_loadingScreenHolds.AnyHeld() || Input::WentDown(Key::Escape); });
  m_loadingScreenHolds.Forget();
  co_await NextFrame();
  co_await loading->AfterEndLoading();
}

Ref<InGamePrepareSceneLoad> SceneManager::PreparationOf(const std::string& scenename) {
  const SceneType type = GetSceneTypeByName(scenename);
  const std::optional<PrepareKind> kind = PrepareKindOf(type);
  if (!kind || scenename != GetScenePath(ScenePathType::Default, type)) return nullptr;
  std::unique_ptr<InGamePrepareSceneLoad>& preparation = m_preparesceneloadList[scenename];
  if (!preparation) preparation = SceneEvents::Get().MakePreparation(*kind);
  return preparation.get();
}

Routine SceneManager::PrepeardSceneLoad(std::string scenename) {
  const Ref<InGamePrepareSceneLoad> preparation = PreparationOf(scenename);
  if (!preparation) co_return;
  Debug::Log("PrepeardSceneLoad: {}", scenename);
  co_await preparation->ActionPrepareState(GetSceneTypeByName(scenename));
  co_await AwaitPreparation(preparation, SceneName_Intro);
}

Routine SceneManager::AfterSceneLoad(std::string scenename) {
  const Ref<InGamePrepareSceneLoad> preparation = PreparationOf(scenename);
  if (!preparation) co_return;
  preparation->ActionAfterState();
  co_await AwaitPreparation(preparation, SceneName_Start);
}

Routine SceneManager::AwaitPreparation(Ref<InGamePrepareSceneLoad> preparation, std::string_view sceneOnFailure) {
  using State = InGamePrepareSceneLoad::PrepareStateType;
  while (preparation->GetPrepareState() == State::Wait) co_await EndOfFrame();
  if (preparation->GetPrepareState() == State::Success) co_return;
  SetSceneName(std::string(sceneOnFailure));
  m_addsceneName.clear();
}

}  // namespace quellin
