/*
 * Supplies a slot machine with its configuration, spins, bonus results and jackpot figures, either
 * from the slot server or from rules run on the client, as `_serverType` decides. `OnInitialize`
 * must come first: it settles the type, prepares the web executer and starts `Connect`, which
 * obtains a token if needed and loads `_slotInitData`. Spin replies from either source are checked
 * against that configuration before the callback sees them. Failures go to the scene root through
 * `Host`, as a refund or an error state, together with a popup. Requests may outlive the scene
 * root, so code that resumes after a wait tests `_slotMain` before using `Host`.
 */
#include "slots/flow/server/virtual_server.h"

#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "core/config.h"
#include "core/debug.h"
#include "data/csv/script_data_loader.h"
#include "data/json/slot_data_table.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "net/http/routes/slot_lobby.h"
#include "net/http/routes/token.h"
#include "net/http/web_executer.h"
#include "slots/rules/slot_machine_rules.h"
#include "slots/rules/slot_utils.h"
#include "ui/overlays/wait_overlay.h"

namespace quellin {
namespace {

// Codes of the popup that the client shows itself.
constexpr int kInitFailed = 3, kBetFailed = 4, kRetriedConfigFailed = 5;

// Asks whether the game master exists without creating it. Throughout this code, its absence means
// that the scene runs on its own.
bool WithGameMaster() { return GameMaster::IsCreateInstance(); }

// The table is asked for only once loaded; until then there are no tickets, and callers must
// accept null.
SlotData_Property* TicketsOf(int slotIdx) {
  return SlotData_Table::IsLoaded() ? SlotData_Table::Instance()->GetProperty(slotIdx) : nullptr;
}

// A request that fails in transport, as the executer reports it, is sent again.
struct Attempt {
  bool lost = false;
};

}  // namespace

VirtualServer::VirtualServer() = default;
VirtualServer::~VirtualServer() = default;

void VirtualServer::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_serverType, TestTotalCoin, _cheat, _txtInitData, _txtRules, _txtStartStrips, _txtSpinBetData,
                  _isTest, _testIndex);
}

// Throws both when `_slotMain` is empty and when it lacks the host interface, so it is no way to
// test whether the machine is still there.
ISlotServerHost& VirtualServer::Host() const {
  auto* host = dynamic_cast<ISlotServerHost*>(_slotMain.Get());
  if (!host) throw std::logic_error("the result source serves no scene root");
  return *host;
}

bool VirtualServer::TestCoin() const { return _serverType == eServerType::Test && !WithGameMaster(); }

Decimal VirtualServer::GetLastBalance() const {
  return _serverType == eServerType::Server ? _slotInitData.Data().lastBalance : Decimal(kStandAloneBalance);
}

Decimal VirtualServer::GetSymbolPrize(std::string_view symbolName, int count) const {
  return _slotInitData.GetSymbolPrize(symbolName, count, Host().CurrentStake().betMoney);
}

// With the game master this loads nothing. Otherwise the script data is awaited before the slot
// table is requested.
Task<> VirtualServer::InitScriptDataLoader() {
  if (WithGameMaster()) co_return;
  co_await ScriptDataLoader::Init();
  co_await SlotData_Table::GetInstance();
}

void VirtualServer::OnInitialize(Ref<Component> host, int slotIdx, eServerType serverType, Callback<void(bool)> onInit,
                                 Callback<void(Decimal, Decimal)> onValue, Callback<> onFailed) {
  _slotMain = host;
  _slotIdx = slotIdx;
  // Copied before `onValue` is moved into `Connect`, because `ChangeInitialize` passes the same
  // callback again.
  m_onValue = onValue;
  // An explicit type wins. Without one, a game master or a split screen selects the server and
  // clears any cheat or free event; otherwise the type set on the component stays.
  if (serverType != eServerType::None) {
    _serverType = serverType;
  } else if (WithGameMaster() || SlotData_Table::Windows().division) {
    _serverType = eServerType::Server;
    _cheat = eCheat::Normal;
    _freeEvent = eFreeEvent::Normal;
  }
  // `Connect` calls through `webExecuter`, so it has to exist before the task starts.
  InitWebExecuter();
  Start(Connect(std::move(onInit), std::move(onValue), std::move(onFailed)));
  _isConnectServer = true;
}

