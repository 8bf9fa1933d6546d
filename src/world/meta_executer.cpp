/*
 * Keeps the player in one channel of the world server and mirrors the channel's other players as
 * characters on the ground. Connect picks a channel and opens the socket; its opening is queued,
 * and OnLateUpdate then announces the player, after which MoveSync reports the walking. Received
 * commands add, move, change and remove characters. Creation takes several frames, so m_connection
 * marks work of a connection since left, m_pendingAdds holds players still to be made, and
 * _asyncRun lets one creation run at a time. An unexpected close goes through Retry, which
 * reconnects or sends the player home.
 */
#include "world/meta_executer.h"

#include <algorithm>
#include <cmath>

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "core/debug.h"
#include "engine/base/finally.h"
#include "engine/crypto/encoding.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/timers.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/transport/network.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/channel.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_executer.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/world.h"
#include "net/socket/socket_handlers.h"
#include "social/chat_manager.h"
#include "ui/popups/popup_manager.h"
#include "world/character_ground.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"
#include "world/character_nav.h"
#include "world/ground_timeout.h"
#include "world/room_character_handler.h"

namespace quellin {
namespace {

// A house is joined without asking for a channel list, so its entry is made up here, capacity
// included.
constexpr int kHouseChannelMax = 100;
constexpr int kGradeCoin = 101;
constexpr Seconds kRetryWait = 3s;
// How long Retry waits for the network to come back before it gives up.
constexpr Seconds kNoNetworkLimit = 5s;
// An exclusive bound on both sides of zero: 9999.5 and -9999.5 pass, 10000 does not.
constexpr float kFarthestPlace = 1e4f;
const std::string kBadge = "badge";  // the servers expect this text

// In `META_ADDCMD` a player with a thousand of that coin has a grade; `META_CHANGECMD` grades the gold.
int AddGrade() { return GameMaster::InstanceUnlessQuitting()->GetWalletCoin(kGradeCoin) >= 1000 ? 1 : 0; }

// A coordinate that a floor can hold; the others come of a fault.
bool IsPlace(float value) { return std::isfinite(value) && std::abs(value) < kFarthestPlace; }

}  // namespace

REGISTER_COMPONENT(MetaExecuter);

void MetaExecuter::Describe(Fields&) {}

void MetaExecuter::OnCreate() {
  m_SocketHandler = Object()->GetOrAddComponent<MetaSocketHandler>();
  playerCheck = Object()->GetOrAddComponent<GroundTimeout>();
  m_SocketHandler->AddHandler(this, &MetaExecuter::Receive_Meta_Channel);
  m_SocketHandler->AddHandler(this, &MetaExecuter::Receive_Meta_Add);
  m_SocketHandler->AddHandler(this, &MetaExecuter::Receive_Meta_Move);
  m_SocketHandler->AddHandler(this, &MetaExecuter::Receive_Meta_Exit);
  m_SocketHandler->AddHandler(this, &MetaExecuter::Receive_Meta_Change);
  m_SocketHandler->AddHandler(this, &MetaExecuter::Receive_Meta_Symbol_Change);
  // Stays registered until OnDestroy, whereas OnSocketClose is added by Connect and taken off by
  // EndConnection.
  m_SocketHandler->OpenAction.Add(this, &MetaExecuter::OnSocketOpen);
}

void MetaExecuter::OnDestroy() {
  if (playerCheck) playerCheck->CheckStop();
  if (!m_SocketHandler) return;
  m_SocketHandler->RemoveHandlers(this);
  m_SocketHandler->OpenAction.Remove(this, &MetaExecuter::OnSocketOpen);
}

// The key that tells the player's own commands from those of others throughout this class. Empty
// without a master or a natsExecuter.
std::string MetaExecuter::nickname64() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  return master && master->natsExecuter ? master->natsExecuter->Nickname64() : std::string();
}

bool MetaExecuter::InWalkableScene() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  return master && master->isWorldScene();
}

