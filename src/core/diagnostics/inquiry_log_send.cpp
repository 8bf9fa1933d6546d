/*
 * Puts up a button that creates a support inquiry and then attaches the client log to it. Send
 * saves the log, creates the inquiry, reports success and uploads the zip under the number the
 * server returned. The layers above supply the web executer and the popups through InquiryEvents.
 */
#include "core/diagnostics/inquiry_log_send.h"

#include "core/config.h"
#include "core/debug.h"
#include "core/diagnostics/debug_log_manager.h"
#include "core/player_prefs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "net/http/routes/community.h"
#include "net/http/web_executer.h"
#include "platform/device_info.h"

namespace quellin {
namespace {

// Holds the one button. DestroyNextFrame clears it, after which Instance builds a new one.
struct Shown {
  Ref<InquiryLogSend> instance;
};

CommunityCreateInquiryNoAuth DescribeThisClient() {
  return {.occuredTime = fmt::format("{:04}", DateTime::UtcNow().Year()),
          .deviceInfo = DeviceInfo::Name(),
          .osInfo = DeviceInfo::OperatingSystem(),
          .bundleVersion = std::string(Config::BUNDLE_VERSION),
          .bundleVersionCode = Config::BUNDLE_VERSION_CODE,
          .countryCode = PlayerPrefs::GetString(PlayerPrefs::Key::REGOIN)};
}

// Ends on every outcome. Where the executer drops its callbacks unused, the task is cancelled.
Task<> Upload(WebExecuter& web, int seq, const std::filesystem::path& file) {
  const TaskSource<> uploaded;
  // Copied into all three callbacks below, which complete the same task, so success, refusal and
  // network error alike let the waiting Send go on.
  const auto end = [uploaded] { uploaded.Complete(); };
  web.RequestSendFile(CommunityCreateInquiryFileNoAuth{.seq = seq}, file, {Forever(), end},
                      {.failed = {Forever(), end}, .timeout = false, .networkErrorAction = {Forever(), end}});
  return uploaded.GetTask();
}

}  // namespace

REGISTER_COMPONENT(InquiryLogSend);

InquiryEvents& InquiryEvents::Get() { return Service<InquiryEvents>(); }

Ref<InquiryLogSend> InquiryLogSend::Instance() {
  Ref<InquiryLogSend>& instance = Service<Shown>().instance;
  if (instance) return instance;
  const auto original = Assets().LoadBuiltIn<Template>("prefab/InquiryLogSend");
  if (!original) throw DataError("the built-in template prefab/InquiryLogSend is missing");
  const Ref<SceneObject> object = Instantiate(original->Root());
  // Without this the button would go away with the scene that was open at its first use.
  Scenes::KeepAcrossLoads(object);
  object->SetActive(true);
  return instance = object->GetComponent<InquiryLogSend>();
}

void InquiryLogSend::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_sendInquiryLog);
  fields.Action("SendInquiryLog", &InquiryLogSend::SendInquiryLog);
}

Task<> InquiryLogSend::Send() {
  // stays valid: a service, which outlives every task
  InquiryEvents& events = InquiryEvents::Get();
  if (!events.Executer) co_return Debug::LogError("InquiryEvents::Executer is not linked");

  // Held until the coroutine ends, so every early return below also frees the button.
  const auto locked = m_sendInquiryLog->Lock();
  // A network error only frees the button, instead of going to the executer's own handler.
  const Callback<> ignore{Forever(), [] {}};
  // Comes before the request so that the zip on disk holds the latest lines when it is uploaded.
  co_await DebugLogManager::Instance()->LogSave();

  const auto inquiry =
      co_await events.Executer()->Call(DescribeThisClient(), {.wating = true, .networkErrorAction = ignore});
  if (!inquiry) co_return;
  if (!inquiry->IsDone()) {
    Debug::Log("Creating Inquiry Error : {}", inquiry->error);
    co_return events.Refused("INQUIRY", inquiry->error);
  }
  Debug::Log("Creating Suceess");
  co_await events.ShowMessage("Your inquiry has been sent.");

  const std::filesystem::path file = DebugLogManager::LOG_FILE_PATH();
  // LogSave reports a failed write only in the log, so the file may not exist. The inquiry then
  // stands without it.
  if (exists(file)) co_await Upload(*events.Executer(), inquiry->seq, file);
}

Task<> InquiryLogSend::DestroyNextFrame() {
  // The object lives on for the rest of this frame, so code of its own that is still running can
  // finish.
  co_await NextFrame(DestroyToken());
  Object()->Destroy();
  Service<Shown>().instance = nullptr;
}

}  // namespace quellin