// Runs the whole initialization again under another type, with the wait overlay up until one of
// the two callbacks ends it. Asking for the current type returns at once, without calling
// `onChanged`.
void VirtualServer::ChangeInitialize(eServerType serverType, Callback<void(bool)> onChanged) {
  if (serverType == _serverType) return;
  UIGameWaitPacket::StartWaitPakcet();
  const eServerType before = _serverType;
  OnInitialize(_slotMain, _slotIdx, serverType,
               {this,
                [this, onChanged](bool loaded) {
                  // The host takes over the new configuration and balance while the overlay is
                  // still up, before `onChanged` hears of it.
                  if (loaded) Host().OnConfigurationChanged(_slotInitData.Data().lastBalance);
                  UIGameWaitPacket::EndWaitPacket();
                  onChanged(loaded);
                }},
               m_onValue, {this, [this, before, onChanged] {
                             // Reached when the configuration was lost in transport after its
                             // retries. `_slotInitData` still holds the former configuration, so
                             // restoring the type is enough; the totals are asked for again
                             // because `Connect` had requested them under the new type.
                             _serverType = before;
                             RecvWinLoseAll(m_onValue);
                             UIGameWaitPacket::EndWaitPacket();
                             onChanged(false);
                           }});
}

void VirtualServer::InitWebExecuter() {
  // `OnInitialize` sets the flag after the first pass, so a change of type keeps the executer and
  // its token source.
  if (_isConnectServer) return;
  webExecuter = GetComponent<WebExecuter>();
  if (!webExecuter) webExecuter = Object()->AddComponent<WebExecuter>();
  Ref<IAuthTokenSource> auth;
  if (WithGameMaster() && GameMaster::Instance()->authExecuter) {
    auth = GameMaster::Instance()->authExecuter.get();
  } else {
    // The same key and vector as the game master's, from the deployment: none is built in.
    m_ownAuthExecuter = IAuthExecuter::Create(false, webExecuter);
    m_ownAuthExecuter->Init(Config::Entry("AUTH_AES_KEY"), Config::Entry("AUTH_AES_IV"));
    auth = m_ownAuthExecuter.get();
  }
  webExecuter->Init(Config::SLOT_WEB_SERVER_SILVER_URL(), auth, {});
}

Task<> VirtualServer::Connect(Callback<void(bool)> onInit, Callback<void(Decimal, Decimal)> onValue,
                              Callback<> onFailed) {
  // Only the server type needs a token, and one obtained earlier is reused. It is held by the
  // `WebExecuter` class and not by this component, so it outlasts a change of type.
  if (_serverType == eServerType::Server && WebExecuter::token().GetToken().empty()) {
    const auto issued =
        co_await webExecuter->Call(JWTIssue{}, {.baseUrl = Config::WEB_SERVER_URL(), .networkErrorAction = {}});
    if (!issued) co_return;
    if (!issued->IsDone()) co_return NetworkErrorMsg(false, issued->error);
    WebExecuter::token().SetToken(issued->token);
  }
  // Asked beside the configuration, not after it.
  RecvWinLoseAll(std::move(onValue));
  if (_serverType == eServerType::Server && !WithGameMaster()) {
    // With the game master the lobby has fetched them.
    const auto lists = co_await webExecuter->Call(SlotEventList{});
    // A list that does not arrive is no obstacle: the connection goes on without tickets.
    if (lists && lists->IsDone() && SlotData_Table::IsLoaded()) {
      for (const SlotEventListData& tickets : lists->slotEventList) SlotData_Table::Instance()->AddTicketItem(tickets);
    }
  }
  if (_serverType == eServerType::Test && !WithGameMaster()) {
    // A scene on its own lists one empty set of tickets, as the stand-alone builds always have.
    if (SlotData_Table::IsLoaded()) {
      // Seven items match the seven selections that `UpdateFreeEvent` accepts, 0 to 6.
      SlotEventListData tickets{.slotIdx = 85, .items = std::vector<SlotEventListItem>(7)};
      tickets.items[6] = {.betLevel = 1, .count = 0};
      SlotData_Table::Instance()->AddTicketItem(tickets);
    }
  }
  // Refused means the cause has already been reported, so only `onInit` hears of it. Lost has
  // shown nothing yet: with `onFailed` the player stays in the machine and the caller recovers,
  // without it the popup leads to the lobby.
  const Loading loading = co_await RecvInitData();
  if (loading == Loading::Loaded) co_return onInit(true);
  if (loading == Loading::Lost && onFailed) {
    NetworkErrorPopup(kRetriedConfigFailed, {}, false);
    co_return onFailed();
  }
  if (loading == Loading::Lost) NetworkErrorPopup(kInitFailed, {}, true);
  onInit(false);
}