std::optional<ChannelInfo> MetaExecuter::ChooseChannel(const std::vector<ChannelInfo>& channelList, CHANNEL_TYPE type,
                                                       int house) {
  // Picks the least crowded channel of that type and house. The comparison is strict, so the first
  // of equals wins: counts 40, 25, 25 on channels 1, 2, 3 give channel 2. Whether the channel is
  // full is left to the caller.
  std::optional<ChannelInfo> chosen;
  for (const ChannelInfo& channel : channelList) {
    if (channel.type != type || channel.house != house) continue;
    if (!chosen || channel.count < chosen->count) chosen = channel;
  }
  return chosen;
}

// Connecting

void MetaExecuter::Connect(CHANNEL_TYPE type, int house, int channel, bool isRetry) {
  // A house has a single channel at the configured address, so no list is fetched. Resetting
  // m_channel gets the call past the other overload's test for an unchanged address.
  if (type == CHANNEL_TYPE::HOUSE) {
    m_channelList.clear();
    m_channel.reset();
    return Connect(ChannelInfo{.type = type,
                               .house = house,
                               .channel = channel,
                               .url = Config::META_SERVER_URL(),
                               .count = 0,
                               .max = kHouseChannelMax},
                   isRetry);
  }
  // Taken before the request and captured by the reply. Any later connect or disconnect raises the
  // number, and OnChannelList then drops the late list.
  const int connection = ++m_connection;
  const auto master = GameMaster::InstanceUnlessQuitting();
  master->webExecuter->Request(MetaGetChannelList{.type = type, .house = std::to_string(house)},
                               {this,
                                [this, type, house, connection](const MetaGetChannelListResponse& reply) {
                                  if (reply.IsDone()) OnChannelList(reply.list, type, house, connection);
                                }},
                               {.wating = false});
}

void MetaExecuter::OnChannelList(std::vector<ChannelInfo> list, CHANNEL_TYPE type, int house, int connection) {
  // A reply to a connection that has been left since.
  if (connection != m_connection) return;
  // Sorting by number makes ChooseChannel settle ties in favour of the lowest channel.
  std::ranges::stable_sort(list, {}, &ChannelInfo::channel);
  m_channelList = std::move(list);
  const std::optional<ChannelInfo> chosen = ChooseChannel(m_channelList, type, house);
  // Without a channel of this type and house the player stays unconnected, and no popup appears.
  if (!chosen) return;
  // A count of 99 with a max of 100 still connects; 100 of 100 leads to the popup and home.
  if (chosen->count < chosen->max) return Connect(*chosen, false);
  ShowGoHome(ToInt(POPUP_TYPE::MetaChannelMax));
}

void MetaExecuter::Connect(const ChannelInfo& channelInfo, bool isRetry) {
  // Goes by the address alone. Another channel on the same server needs no new socket;
  // Send_ChangeChannel handles that with SendAdd.
  if (m_channel && m_channel->url == channelInfo.url) return;
  // Another server: one socket, one move sync and one poll at a time.
  if (m_channel) EndConnection();
  ++m_connection;
  m_channel = channelInfo;
  // Removed before it is added, so the handler is registered exactly once. A retry arrives here
  // with it still in place, as Disconnect does not take it off.
  m_SocketHandler->CloseAction.Remove(this, &MetaExecuter::OnSocketClose);
  m_SocketHandler->CloseAction.Add(this, &MetaExecuter::OnSocketClose);
  m_SocketHandler->SetSocketURL(channelInfo.url);
  // Jobs left from the previous connection must not run against the new one.
  m_SocketHandler->ClearJobQueue();
  m_SocketHandler->StartConnect();
  Restart(m_moveSync, MoveSync());
  // On a retry the check is still running, because Disconnect(true) left it on.
  if (!isRetry) playerCheck->CheckStart();
  CancelCalls(this, "GetChannelInfo");
  // The poll refreshes the list of sibling channels; a house has none.
  if (channelInfo.type != CHANNEL_TYPE::HOUSE)
    CallRepeatedly(this, "GetChannelInfo", kChannelPoll, kChannelPoll, [this] { GetChannelInfo(); });
}

