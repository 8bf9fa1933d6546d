/*
 * Carries out the orders that the back end sends over the bus. An envelope is decrypted, decoded
 * and parsed, then a switch on the command's type raises an event in `NatsEvents`, signs the
 * player out, or starts a web request whose answer raises the event. What throws while a command
 * is read or carried out is caught and logged in `CommandMessage`, so the message loop goes on.
 */
#include "core/config.h"
#include "core/crypto.h"
#include "core/debug.h"
#include "data/csv/product_scripts.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "net/http/routes/tournament.h"
#include "net/http/routes/tournament_ticket.h"
#include "net/http/web_executer.h"
#include "net/models/house.h"
#include "net/models/rolling_notice_data.h"
#include "net/nats/nats_events.h"
#include "net/nats/nats_executer.h"
#include "net/secrets.h"

// The back end's commands.
namespace quellin {
namespace {

using TournamentType = TournamentData::TOURNAMENT_TYPE;

constexpr std::string_view kRestrainedUser = "99";
constexpr float kRollingNoticeTime = 50;

void OnRollingNotice(const RollingNoticeData& notice) {
  if (notice.isDelete) return NatsEvents::Get().RollingNoticeStopped(notice.index);
  NatsEvents::Get().RollingNoticeStarted(notice.index, notice.eng, kRollingNoticeTime);
}

// The value is read as a `House` only when the purchase's id is the key of the `CreateSmall`
// product. Without the script or that entry `club` is null, and the purchase is passed over.
void OnPurchase(const NatsRecords::XSollaPurchaseData& purchase) {
  const auto* products = GetScript<ProductScript>();
  const auto* club = products ? products->GET_KIND(ProductScriptData::ProductKind::CreateSmall) : nullptr;
  if (club && purchase.id == club->GetKey()) NatsEvents::Get().ClubPurchased(DecodeRecord<House>(purchase.value));
}

void OnTransfer(const NatsRecords::VirtualCurrencyCommandData& transfer) {
  using enum NatsRecords::VirtualCurrencyCommandData::Kind;
  // A withdrawal raises its event only in one of these two end states, a deposit whatever its
  // action is.
  const bool isOver = transfer.action == "Failed" || transfer.action == "Success";
  if (transfer.kind == Deposit) NatsEvents::Get().DepositLimitsChanged();
  if (transfer.kind == Withdrawal && isOver) NatsEvents::Get().WithdrawLimitsChanged();
}

// The one that starts first among those that can still be entered; null when there is none.
const TournamentData* NextOfType(const std::vector<TournamentData>& tournaments, TournamentType type) {
  const TournamentData* next = nullptr;
  for (const TournamentData& each : tournaments) {
    // Entry ends at `enterTime`, that moment included. At 12:00, a tournament with entry until
    // 12:00 is skipped; of two open until 12:10 that start at 12:20 and 12:15, the second is
    // taken. On equal starts the earlier in the list stays.
    if (each.Type() != type || each.IsSitAndGo() || each.enterTime <= DateTime::UtcNow()) continue;
    if (!next || each.startTime < next->startTime) next = &each;
  }
  return next;
}

void AnnounceNext(const std::vector<TournamentData>& special) {
  // The first type with a tournament ends the loop, so Special is announced only when no Royal can
  // be entered. An empty list sends null for both types; a list with entries but none to enter
  // sends nothing, and the notices stay.
  for (const TournamentType type : {TournamentType::Royal, TournamentType::Special}) {
    const TournamentData* next = NextOfType(special, type);
    if (next || special.empty()) NatsEvents::Get().TournamentNoticeChanged(type, next);
    if (next) return;
  }
}

}  // namespace

void NatsExecuter::CommandMessage(const NetMessage& envelope) {
  try {
    const std::string json = DecodeBase64(
        Crypto::AESDecrypt256(envelope.message, Config::SERVER_COMMAND_AES_KEY(), Config::SERVER_COMMAND_AES__IV()));
    const auto command = ReadRecord<ServerCommand>(json);
    // Comes after the parse, so text that is not a command throws before it is logged here.
    Debug::Log("[ServerCommnad] : {}", MaskSecrets(json));
    Execute(command);
  } catch (const std::exception& failure) {
    Debug::LogError("CommandMessage error : {}", failure.what());
  }
}

void NatsExecuter::Execute(const ServerCommand& command) {
  const NatsEvents& events = NatsEvents::Get();
  const std::string& value = command.value;
  switch (command.type) {
    using enum ServerCommand::Type;
    case ChangeUserState:
      if (value == kRestrainedUser) SignOut(FormatText(Lang::GET_UI("ERROR_RESTRAINED_USER"), Config::SUPPORT_EMAIL()));
      return;
    case LogoutUser:
      return SignOut(Lang::GET_UI("ERROR_LOGOUT_USER"));
    case RollingNotice:
      return OnRollingNotice(ReadRecord<RollingNoticeData>(value));
    case ChanegeTournamentState:
      ReadRecord<ChangeTournamentState>(value);  // only checked: tournaments follow the clock
      return;
    case XsollaPurchaseSuccess:
      return OnPurchase(ReadRecord<XSollaPurchaseData>(value));
    case UpdateUserBuyin:
      return events.WalletChanged();
    case NoticeVirtualCurrency:
      return OnTransfer(ReadRecord<VirtualCurrencyCommandData>(value));
    case UpdateUserTicket:
      return Start(RefreshTickets());
    case CreateTournament:
      return Start(RefreshTournamentNotice());
    case UpdateAgentState:
      return events.AgentStateChanged(FromValue<int>(value));
    case AgentMessageSend:
      return events.AgentMessageReceived(ReadRecord<AgentMessageSendData>(value));
    case CreateTournamentFromGameServer: {
      // This value has the encoded form that `EncodeRecord` makes, unlike the values that go
      // through `ReadRecord`.
      const auto tournament = DecodeRecord<TournamentData>(value);
      events.TournamentCreated(tournament);
      return RecvCreateTournamentAction(tournament);
    }
    case UserAgentRequestAccepted: {
      const auto accepted = ReadRecord<AcceptAgentRequestData>(value);
      return Debug::Log("AccpetAgent Requset Data = User Nickname : {} , Agent NickName : {}", accepted.nickname,
                        accepted.agentNickname);
    }
    default:
      return Debug::Log("dd");
  }
}

void NatsExecuter::SignOut(const std::string& reason) {
  // Also cancels the life check, which would otherwise subscribe again after the sign-out.
  StopNetwork();
  NatsEvents::Get().SignedOutByOperator(reason);
}

Task<> NatsExecuter::RefreshTickets() {
  const auto tickets = co_await _gameMaster->GetWebExecuter()->Call(TournamentTicketInfo());
  if (!tickets) co_return;
  if (!tickets->IsDone()) co_return NatsEvents::Get().RequestFailed(TournamentTicketInfo::GetRoute(), tickets->error);
  NatsEvents::Get().TicketsReceived(tickets->list);
}

Task<> NatsExecuter::RefreshTournamentNotice() {
  const DateTime now = DateTime::UtcNow();
  const TournamentGetListByTime request{.startTime = RouteTime(now), .endTime = RouteTime(now.AddHours(1))};
  const auto lists = co_await _gameMaster->GetWebExecuter()->Call(request);
  if (!lists) co_return;
  if (!lists->IsDone()) co_return NatsEvents::Get().RequestFailed(request.GetRoute(), lists->error);
  // The tournament announced lies inside `lists`, which ends with this coroutine, so a listener
  // that keeps it needs a copy.
  AnnounceNext(lists->s_l);
}

}  // namespace quellin