// Repeats a request after a transport failure, one second apart, for at most MAX_RETRY_COUNT
// repeats after the first call. A reply, even a refusal, ends the loop, and so does a failure of
// another kind. With `isGoLobby` false it also stops once the machine has been left; the
// configuration request passes true and keeps trying.
template <class Request>
Task<std::optional<typename Request::Response>> VirtualServer::Retried(Request request, bool isGoLobby) {
  for (int retry = 0;; ++retry) {
    // A fresh flag for each call, so an earlier failure cannot count against a later one. The
    // callback refers to it, which holds because the call is awaited within the same pass.
    Attempt attempt;
    auto reply =
        co_await webExecuter->Call(request, {.networkErrorAction = {this, [&attempt] { attempt.lost = true; }}});
    if (reply || !attempt.lost || retry >= MAX_RETRY_COUNT || (!isGoLobby && !_slotMain)) co_return reply;
    Debug::Log("retry : {}", isGoLobby ? "True" : "False");
    co_await Delay(1s);
  }
}

Task<VirtualServer::Loading> VirtualServer::RecvInitData() {
  if (_serverType == eServerType::None) co_return Loading::Refused;
  // Only a scene on its own plays entirely from its texts. The test type under a game master goes
  // on below and asks the server for the configuration.
  if (_serverType == eServerType::Test && !WithGameMaster()) {
    try {
      TestRecvInitData();
    } catch (const DataError& error) {
      Debug::LogError("The slot's own data cannot be played: {}", error.what());
      co_return Loading::Refused;
    }
    co_return Loading::Loaded;
  }
  // The machine was left before its configuration was asked for.
  if (!_slotMain) co_return Loading::Refused;
  std::optional<SlotInitData> reply;
  try {
    reply = co_await Retried(ReqSlotInitData{.slotIdx = _slotIdx, .slotBayNumber = Host().CurrentStake().bay}, true);
  } catch (const Cancelled&) {
    co_return Loading::Refused;  // maintenance or an unreadable reply, which the client has shown
  }
  if (!reply) co_return Loading::Lost;
  if (!reply->IsDone()) {
    NetworkErrorMsg(false, reply->error);
    co_return Loading::Refused;
  }
  try {
    // Checked before it is stored, so a configuration that cannot be played leaves the former one
    // in place.
    CheckInitData(*reply);
  } catch (const DataError& error) {
    Debug::LogError("The slot server's configuration cannot be played: {}", error.what());
    NetworkErrorPopup(kInitFailed, {}, true);
    co_return Loading::Refused;
  }
  Debug::Log("@@@@@@@@@@@@ BALANCE Init : {}", Format("N0", reply->lastBalance));
  _slotInitData = SlotConfiguration(*reply);
  // Returns at once for the server type; for a test under the game master it adds the client rules
  // to the server's configuration.
  TestRecvInitData();
  co_return Loading::Loaded;
}

void VirtualServer::TestRecvInitData() {
  if (_serverType == eServerType::Server) return;
  if (WithGameMaster()) {
    // The server's configuration is kept, but its stack counters belong to the player's real game,
    // so the test starts them at zero.
    for (int& count : _slotInitData.Data().stackCnt) count = 0;
  } else {
    if (!_txtInitData) throw DataError("the result source has no init data");
    SlotInitData data = ReadBody<SlotInitData>(_txtInitData->Text());
    CheckInitData(data);
    _slotInitData = SlotConfiguration(std::move(data));
  }
  _slotInitData.Data().lastBalance = TestTotalCoin;
  m_startRows = _txtStartStrips ? FromJson<Strips>(_txtStartStrips->Text()) : Strips();
  // Last, because the rules are built from the configuration and balance set above.
  MakeLogic();
}