void MetaExecuter::OnSocketOpen() {
  // Nothing but queueing is done in the socket's callback, under the lock shared with
  // OnLateUpdate, where the real work runs.
  const std::scoped_lock lock(m_actionLock);
  actionQueue.push_back([this] { OnOpened(); });
}

void MetaExecuter::OnLateUpdate() {
  std::function<void()> action;
  {
    // Takes one action a frame and lets go of the lock before running it, so an action may queue
    // another without blocking on it.
    const std::scoped_lock lock(m_actionLock);
    if (actionQueue.empty()) return;
    action = std::move(actionQueue.front());
    actionQueue.pop_front();
  }
  action();
}

void MetaExecuter::OnOpened() {
  // The channel may have been left between the socket's opening and this frame.
  if (!m_channel) return;
  SendAdd(*m_channel);
  // Set after SendAdd, since it is what MoveSync waits for: the server hears of the player before
  // it gets any move.
  isConnect = true;
  // Reset by a successful opening, so kRetryLimit counts failures in a row.
  retryCount = 0;
  Debug::Log("MetaExecuter Connect Success!! -> type : {}, house : {}", EnumName(m_channel->type), m_channel->house);
}

void MetaExecuter::SendAdd(const ChannelInfo& channel) {
  const auto master = GameMaster::InstanceUnlessQuitting();
  // Looked up anew for each announcement, since the avatar can differ from one connection to the
  // next.
  _characterParts = master->playerParts;
  PositionInfo place;
  if (_characterParts) {
    place.position = _characterParts->Object()->Position();
    place.rotation = _characterParts->Object()->Euler().y;
  }
  // Announces the player in the given channel, which on a change of channel is not yet m_channel.
  // The rotation loses its fraction, so 92.7 is sent as 92.
  m_SocketHandler->Send(META_ADDCMD{.Channel = channel.channel,
                                    .UserInfo = master->GetMyUserInfo(),
                                    .Type = channel.type,
                                    .house = channel.house,
                                    .n64 = nickname64(),
                                    .badge = kBadge,
                                    .grade = AddGrade(),
                                    .x = place.position.x,
                                    .y = place.position.y,
                                    .z = place.position.z,
                                    .r = static_cast<int>(place.rotation)});
}

Routine MetaExecuter::MoveSync() {
  co_await Until([] { return static_cast<bool>(Scenes::FindWithTag("Player")); });
  co_await Until([this] { return isConnect; });
  // Searched again after the second wait, during which the avatar may have gone.
  const auto player = Scenes::FindWithTag("Player");
  if (!player) co_return;
  _characterParts = player->GetComponent<CharacterParts>();
  _characterNav = player->GetComponent<CharacterNav>();
  if (!_characterNav) co_return Debug::LogWarning("MetaExecuter: the player's avatar cannot walk");
  while (true) {
    // The wait also ends when the avatar is destroyed, or the routine would use a dead reference;
    // the next line then leaves the loop.
    co_await Until([this] { return !_characterNav || _characterNav->IsChangedCoordinate(); });
    if (!_characterNav) co_return;
    // While the socket is not in play the move is dropped, not stored. The loop goes on and a
    // later change sends the place of that moment.
    if (m_SocketHandler->IsPlayingSocketHandler()) {
      const Vec3 at = _characterNav->Object()->Position();
      const auto yaw = static_cast<int>(_characterNav->Object()->Euler().y);
      m_SocketHandler->Send<META_MOVECMD>(META_MOVECMD{at.x, at.y, at.z, yaw}.ToText());
      playerCheck->UpdateState();
    }
    // Caps the rate of sending: steps taken during the delay merge into one message with the
    // latest position.
    co_await Delay(SYNC_MOVE_SEC);
  }
}

void MetaExecuter::GetChannelInfo() { SendChannelCommand(); }

