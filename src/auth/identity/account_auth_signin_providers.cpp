/*
 * Turns account operations into web API requests: sign-in, three forms of joining, and changes of
 * password or id. Each goes through Send, which makes the call, logs the answer's code and shows
 * the player a refusal, so the callers only translate the answer into a token, a code or a bool.
 * An empty optional from Send means that no answer came, and no notice is shown here for that.
 */
#include "app/game_master.h"
#include "auth/identity/nice_api.h"
#include "auth/identity/signin_providers.h"
#include "auth/notices.h"
#include "auth/title/intro_canvas.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/text/conversions.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "net/http/routes/account.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

// Beyond this many wrong passwords the player is told to reset it.
constexpr int kPatientAttempts = 4;
// The joins use these options, with `timeout` off; the other calls keep the defaults.
const RequestOptions kPatient{.wating = true, .timeout = false};

std::string DevicePlatform() {
  return fmt::format("{}{}", EnumName(Config::PLATFORM()), IntroCanvas::IsStoreInstall() ? "_STORE" : "");
}

std::string CountryCode() { return PlayerPrefs::GetString(PlayerPrefs::Key::REGOIN); }

// Logs the answer and shows a refusal. A wrong password comes with its count, in the text of `tooOftenCode` once
// that is high.
template <class Request>
Task<std::optional<typename Request::Response>> Send(Ref<WebExecuter> web, std::string operation, Request request,
                                                     RequestOptions options = {}, int tooOftenCode = 0) {
  const auto answer = co_await web->Call(request, options);
  // Without an answer there is no code to log or explain, so the empty optional goes straight
  // back.
  if (!answer) co_return answer;
  Debug::Log("AccountAuthSigninProviders {} result : {}", operation, answer->error);
  if (answer->IsDone()) co_return answer;

  // Compiled only for responses that have an `invalidCount`, so the template also accepts requests
  // whose answers lack one.
  if constexpr (requires { answer->invalidCount; }) {
    if (answer->error == Request::Response::ERROR_PASSWORD) {
      const int count = answer->invalidCount;
      // With a count of 4 the key still comes from ERROR_PASSWORD; from 5 on it comes from
      // `tooOftenCode`, which is 4 for a sign-in and 5 for a password change.
      const std::string key =
          RouteErrorKey(Request::GetRoute(), count > kPatientAttempts ? tooOftenCode : answer->error);
      Notices::Show(POPUP_TYPE::ServerErrorCode, FormatText(Lang::GET_UI(key), count));
      co_return answer;
    }
  }
  Notices::ShowRouteError(Request::GetRoute(), answer->error);
  co_return answer;
}

// Keeps two kinds of failure apart: empty when no answer came, otherwise the server's code, of
// which the bool functions below take 0 as success.
template <class Response>
std::optional<int> CodeOf(const std::optional<Response>& answer) {
  return answer ? std::optional(answer->error) : std::nullopt;
}

}  // namespace

Task<std::string> AccountAuthSigninProviders::Signin(Ref<WebExecuter> web, std::string id, std::string pw) {
  const auto answer = co_await Send(web, "Signin", AccountLoginAuth{.id = id, .pw = pw}, {}, 4);
  // A missing answer and a refusal both become an empty token; Send has already told the player of
  // a refusal.
  co_return answer && answer->IsDone() ? answer->token : "";
}

Task<std::optional<int>> AccountAuthSigninProviders::Join(Ref<WebExecuter> web, NewAccount account) {
  // One flag decides three fields. Where it is set, `connInfo` and `dupInfo` are read from
  // NiceAPIManager, which must hold them before this call; elsewhere both are sent empty.
  const bool adult = GameMaster::KOR();
  const CreateAuthAndAccountRegisterRequest request{
      .id = account.id,
      .pw = account.pw,
      .email = account.email,
      .code = account.code,
      .nickname = account.nickname,
      .gender = account.gender,
      .device_id = GameUtil::GetUniqueDeviceID(),
      .adult = adult,
      .connInfo = adult ? NiceAPIManager::Instance()->connInfo() : "",
      .dupInfo = adult ? NiceAPIManager::Instance()->dupInfo() : "",
      .agentNickname = account.agentNickname,
      .birthDay = account.birthDay,
      .devicePlatform = DevicePlatform(),
      .countryCode = CountryCode(),
      .isSimple = account.isSimple,
  };
  co_return CodeOf(co_await Send(web, "Join", request, kPatient));
}

Task<std::optional<int>> AccountAuthSigninProviders::Join(Ref<WebExecuter> web, SimpleAccount account) {
  const CreateAuthSimpleRequest request{
      .email = account.email,
      .device_id = GameUtil::GetUniqueDeviceID(),
      .agentNickname = account.agentNickname,
      .birthDay = account.birthDay,
      .qrcodeId = account.qrcodeId,
      .devicePlatform = DevicePlatform(),
      .countryCode = CountryCode(),
  };
  co_return CodeOf(co_await Send(web, "Join", request, kPatient));
}

Task<bool> AccountAuthSigninProviders::Join(Ref<WebExecuter> web, std::string id, std::string pw, std::string email,
                                            std::string code) {
  const AccountCreateAuth request{.id = id, .pw = pw, .email = email, .code = code};
  // An empty optional never equals 0, so a missing answer counts as a failure just as a refusal
  // does.
  co_return CodeOf(co_await Send(web, "Join", request, kPatient)) == 0;
}

Task<bool> AccountAuthSigninProviders::ChangePassword(Ref<WebExecuter> web, std::string id, std::string pw,
                                                      std::string newpw) {
  const AccountResetAuth request{.id = id, .pw = pw, .newpw = newpw};
  co_return CodeOf(co_await Send(web, "ChangePassword", request, {}, 5)) == 0;
}

Task<bool> AccountAuthSigninProviders::ChangeId(Ref<WebExecuter> web, std::string id) {
  co_return CodeOf(co_await Send(web, "ChangeId", AccountChangeId{.id = id})) == 0;
}

}  // namespace quellin
