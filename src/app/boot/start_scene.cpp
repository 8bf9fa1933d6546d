#include "app/client.h"
#include "app/deep_link_manager.h"
#include "app/game_master.h"
#include "app/game_start_step.h"
#include "app/version_file.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/diagnostics/debug_log_manager.h"
#include "core/player_prefs.h"
#include "data/lang.h"
#include "data/stored_options.h"
#include "engine/animation/tween.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/transport/url.h"
#include "scenes/scene_names.h"

namespace quellin {
namespace {

// The settings of one kind of build mean nothing to another's servers.
void WipeSettingsOfAnotherBuild() {
  const std::string build = EnumName(Config::BUILD());
  const std::string stored = PlayerPrefs::GetString(PlayerPrefs::Key::BUILD);
  if (!stored.empty() && stored != build) PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString(PlayerPrefs::Key::BUILD, build);
}

Task<> ApplyStoredResolution() {
  Debug::Log("Platform : {}", EnumName(Config::PLATFORM()));
  // Read in this frame, so that the window, hidden until the first frame, shows at the stored size from the start.
  Resolution_Table::CreateInstanceNow();
  const Ref<Resolution_Table> table = co_await Resolution_Table::GetInstance();
  const auto row = table->GetResolution(StoredOptions::LoadOption().resolutionType);
  if (!row) co_return;
  const Vec2i size(row->Width, row->Height);
  if (size != Screen::Size()) Screen::SetResolution(size, row->FullScreen);
}

// Takes the client from the start of the process to the intro scene.
class StartScene final : public Component {
 public:
  void Describe(Fields& fields) override {
    REQUIRED_FIELDS(mask, ci, safeAreaBack, loadingTimer, m_failure);
    fields.Action("OnClickRetry", &StartScene::OnClickRetry);
    fields.Action("OnClickQuit", &StartScene::OnClickQuit);
  }

 private:
  void OnCreate() override {
    DebugLogManager::Instance()->Log(LogType::Log, "game start");
    WipeSettingsOfAnotherBuild();
  }

  void OnStart() override {
    if (Config::IsDesktop()) {
      Start(ApplyStoredResolution());
    }
    ShowCI();
    Start(Reveal());
    Start(Boot());
  }

  // The first frame shows the mask whole, and so nothing that lies under it: the driver makes their programs in the
  // frame after, where before the window showed nothing until it had.
  Task<> Reveal() {
    co_await NextFrame();
    // Lowered by each frame's time: one alpha unit a second, evenly.
    FadeTo(mask, 0, 1s).SetEase(Ease::Linear);
  }

  void ShowCI() {
    mask->SetActive(true);
    ci->SetActive(true);
    safeAreaBack->SetActive(false);
  }

  void HideCI() {
    ci->SetActive(false);
    safeAreaBack->SetActive(true);
  }

  void OnClickRetry() { m_failure->SetActive(false); }
  void OnClickQuit() { QuitClient(); }

  Task<> Boot() {
    const Ref<GameStartStep> progress = GameStartStep::Instance();
    progress->UpdateStep(1);
    GameMaster::FIRST() = PlayerPrefs::GetString(PlayerPrefs::Key::FIRST_START, "1") == "1";
    co_await NextFrame();
    DeepLinkManager::ReadLink(Service<Launch>());

    progress->UpdateStep(2);
    Task<bool> version = VersionFile::CheckVersion();
    progress->UpdateStep(3);
    loadingTimer->SetActive(true);
    while (!co_await version) {
      co_await OfferRetry();
      version = VersionFile::CheckVersion();
    }

    progress->UpdateStep(4);
    Assets().SetServerUrl(Config::Entry("CONTENT_URL"));
    progress->UpdateStep(5);
    co_await NextFrame();
    co_await SceneLoad(SceneNames::GetScenePath(ScenePathType::Default, SceneType::Intro)).Finished();
    progress->UpdateStep(6);
  }

  Task<> OfferRetry() {
    GameStartStep::Instance()->SetErrorText("Version File Error");
    co_await Lang::INIT_PATCHAsync();
    HideCI();
    loadingTimer->SetActive(false);
    m_failure->SetActive(true);
    co_await While([this] { return m_failure->IsActive(); }, DestroyToken());
    GameStartStep::Instance()->SetErrorText({});
    ShowCI();
    loadingTimer->SetActive(true);
  }

  Ref<Image> mask;
  Ref<SceneObject> ci;  // the logo
  Ref<SceneObject> safeAreaBack;
  Ref<SceneObject> loadingTimer;
  Ref<SceneObject> m_failure;
};

}  // namespace

REGISTER_COMPONENT(StartScene);

}  // namespace quellin
