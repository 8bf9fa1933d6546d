/*
 * Runs the start-up check: permissions, then the app's version, then the asset catalog and the
 * list of missing downloads, and at last the way on to the intro or back to the scene below. The
 * steps are one chain of coroutines started by `StartGameSequence`, each awaited before the next.
 * An outdated app ends the chain with a popup. The waits use the screen's destroy token, so the
 * chain stops with the screen. Missing files are only counted here, not fetched. `Download` is a
 * separate path that gets the permissions for an app update and starts it.
 */
#include "scenes/ui_check_addressable.h"

#include <cmath>

#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/version_number.h"
#include "data/lang.h"
#include "engine/assets/asset_store.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "platform/browser.h"
#include "platform/permissions.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/mini_game/ui_mini_game.h"
#include "scenes/scene_events.h"
#include "scenes/scene_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

constexpr char kReadStorage[] = "android.permission.READ_EXTERNAL_STORAGE";
constexpr char kWriteStorage[] = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr char kNotifications[] = "android.permission.POST_NOTIFICATIONS";
constexpr char kInstallPackages[] = "android.permission.REQUEST_INSTALL_PACKAGES";

// The target levels at which each has to be asked for.
constexpr int kLastStorageLevel = 28;
// Android 13, level 33, made notifications a permission that the user has to grant.
constexpr int kFirstNotificationLevel = 33;
constexpr int kLastInstallLevel = 26;

// Needs `Permissions::Installed()` to be non-null, which callers test first.
bool IsGranted(std::string_view permission) { return Permissions::Installed()->IsGranted(permission); }
std::string_view StateOf(std::string_view permission) { return IsGranted(permission) ? "True" : "False"; }

void Quit() { Engine::Get().RequestQuit(); }

}  // namespace

REGISTER_COMPONENT(UI_CheckAddressable);

// The optional fields may be null, so each use of them is guarded; the required ones are used
// without a test.
void UI_CheckAddressable::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_communicationBackground, m_communicationText, m_progressBar, m_progressText);
  OPTIONAL_FIELDS(m_appProgressBar, m_miniGame);
}

void UI_CheckAddressable::OnCreate() {
  m_progressBar->SetActive(false);
  GameUtil::SafeActive(m_appProgressBar, false);
  m_communicationText->SetText("");
}

// Only starts the chain: the caller gets control back while the checks still wait.
void UI_CheckAddressable::StartGameSequence(const Parameters&) { Start(StartCheckAddressable()); }

// An empty text hides the background too, so no empty box is left on the screen.
void UI_CheckAddressable::SetCommunicationStr(std::string_view text) {
  m_communicationBackground->SetActive(!text.empty());
  m_communicationText->SetText(text);
}

Task<> UI_CheckAddressable::StartCheckAddressable() {
  // The screen must not close inside the push that opens it.
  co_await NextFrame(DestroyToken());
  co_await CheckPermissionAsync();
  // `Finish` is not reached on this path, so an outdated app gets no further than the popup.
  if (const CheckVersion_Error error = CheckVersion(); error != CheckVersion_Error::OK) co_return OnErrorVersion(error);
  co_await CheckAddressableAsync();
}

// Zero means that there is no permission system, yet it would pass a test such as `<=
// kLastStorageLevel`. Callers therefore test `Installed()` as well.
int UI_CheckAddressable::GetAndroidAPILevel() {
  return Permissions::Installed() ? Permissions::Installed()->TargetLevel() : 0;
}

Task<> UI_CheckAddressable::CheckPermissionAsync() {
  if (!Permissions::Installed()) co_return;
  const int apiLevel = GetAndroidAPILevel();
  Debug::Log("AndroidAPILevel : {}", apiLevel);
  // Level 28 asks for storage and level 33 for notifications; at 30 neither branch applies and
  // nothing is asked.
  if (apiLevel <= kLastStorageLevel) {
    Debug::Log("HasUserAuthorizedPermission {} : {}", kWriteStorage, StateOf(kWriteStorage));
    // Write access alone decides whether to ask, though both storage permissions are then
    // requested. `true` makes a refusal quit the app.
    if (!IsGranted(kWriteStorage)) co_await RequestPermissions({kReadStorage, kWriteStorage}, true);
    Debug::Log("HasUserAuthorizedPermission Request Result : {} : {}", kWriteStorage, StateOf(kWriteStorage));
  } else if (apiLevel >= kFirstNotificationLevel) {
    Debug::Log("HasUserAuthorizedPermission {} : {}", kNotifications, StateOf(kNotifications));
    if (IsGranted(kNotifications)) co_return;
    // With `false`, a refusal ends the wait just as a grant does.
    co_await RequestPermissions({kNotifications}, false);
    Debug::Log("HasUserAuthorizedPermission Request Result : {} : {}", kNotifications, StateOf(kNotifications));
  }
}