void MetaExecuter::SendChannelCommand() {
  // The answer arrives in Receive_Meta_Channel. Besides the poll, finished additions call this
  // too, to bring the list up to date.
  if (m_channel) m_SocketHandler->Send(META_CHANNELCMD{.type = m_channel->type, .house = m_channel->house});
}

// Leaving

void MetaExecuter::EndConnection() {
  // Goes out first, while the socket can still carry it. This is the move to another server:
  // unlike Disconnect, it leaves the inactivity check and a running retry alone.
  Send_Exit();
  CancelCalls(this, "GetChannelInfo");
  m_channel.reset();
  isConnect = false;
  // This socket's end is no loss to recover from.
  m_SocketHandler->CloseAction.Remove(this, &MetaExecuter::OnSocketClose);
  m_SocketHandler->StopConnect();
  m_SocketHandler->ClearJobQueue();
  m_moveSync.Stop();
  ClearWorld();
}

void MetaExecuter::Disconnect(bool isRetry) {
  // Outdates pending list replies and creations; those waiting for their turn wake up, see the old
  // number and end.
  ++m_connection;
  m_pendingAdds.clear();
  // A creation cut off by the disconnect must not block the next connection. Its own clean-up
  // compares m_creation, so it cannot release a later one's hold by mistake.
  _asyncRun = false;
  // Retry itself calls this with true, and stopping m_retry then would end the very routine that
  // is to reconnect.
  if (!isRetry) m_retry.Stop();
  Send_Exit();
  CancelCalls(this, "GetChannelInfo");
  // Reset before the socket stops, so that OnSocketClose finds no channel and starts no recovery
  // from a close that was wanted.
  m_channel.reset();
  if (const auto master = GameMaster::InstanceUnlessQuitting(); master && master->IsCreateMasterCanvas())
    master->ChangeChannel("");
  m_SocketHandler->StopConnect();
  m_SocketHandler->ClearJobQueue();
  if (!isRetry) playerCheck->CheckStop();
  ClearWorld();
  m_moveSync.Stop();
}

void MetaExecuter::ClearWorld() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  // Either part can be missing, as when no floor is loaded, so each is cleared on its own.
  if (master->characterGround) master->characterGround->RemoveAllPlayers();
  if (master->characterGroundHUD) master->characterGroundHUD->DisableAllCharacterHUD();
}

void MetaExecuter::Send_Exit() { m_SocketHandler->Send(META_EXITCMD{}); }

void MetaExecuter::Send_Change() {
  // Away from a channel there is nobody to tell.
  if (!m_SocketHandler->IsPlayingSocketHandler()) return;
  const auto master = GameMaster::InstanceUnlessQuitting();
  const auto parts = master ? master->playerParts : nullptr;
  // Without an avatar the player is reported as not mounted, with mount 0.
  m_SocketHandler->Send(META_CHANGECMD{.UserInfo = master->GetMyUserInfo(),
                                       .badge = kBadge,
                                       .grade = MainMenuProfile::GetGradeValue(-1),
                                       .isMount = parts && parts->isMount(),
                                       .mountId = parts ? parts->mountId : 0});
}

void MetaExecuter::Send_ChangeSymbol(const META_SYMBOLCHANGECMD& command) { m_SocketHandler->Send(command); }

void MetaExecuter::Send_ChangeChannel(const ChannelInfo& channelInfo) {
  // Three cases: the same topic does nothing, the same server gets a new announcement over the
  // open socket, and another server gets a full connect. The last two also drop the world chat of
  // the channel left behind.
  if (m_channel && m_channel->Topic() == channelInfo.Topic()) return;
  if (m_channel && m_channel->url == channelInfo.url) {
    // m_channel is not changed here. AddUsers switches it once the server has answered with the
    // channel and its users.
    SendAdd(channelInfo);
  } else {
    Connect(channelInfo, false);
  }
  ChatManager::Instance()->RemoveChannelChats(ChatManager::TOPIC_KIND::WORLD);
}