void VirtualServer::MakeLogic() {
  SlotMachineData data{.initData = _slotInitData.Data()};
  if (_txtRules) data.settings = FromJson<SlotRulesSettings>(_txtRules->Text());
  _clientLogic = MakeSlotRules(_slotIdx, data);
  _clientLogic->SetTraced(true);
  // Canned replies need both the switch and the text; otherwise the rules work out each result
  // themselves.
  if (_isTest && _txtSpinBetData) {
    _clientLogic->SetCannedReplies(FromJson<std::vector<SlotBetData>>(_txtSpinBetData->Text()), _testIndex);
  }
}

// The server's reply comes through a separate task, so this routine ends a frame later whether or
// not the reply is there. The client rules answer at once, before that frame passes.
Routine VirtualServer::RecvBetData(int slotIdx, Callback<void(SlotBetData)> callback) {
  if (_serverType == eServerType::Server) {
    Start(SendBet(slotIdx, std::move(callback)));
  } else if (_serverType == eServerType::Test && _clientLogic) {
    const ISlotServerHost::Stake stake = Host().CurrentStake();
    SlotRulesContext& context = _clientLogic->Context();
    // The whole context is replaced, so nothing set for the previous spin carries over into this
    // one.
    context = {.betLevel = stake.betLevel, .lineBet = stake.lineBet, .totalUserCoin = stake.balance};
    SlotBetData reply = _clientLogic->GetBetData();
    try {
      CheckBetData(reply, _slotInitData);
      // Called inside the try, so a `DataError` thrown while the reply is being taken in fails the
      // spin as well.
      callback(std::move(reply));
    } catch (const DataError& error) {
      Debug::LogError("A slot reply that cannot be shown: {}", error.what());
      FailSpin(kBetFailed);
    }
  }
  co_await NextFrame();
}

// With a balance of 900 after a stake of 100, the host is given 1,000; if nothing was taken it is
// given 900. Callers must know that the machine is still there, since `Host` throws otherwise.
void VirtualServer::FailSpin(int code) {
  const ISlotServerHost::Stake stake = Host().CurrentStake();
  // What the spin took comes back, and no more: nothing on a ticket.
  Host().DoSpinError(stake.balance + stake.taken);
  NetworkErrorPopup(code, {}, false);
}

Task<> VirtualServer::SendBet(int slotIdx, Callback<void(SlotBetData)> callback) {
  const ISlotServerHost::Stake stake = Host().CurrentStake();
  // Built once before the first wait, so a retry sends the same stake even if the player's
  // settings change meanwhile.
  const ReqSlotBetData request{.slotIdx = slotIdx,
                               .kind = kSlotWalletKind,
                               .betLevel = stake.betLevel,
                               .lineBet = stake.lineBet,
                               .isCheat = _cheat,
                               .type = _freeEvent,
                               .slotBayNumber = stake.bay};
  std::optional<SlotBetData> reply;
  try {
    reply = co_await Retried(request, false);
  } catch (const Cancelled&) {
    // Maintenance, an expired token or an unreadable reply: the client has shown it; the spin ends.
    if (_slotMain) FailSpin(kBetFailed);
    co_return;
  }
  // The machine was left while its spin was asked for: there is no one to tell.
  if (!_slotMain) co_return;
  if (!reply) co_return FailSpin(kBetFailed);
  // A cheat lasts for one answered spin. A spin that was lost keeps it for the next.
  _cheat = eCheat::Normal;
  if (!reply->IsDone()) co_return NetworkErrorMsg(true, reply->error, reply->lastBalance, reply->agentMsg);
  try {
    // Comes after the refusal test, since only an accepted reply has to fit the configuration.
    CheckBetData(*reply, _slotInitData);
  } catch (const DataError& error) {
    Debug::LogError("A slot reply that cannot be shown: {}", error.what());
    co_return FailSpin(kBetFailed);
  }
  callback(std::move(*reply));
}

