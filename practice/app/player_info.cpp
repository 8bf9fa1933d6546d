/*
 * Answers the sign-in request for a player's profile and keeps the settings and push choices that
 * the client sends. The profile is built from the account and its stored settings, then passed
 * through the shares that other features registered at start-up, and receives a login token last.
 * The setting routes all go through one load, change and store step on the same record.
 */
#include "practice/app/player_info.h"

#include "net/http/routes/account.h"
#include "net/http/routes/log.h"
#include "net/http/routes/player.h"

namespace quellin::practice {
namespace {

struct PlayerSettings {
  std::string setting;
  CloudMessageInfo push;
  RECORD_FIELDS(setting, push)
};

// A local static is built on first use, so shares can register during start-up whatever order the
// source files are initialised in.
std::vector<void (*)(Call&, PlayerInfoResponse&)>& Shares() {
  static std::vector<void (*)(Call&, PlayerInfoResponse&)> shares;
  return shares;
}

PlayerInfoResponse Info(Call& call, const PlayerInfo&) {
  const auto settings = call.servers.accounts.Load<PlayerSettings>(call.account.id);
  PlayerInfoResponse info;
  info.nickname = call.account.nickname;
  info.gender = static_cast<uint8_t>(call.account.gender);
  info.level = 1;
  // Nothing here dresses an avatar, so every account wears the look that a new one is given.
  info.equipItem = EquipItem::Default(info.gender);
  info.playerEmot = PlayerEmotionInfo::GetDefault();
  info.setting = settings.setting;
  info.cloudMessageInfo = settings.push;
  for (const auto fill : Shares()) fill(call, info);
  // Issued after the shares, because one of them may have refused the sign-in by setting an error.
  if (info.IsDone()) info.token = call.servers.tokens.Issue(TokenKind::Login, call.account);
  return info;
}

// Loads the whole record first, so a change to one field leaves the others as they were stored.
void ChangeSettings(Call& call, FunctionRef<void(PlayerSettings&)> change) {
  auto settings = call.servers.accounts.Load<PlayerSettings>(call.account.id);
  change(settings);
  call.servers.accounts.Store(call.account.id, settings);
}

PlayerSetSettingResponse SetSetting(Call& call, const PlayerSetSetting& request) {
  ChangeSettings(call, [&](PlayerSettings& settings) { settings.setting = request.json; });
  return {};
}

// No message is ever pushed; the choices are only kept.
CloudMessageRegisterResponse RegisterDevice(Call& call, const CloudMessageRegister& request) {
  // Registering replaces the push record as a whole and switches it on; the two routes below each
  // alter a single field of it.
  ChangeSettings(call,
                 [&](PlayerSettings& settings) { settings.push = {SystemNotify::Register, true, request.selectItem}; });
  return {};
}

CloudMessageChangeStateResponse ChangePushState(Call& call, const CloudMessageChangeStateRequest& request) {
  ChangeSettings(call, [&](PlayerSettings& settings) { settings.push.state = request.state; });
  return {};
}

CloudMessageChangeSelectItemResponse ChangePushTopics(Call& call, const CloudMessageChangeSelectItemRequest& request) {
  ChangeSettings(call, [&](PlayerSettings& settings) { settings.push.cloudMessageSelectItem = request.selectItem; });
  return {};
}

// For what the client reports and nobody here reads.
template <class Request>
Request::Response Acknowledge(Call&, const Request&) {
  return {};
}

}  // namespace

void AddPlayerInfoShare(void (*fill)(Call&, PlayerInfoResponse&)) { Shares().push_back(fill); }

PRACTICE_ROUTES(Info, SetSetting, RegisterDevice, ChangePushState, ChangePushTopics, Acknowledge<LogClientHome>,
                Acknowledge<LogClientError>, Acknowledge<AdvertisingIDRegister>);

}  // namespace quellin::practice