Task<> UI_CheckAddressable::RequestPermissions(std::vector<std::string> names, bool isNeeded) {
  using Answer = Permissions::Answer;
  // Shared with the callback, because an answer may come after this coroutine's frame has gone
  // with the screen.
  const auto settled = std::make_shared<bool>(false);
  const auto onAnswer = [settled, isNeeded](const std::string& name, Answer answer) {
    // Indexed by the number of the answer, so the lines have to keep the order of
    // `Permissions::Answer`.
    constexpr std::string_view kLines[] = {"PermissionGranted", "onPermissionDenied",
                                           "PermissionDeniedAndDontAskAgain"};
    Debug::Log("{} : {}", kLines[ToInt(answer)], name);
    // `settled` stays false here, so this refusal does not let the chain go on while the app is
    // closing.
    if (isNeeded && answer != Answer::Granted) return Quit();
    *settled = true;
  };
  Permissions::Installed()->Request(names, {this, onAnswer});
  // One accepted answer ends the wait, even when two permissions were requested.
  co_await Until([settled] { return *settled; }, DestroyToken());
}

UI_CheckAddressable::CheckVersion_Error UI_CheckAddressable::CheckVersion() {
  Debug::Log("Patch path : {}", Config::PATCH_PATH());
  const std::vector<std::string> versions = SceneEvents::Get().RequiredVersions();
  // Only the first entry counts, and an equal version passes. With no required version the app is
  // accepted.
  if (versions.empty() || getVersion(Config::BUNDLE_VERSION) >= getVersion(versions.front()))
    return CheckVersion_Error::OK;
  Debug::Log("GetRequiredVersion().apk_version:{}", versions.front());
  return CheckVersion_Error::NewVersion;
}

void UI_CheckAddressable::OnErrorVersion(CheckVersion_Error error) {
  const Callback<> quit{this, Quit};
  // The store page is opened before quitting, while the app still runs.
  const Callback<> update{this, [] {
                            Browser::Open(GetStoreURL());
                            Quit();
                          }};
  switch (error) {
    case CheckVersion_Error::Fail_Version:
      return ShowMsgPopup(Lang::GET_UI("ERROR_CHECK_VERSION_1"), {}, quit);
    case CheckVersion_Error::Fail_Version2:
      return ShowMsgPopup(Lang::GET_UI("ERROR_CHECK_VERSION_2"), {}, quit);
    case CheckVersion_Error::NewVersion:
      // Both buttons' callbacks are `update`, so declining does not lead into the outdated app.
      return ShowMsgPopup(Lang::GET_UI("ERROR_CHECK_VERSION_3"), update, update);
    default:
      return;
  }
}

// On iOS the first test already decides; elsewhere the way the app was installed does.
std::string UI_CheckAddressable::GetStoreURL() {
  const bool fromStore = Config::PLATFORM() == Config::Platform::IOS || SceneEvents::Get().IsStoreInstall();
  return fromStore ? Config::STORE_URL() : Config::URL_SOCIAL_TOLVARY();
}

// True means that the catalog is current, whether or not an update was needed. Failures are logged
// and become false, leaving the caller to decide.
Task<bool> UI_CheckAddressable::UpdateCatalogAsync(CancelToken token) {
  SetCommunicationStr(Lang::GET_UI("GUIDE_CATALOG_1"));
  try {
    if (co_await AutoRelease(Assets().HasNewerCatalog(), token)) {
      SetCommunicationStr(Lang::GET_UI("GUIDE_CATALOG_2"));
      co_await AutoRelease(Assets().UpdateCatalog(), token);
    }
  } catch (const Cancelled&) {
    // Passed on before the general handler, so that closing the screen is not reported as a failed
    // update.
    throw;
  } catch (const std::exception& error) {
    Debug::LogException(error);
    co_return false;
  }
  co_return true;
}

Task<> UI_CheckAddressable::CheckAddressableAsync() {
  try {
    const DownloadList missing = co_await CheckAddressable();
    DestroyToken().ThrowIfCancelled();
    Debug::Log("{} downloads are left for when they are needed", missing.size());
    Finish();
  } catch (const Cancelled&) {
    throw;
  } catch (const std::exception& error) {
    // The failure may arrive after the screen has gone, and then there is nothing to show it on.
    if (IsAlive()) ShowMsgPopup(error.what());
  }
}