// A lost socket

void MetaExecuter::OnSocketClose() {
  Debug::Log("MetaExecuter RetryConnet {}", retryCount);
  isConnect = false;
  // Outside the world scenes the connection is not needed, so its loss is let go.
  if (!InWalkableScene()) return Debug::Log("MetaExecuter not steet");
  // Passed by value, because Retry begins with Disconnect, which resets m_channel.
  if (m_channel) Restart(m_retry, Retry(*m_channel));
}

Routine MetaExecuter::Retry(ChannelInfo channel) {
  Disconnect(true);
  // No attempt is counted or made while the application is paused.
  co_await While([] { return Engine::Get().IsPaused(); });
  // Tested before counting: with a limit of N, N attempts are made and the next loss shows the
  // popup.
  if (retryCount >= kRetryLimit) co_return ShowGoHome(ToInt(POPUP_TYPE::NetworkMessage_Error));
  const auto reachable = [url = channel.url] {
    return Network::Reachability(url) != NetworkReachability::NotReachable;
  };
  co_await RealUntilOrAfter(kNoNetworkLimit, reachable);
  // Asked once more, since the wait ends either with the network back or with the five seconds
  // over.
  if (!reachable()) {
    playerCheck->CheckStop();
    co_return ShowGoHome(ToInt(POPUP_TYPE::NetworkMessage_Error));
  }
  co_await Delay(kRetryWait);
  // Counted before connecting; OnOpened sets it back to zero if the attempt succeeds.
  ++retryCount;
  co_return Connect(channel, true);
}

void MetaExecuter::ShowGoHome(int popupType) {
  const auto type = static_cast<POPUP_TYPE>(popupType);
  // All three of the popup's delegates are the same, so whichever way it is answered the player
  // goes home.
  const PopupManager::Delegate home{this, [this, type] {
                                      // After a network failure the next visit starts with its
                                      // full number of attempts.
                                      if (type == POPUP_TYPE::NetworkMessage_Error) retryCount = 0;
                                      if (const auto master = GameMaster::InstanceUnlessQuitting())
                                        master->SceneToHome(true);
                                    }};
  PopupManager::Instance()->ShowPopup(type, home, home, home);
}

// The server's commands

void MetaExecuter::Receive_Meta_Channel(const META_CHANNEL& command) {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->IsCreateMasterCanvas()) {
    return Debug::LogError(
        "MetaExecuter | Receive_Meta_Channel | GameMaster Is Null = {} or MasterCanvas Is Null = {} || Cause : User "
        "Forced App Down?",
        !master, !master || !master->IsCreateMasterCanvas());
  }
  // An answer can still come in after the channel was left.
  if (!m_channel) return;
  m_channelList.assign(command.list.begin(), command.list.end());
  // The same order as in OnChannelList, so listeners get the channels by number whichever way the
  // list came.
  std::ranges::stable_sort(m_channelList, {}, &ChannelInfo::channel);
  master->masterCanvas()->mainMenu->sidePanel->ChangeChannel();
  master->ChangeChannel(std::to_string(m_channel->channel));
  OnChangeChannelInfoAction(m_channelList, *m_channel);
}

void MetaExecuter::Receive_Meta_Add(const META_ADD& command) {
  // USER_MAX has two meanings. With channel -1 there is no place and the player goes home; with a
  // real number, say 4, a popup appears and the addition goes on.
  if (command.error == META_ERROR::NOT_EXIST_CHANNEL ||
      (command.error == META_ERROR::USER_MAX && command.channel == -1)) {
    return ShowGoHome(ToInt(POPUP_TYPE::MetaChannelMax));
  }
  if (command.error == META_ERROR::USER_MAX) PopupManager::Instance()->ShowPopup(POPUP_TYPE::MetaChannelMaxChange);
  if (!command.user) return;
  // The player's own addition brings the users already in the channel; somebody else's brings that
  // one user.
  if (command.user->n64 == nickname64()) {
    Start(AddUsers(command.userList, command.channel, m_connection));
  } else {
    // Entered before the creation starts, so that an exit arriving meanwhile has an entry to
    // remove.
    m_pendingAdds.insert(command.user->n64);
    Start(AddUser(*command.user, m_connection));
  }
}