void VirtualServer::RecvBonusBetData(Callback<void(SlotBonusBetData)> callback) {
  if (_serverType == eServerType::Server) return Start(SendBonusBet(std::move(callback)));
  if (_serverType == eServerType::Test && _clientLogic) {
    // Only the bet level is renewed; the rest of the context stays as the last spin left it,
    // unlike in `RecvBetData`.
    _clientLogic->Context().betLevel = Host().CurrentStake().betLevel;
    callback(_clientLogic->GetBonusBetData());
  }
}

Task<> VirtualServer::SendBonusBet(Callback<void(SlotBonusBetData)> callback) {
  std::optional<SlotBonusBetData> reply;
  try {
    reply =
        co_await Retried(ReqSlotBonusBetData{.slotIdx = _slotIdx, .betLevel = Host().CurrentStake().betLevel}, false);
  } catch (const Cancelled&) {
    if (_slotMain) FailSpin(kBetFailed);
    co_return;
  }
  // As with the spin: the machine was left while the bonus was asked for.
  if (!_slotMain) co_return;
  if (!reply) co_return FailSpin(kBetFailed);
  // No balance is passed on, so a refund falls back on the host's current balance.
  if (!reply->IsDone()) co_return NetworkErrorMsg(true, reply->error);
  callback(*reply);
}

// Fetches figures with a single call and no retry. Whatever goes wrong comes back as an empty
// optional, so callers have one case to handle.
template <class Request>
Task<std::optional<typename Request::Response>> VirtualServer::Figures(Request request) {
  std::optional<typename Request::Response> reply;
  try {
    reply = co_await webExecuter->Call(request);
  } catch (const Cancelled&) {
    // The client has shown why; the caller hears nothing came, so that a waiting state can go on.
    co_return std::nullopt;
  }
  if (reply && !reply->IsDone()) {
    NetworkErrorMsg(false, reply->error);
    reply.reset();
  }
  co_return reply;
}

void VirtualServer::RecvJackpotData(int slotIdx, int betLevel,
                                    Callback<void(std::optional<SlotJackpotData>)> callback) {
  if (_serverType == eServerType::None) return;
  // Under a game master even the test type asks the server for the pots, while the minutes jackpot
  // calls below do so for the server type only.
  if (_serverType == eServerType::Test && !WithGameMaster()) return callback(std::nullopt);
  // The lambda captures nothing and takes its data as parameters, which are copied into the
  // coroutine's frame. Captures would be gone once this temporary lambda is destroyed, while the
  // task is still waiting.
  Start([](Ref<VirtualServer> self, ReqSlotJackpotData request, auto done) -> Task<> {
    done(co_await self->Figures(request));
  }(this, {.slotIdx = slotIdx, .betLevel = betLevel}, std::move(callback)));
}

void VirtualServer::RecvMinutesJackpotData(Callback<void(std::optional<SlotMinutesJackpotData>)> callback) {
  if (_serverType == eServerType::None) return;
  if (_serverType != eServerType::Server) return callback(std::nullopt);
  Start([](Ref<VirtualServer> self, auto done) -> Task<> { done(co_await self->Figures(ReqSlotMinutesJackpotData{})); }(
                                                   this, std::move(callback)));
}

void VirtualServer::RecvMinutesJackpotRewardData(Callback<void(std::optional<SlotMinutesJackpotRewardData>)> callback) {
  if (_serverType == eServerType::None) return;
  // Nothing, after a failure too, so that the waiting state can go back to idle.
  if (_serverType != eServerType::Server) return callback(std::nullopt);
  Start([](Ref<VirtualServer> self, auto done) -> Task<> {
    done(co_await self->Figures(ReqSlotMinutesJackpotRewardData{}));
  }(this, std::move(callback)));
}

void VirtualServer::RecvWinLoseAll(Callback<void(Decimal, Decimal)> callback) {
  // A split screen keeps the totals of all its windows itself.
  if (_serverType != eServerType::Server || SlotData_Table::Windows().division) return callback(0, 0);
  Start([](Ref<VirtualServer> self, auto done) -> Task<> {
    const auto totals = co_await self->Figures(SlotWinLoseAll{});
    // The two totals are read by position, so a shorter list is dropped and the callback is not
    // called.
    if (totals && totals->slotWinLose.size() >= 2) done(totals->slotWinLose[0], totals->slotWinLose[1]);
  }(this, std::move(callback)));
}