// The catalog comes before the lists, so that they are worked out from the newest one available.
Task<DownloadList> UI_CheckAddressable::CheckAddressable() {
  const CancelToken token = DestroyToken();
  const bool isCurrent = co_await UpdateCatalogAsync(token);
  token.ThrowIfCancelled();
  // The popup is not awaited: after a failed update the check goes on with the catalog it has.
  if (!isCurrent) ShowMsgPopup(Lang::GET_UI("ERROR_CHECK_CATALOG_3"));

  SetCommunicationStr(Lang::GET_UI("GUIDE_DOWNLOAD_3"));
  // No result counts as an empty list, so the packs and slots are still checked.
  DownloadList all =
      (co_await GetDownloadRequiredFilesAsync(token, std::string(DEFAULT_LABEL), true)).value_or(DownloadList());
  const DownloadList packs = co_await ExtraContentsManager::Instance()->CheckDownloadContents(token);
  // The hook is optional; when it is unset, slots add nothing.
  if (const auto& checkSlots = SceneEvents::Get().CheckAddressable_Slot) {
    for (const auto& entry : co_await checkSlots(token)) all.insert(entry);
  }
  for (const auto& entry : packs) all.insert(entry);
  co_return all;
}

void UI_CheckAddressable::Finish() {
  // A game in progress outlasts this screen.
  if (m_miniGame) GameUIManager::Instance()->PushTopArae(m_miniGame->Object());
  // In the start scene the check leads to the intro. Opened over another scene, the screen just
  // closes and leaves that scene in place.
  if (Scenes::Active()->Name() == SceneManager::SceneName_Start) {
    SceneManager::Instance()->LoadScene(ScenePathType::Default, SceneType::Intro);
  } else {
    Close();
  }
  if (m_miniGame) m_miniGame->PatchEndAction();
}

void UI_CheckAddressable::ShowMsgPopup(std::string_view msg, Callback<> ok, Callback<> cancel) {
  const PopupButtonDelegate onOk{Forever(), ok}, onCancel{Forever(), cancel};
  const auto popup =
      PopupManager::Instance()->ShowPopup<PopupMsgBase>(POPUP_TYPE::PopupBaseOK_UIText, onOk, onOk, onCancel);
  // Without a popup the message goes to the error log, and neither callback is called from here.
  if (!popup) return Debug::LogError("null m_Popup:{}", msg);
  Debug::Log("ok:{}", popup->Object()->Name());
  popup->SetMsgText(msg);
}

Task<> UI_CheckAddressable::ShowMsgPopup_DownloadCheck(std::string msg) {
  // Cleared first, so that agreement to an earlier popup does not end this wait.
  m_isDownloadUserAgree = false;
  PopupManager::Instance()
      ->ShowPopup<PopupMsgBase>(POPUP_TYPE::DownloadCheck_UIText, {this, [this] { m_isDownloadUserAgree = true; }},
                                {this, Quit})
      ->SetMsgText(msg);
  co_await Until([this] { return m_isDownloadUserAgree; }, DestroyToken());
}

void UI_CheckAddressable::ProgressPer(int64_t done, int64_t total) {
  m_progressBar->SetActive(true);
  m_progressBar->SetValue(ShareOf(done, total));
  // Rounded down from the bar's own value, so text and bar agree and 100% waits for the end: a
  // value of 0.9995 shows 99%.
  m_progressText->SetText(FormatText("{0:0}% ({1:00} / {2:00})", std::floor(m_progressBar->Value() * 100),
                                     FormatBytes(done), FormatBytes(total)));
}

Task<> UI_CheckAddressable::Download() {
  std::vector<std::string> needed;
  // At level 26 all three permissions are needed, at 28 the two for storage, and at 29 none.
  // Without a permission system the list stays empty, so the loop never calls `IsGranted`.
  if (Permissions::Installed() && GetAndroidAPILevel() <= kLastStorageLevel) needed = {kWriteStorage, kReadStorage};
  if (Permissions::Installed() && GetAndroidAPILevel() <= kLastInstallLevel) needed.push_back(kInstallPackages);
  for (const std::string& name : needed) {
    if (!IsGranted(name)) Permissions::Installed()->Request({name}, {});
    // Waits for the grant itself, not for an answer, so a refusal does not end it. The reference
    // to `name` holds because `needed` lives in this coroutine's frame during the wait.
    co_await Until([&name] { return IsGranted(name); }, DestroyToken());
  }
  co_await NextFrame(DestroyToken());
  SceneEvents::Get().DownloadUpdate({this, &UI_CheckAddressable::AppProgressPer});
}

// `fraction` runs from 0 to 1, and the cast cuts off decimals: 0.578 shows as 57. The text is
// updated even when the screen has no bar for the app.
void UI_CheckAddressable::AppProgressPer(float fraction) {
  if (m_appProgressBar) {
    m_appProgressBar->SetActive(true);
    m_appProgressBar->SetValue(fraction);
  }
  SetCommunicationStr(FormatText(Lang::GET_UI("GUIDE_DOWNLOAD_11"), static_cast<int>(fraction * 100)));
}

}  // namespace quellin