Task<> MetaExecuter::AddUsers(std::vector<MetaUser> users, int channel, int connection) {
  if (users.empty() || !IsCurrent(connection)) co_return;
  // The list is the whole population of the channel, so it replaces the characters that stand
  // there instead of joining them.
  ClearWorld();
  const std::string own = nickname64();
  // All are entered before the first is made. If C leaves while A is being created,
  // Receive_Meta_Exit removes C's entry and C's turn is skipped.
  for (const MetaUser& user : users) {
    if (user.n64 != own) m_pendingAdds.insert(user.n64);
  }
  for (const MetaUser& user : users) {
    if (user.n64 == own) continue;
    co_await CreateCharacter(user, connection);
    if (!IsCurrent(connection)) co_return;
  }
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (master->characterGroundHUD) master->characterGroundHUD->InitMetaChannel();
  // Takes over the channel the server named, which can differ from the one asked for. A house
  // keeps its made-up entry.
  if (m_channel->type != CHANNEL_TYPE::HOUSE) {
    const auto listed = std::ranges::find(m_channelList, channel, &ChannelInfo::channel);
    if (listed != m_channelList.end()) m_channel = *listed;
  }
  SendChannelCommand();
}

Task<> MetaExecuter::AddUser(MetaUser user, int connection) {
  // The list is asked for again just when a character really came to be; a failed or called-off
  // one changes nothing.
  if (co_await CreateCharacter(user, connection)) SendChannelCommand();
}

Task<bool> MetaExecuter::CreateCharacter(MetaUser user, int connection) {
  // One creation at a time. The wait also ends for an outdated connection, which would otherwise
  // hang on behind newer work.
  co_await Until([this, connection] { return !_asyncRun || !IsCurrent(connection); });
  const auto pending = m_pendingAdds.find(user.n64);
  // A missing entry means the player left while waiting for this turn.
  if (!IsCurrent(connection) || pending == m_pendingAdds.end()) co_return false;
  const auto master = GameMaster::InstanceUnlessQuitting();
  // The floor was left while the channel's answer was on its way: there is no one to make.
  if (!master || !master->characterGround) {
    m_pendingAdds.erase(pending);
    co_return false;
  }
  _asyncRun = true;
  // A failed or abandoned creation must not hold up the next ones, not even those of a later connection.
  const int creation = ++m_creation;
  // Runs on every way out, exceptions included. If creation 5 is abandoned and 6 has begun, the
  // end of 5 finds 5 != 6 and leaves _asyncRun set for 6.
  const Finally done([this, creation] {
    if (creation == m_creation) _asyncRun = false;
  });

  try {
    // A failure here costs this one character; its entry is dropped and those behind it go on.
    master->characterGround->AddPlayer(user);
  } catch (const std::exception& failure) {
    Debug::LogError("MetaExecuter: {} could not be made: {}", user.n64, failure.what());
    if (const auto left = m_pendingAdds.find(user.n64); left != m_pendingAdds.end()) m_pendingAdds.erase(left);
    co_return false;
  }
  const Ref<CharacterNav> nav = master->characterGround->GetPlayerNav(user.n64);
  if (master->characterGroundHUD)
    co_await master->characterGroundHUD->AddCharacterHUD(nav ? nav->MyCharacterParts() : nullptr, user);

  // Looked up again, because during the wait an exit or a disconnect may have erased the entry and
  // made the earlier iterator invalid.
  const auto still = m_pendingAdds.find(user.n64);
  const bool isLeft = still == m_pendingAdds.end();
  if (!isLeft) m_pendingAdds.erase(still);
  // The player left, or the channel ended, while the character was being made.
  if (!IsCurrent(connection) || isLeft) {
    // Receive_Meta_Exit may already have removed this player, but the HUD can be finished after
    // that, so both are removed here again.
    if (master->characterGround) master->characterGround->RemovePlayer(user.n64);
    if (master->characterGroundHUD) master->characterGroundHUD->RemoveCharacterHUD(user.n64);
    co_return false;
  }
  if (master->roomCharacterHandler && user.userInfo)
    master->roomCharacterHandler->UpdateGroundPlayer(user.userInfo->nickname);
  co_return true;
}

