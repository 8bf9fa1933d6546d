/*
 * Links an instant game to its server: the client half gets an executer and holds requests back
 * while a login token is being issued, and the manager half settles which server is used and
 * reports refusals. Requests made during the issue queue up and leave in their order once it has
 * ended, with or without a token.
 */
#include "instant/common/crash_server.h"

#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "core/config.h"
#include "core/debug.h"
#include "net/http/routes/token.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

CrashServer::CrashServer(std::string uid) : UID(std::move(uid)) {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    webExecuter = master->webExecuter;
    return;
  }
  m_executerObject = SceneObject::Create("WebExecuter");
  webExecuter = m_executerObject->AddComponent<WebExecuter>();
  m_authExecuter = IAuthExecuter::Create(false, webExecuter);
  // The same key and vector as the game master's own.
  m_authExecuter->Init(Config::Entry("AUTH_AES_KEY"), Config::Entry("AUTH_AES_IV"));
  webExecuter->Init(serverURL(), m_authExecuter.get(), {this, [] { Debug::LogError("Error"); }});
  if (WebExecuter::token().GetToken().empty()) IssueToken();
}

CrashServer::~CrashServer() {
  if (m_executerObject) m_executerObject->Destroy();
}

std::string CrashServer::serverURL() const { return Config::WEB_SERVER_URL(); }

void CrashServer::IssueToken() {
  m_issuingToken = true;
  const auto issued = [this](const JWTIssueResponse& response) {
    if (response.IsDone()) {
      WebExecuter::token().SetToken(response.token);
    } else {
      Debug::LogError("Error.");
    }
    SendWaiting();
  };
  const auto failed = [this] {
    Debug::LogError("Error.");
    SendWaiting();
  };
  webExecuter->RequestAuth(JWTIssue{}, {this, issued}, {.failed = {this, failed}, .baseUrl = Config::WEB_SERVER_URL()});
}

// The requests that waited for the token go now, whether or not one came.
void CrashServer::SendWaiting() {
  // The flag has to fall before the loop, because each queued call enters `Send` again and would
  // only be queued once more while it is up. The exchange empties the list first, so the loop runs
  // over a list of its own.
  m_issuingToken = false;
  for (const auto& send : std::exchange(m_waiting, {})) send();
}

void CrashServerManagerBase::Describe(Fields& fields) { OPTIONAL_FIELDS(UID, _serverType); }

void CrashServerManagerBase::Error(int error, const Callback<>& onError) const {
  if (error == 0) return;
  onError();
  if (GameMaster::IsCreateInstance()) {
    PopupManager::Instance()->ShowPopupError(ErrorKey(), error);
  } else {
    Debug::LogError("ServerError : {}", error);
  }
}

bool CrashServerManagerBase::UsesRealServer() {
  // The choice is stored, not just returned, so `serverType` reports the real server from here on
  // as well.
  if (GameMaster::IsCreateInstance()) _serverType = eServerType::Server;
  return _serverType == eServerType::Server;
}

}  // namespace quellin