void VirtualServer::RecvUserBalance() {
  // The reply is not used here; the empty handler only completes the request.
  if (_serverType == eServerType::Server) webExecuter->Request(ReqSlotUpdateBalance{}, {this, [](const auto&) {}});
}

// Takes one ticket for the coming spin and returns its event. `SendBet` sends `_freeEvent` along,
// so this has to run before the spin is requested.
eFreeEvent VirtualServer::UpdateFreeEvent() {
  _freeEvent = eFreeEvent::Normal;
  SlotData_Property* property = TicketsOf(_slotIdx);
  if (!property || !property->ticket.Value() || property->ticketIndex.Value() == -1) return _freeEvent;
  // Changed as a copy and set back, so that the property sees a new value. With item 2 selected
  // and 4 tickets left, the event gets the value 3 and the count becomes 3.
  SlotEventListData list = *property->ticket.Value();
  const int selected = property->ticketIndex.Value();
  if (selected < 0 || selected >= std::ssize(list.items) || selected >= 7) return _freeEvent;
  _freeEvent = static_cast<eFreeEvent>(selected + 1);
  --list.items[selected].count;
  property->ticket.SetValue(list);
  return _freeEvent;
}

// Tidies the selection after a ticket spin. It stays while its item has tickets, moves to the
// first item that has some when it runs out, and is removed with the list when none are left.
void VirtualServer::EndUpdateFreeEvent() {
  SlotData_Property* property = TicketsOf(_slotIdx);
  // A spin that used no ticket leaves the player's tickets as they are: they are still theirs, and the list's rows
  // still offer them.
  if (!property || !property->ticket.Value() || property->ticketIndex.Value() == -1) return;
  const SlotEventListData& list = *property->ticket.Value();
  const int selected = property->ticketIndex.Value();
  const auto hasTickets = [](const SlotEventListItem& item) { return item.count > 0; };
  if (selected >= 0 && selected < std::ssize(list.items) && list.items[selected].count < 1) {
    // With counts {0, 2, 1} and item 0 selected, the selection moves to item 1.
    const auto next = std::ranges::find_if(list.items, hasTickets);
    if (next != list.items.end()) {
      property->ticketIndex.SetValue(static_cast<int>(next - list.items.begin()));
      property->ticketRefresh.SetValue(true);
      // The list itself has not changed, so its listeners have to be told explicitly.
      property->ticket.ForceNotify();
      return;
    }
  }
  if (std::ranges::any_of(list.items, hasTickets)) return;
  property->ticketIndex.SetValue(-1);
  // `list` refers into this value, so it must not be read from here on.
  property->ticket.SetValue(std::nullopt);
  property->ticketRefresh.SetValue(true);
}

void VirtualServer::NetworkErrorMsg(bool isRefund, int code, std::optional<Decimal> money, std::string agentMsg) {
  // The machine was left while its answer was awaited: there is no one to tell.
  if (!_slotMain) return;
  // Only codes above 100 on a refundable call give money back, and the player then stays in the
  // machine: the server's balance if it sent one, else the host's current one. With code 40, or
  // without a refund, the host enters its error state instead.
  if (isRefund && code > 100) {
    Host().DoSpinError(money ? *money : Host().CurrentStake().balance);
  } else {
    Host().EnterErrorState();
  }
  // Always asks for the lobby; `NetworkErrorPopup` drops that wish for codes above 100.
  NetworkErrorPopup(code, std::move(agentMsg), true);
}

void VirtualServer::NetworkErrorPopup(int code, std::string agentMsg, bool isGoLobby) {
  if (!_slotMain) return;  // as above
  if (!WithGameMaster()) Debug::LogError("Error : {}", code);
  // Only codes up to 100 send the player out of the machine.
  Host().ShowSlotError(code, std::move(agentMsg), isGoLobby && code <= 100);
}

REGISTER_COMPONENT(VirtualServer);

}  // namespace quellin