void MetaExecuter::Receive_Meta_Move(const META_MOVE& command) {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->characterGround) return;
  // One bad coordinate rejects the whole move, before it can reach navigation or the distances.
  if (!IsPlace(command.x) || !IsPlace(command.y) || !IsPlace(command.z))
    return Debug::LogWarning("MetaExecuter: a move of {} lies nowhere on the floor", command.n64);
  // The player's own move comes back too. It alters the distance to everybody, so all are
  // recalculated; another's move alters just that one.
  if (command.n64 == nickname64()) {
    master->characterGround->CalculateCharactersDistance();
    if (master->characterGroundHUD) master->characterGroundHUD->CalculateCharactersDistance();
    if (_characterNav) _characterNav->SyncCoordinate({command.x, command.y, command.z});
    return;
  }
  const Ref<CharacterNav> nav = master->characterGround->GetPlayerNav(command.n64);
  // A move can come before its character is made; it is then ignored.
  if (!nav) return;
  nav->SetMoveDestination({command.x, command.y, command.z});
  master->characterGround->CalculateCharactersDistance(nav, command.n64);
  if (master->characterGroundHUD) master->characterGroundHUD->CalculateCharactersDistance(nav, command.n64);
}

void MetaExecuter::Receive_Meta_Change(const META_CHANGE& command) {
  // The player's own look is already applied locally, so its echo is skipped.
  if (!command.user || command.user->n64 == nickname64()) return;
  Start(ChangeUser(*command.user, m_connection));
}

Task<> MetaExecuter::ChangeUser(MetaUser user, int connection) {
  const auto master = GameMaster::InstanceUnlessQuitting();
  master->characterGround->AddPlayer(user);
  Ref<CharacterNav> nav = master->characterGround->GetPlayerNav(user.n64);
  if (master->characterGroundHUD)
    co_await master->characterGroundHUD->AddCharacterHUD(nav ? nav->MyCharacterParts() : nullptr, user);
  if (!IsCurrent(connection)) co_return;
  // Fetched again after the wait, in which the character may have been removed or replaced.
  nav = master->characterGround->GetPlayerNav(user.n64);
  if (nav) nav->SetMount(user.isMount, user.mountId);
}

void MetaExecuter::Receive_Meta_Symbol_Change(const META_SYMBOLCHANGE& command) {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->characterGround || !master->characterGroundHUD) return;
  // A change for somebody not on the ground is ignored.
  if (const Ref<CharacterNav> nav = master->characterGround->GetPlayerNav(command.n64)) {
    master->characterGroundHUD->UpdateCharacterHUDSymbol(nav->MyCharacterParts(), command.n64, command.symbol,
                                                         command.frame);
  }
}

void MetaExecuter::Receive_Meta_Exit(const META_EXIT& command) {
  // The player's own leaving is cleaned up by Disconnect and EndConnection, not by the echo.
  if (command.n64 == nickname64()) return;
  // A creation that waits for its turn is called off.
  if (const auto pending = m_pendingAdds.find(command.n64); pending != m_pendingAdds.end())
    m_pendingAdds.erase(pending);
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  // Also needed when an entry was pending, since the character may be on the ground already while
  // its HUD is still being made.
  if (master->characterGround) master->characterGround->RemovePlayer(command.n64);
  if (master->characterGroundHUD) master->characterGroundHUD->RemoveCharacterHUD(command.n64);
}

}  // namespace quellin
