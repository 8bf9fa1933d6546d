#include <fmt/format.h>

#include "net/http/routes/slot_lobby.h"
#include "practice/frame/routes.h"
#include "practice/slots/slot_tables.h"
#include "slots/rules/slot_routes.h"

// A machine's configuration, and its bets. The reply of a bet holds every turn that it plays.
namespace quellin::practice {
namespace {

// Free-play tickets, by machine: seven kinds each, as "game/eventList" lists them.
struct SlotTickets {
  bool given = false;
  std::map<int, std::vector<SlotEventListItem>> byMachine;
  RECORD_FIELDS(given, byMachine)
};

// A new player finds a few tickets on the first machines, to try them with.
SlotTickets TicketsOf(Call& call) {
  auto tickets = call.servers.accounts.Load<SlotTickets>(call.account.id);
  if (!tickets.given) {
    tickets.given = true;
    tickets.byMachine[2] = {{0, 3}, {}, {}, {0, 1}, {}, {}, {}};
    tickets.byMachine[19] = {{}, {1, 2}, {}, {}, {}, {}, {}};
    call.servers.accounts.Store(call.account.id, tickets);
  }
  return tickets;
}

bool IsBay(int bay) { return bay >= 0 && bay <= kBays; }

SlotInitData Init(Call& call, const ReqSlotInitData& request) {
  SlotTables& tables = call.servers.Get<SlotTables>();
  const SlotMachineData* machine = tables.Machine(request.slotIdx);
  Require(machine != nullptr, SlotBetData::ERROR_NO_MACHINE);
  Require(IsBay(request.slotBayNumber), SlotDivisionData::ERROR_BAD_BAY);
  // The player's rules at the machine start afresh, as a server would when a machine opens.
  tables.Reset(call.account.id, request.slotIdx);
  SlotInitData init = machine->initData;
  init.lastBalance = call.servers.ledger.Balance(call.account.id, BayCoin(request.slotBayNumber));
  return init;
}

// A refused bet still tells the balance, which the client shows again.
SlotBetData Refused(Call& call, int error, int bay) {
  SlotBetData reply;
  reply.error = error;
  reply.lastBalance = call.servers.ledger.Balance(call.account.id, BayCoin(IsBay(bay) ? bay : 0));
  return reply;
}

// A bonus ticket goes straight to its feature, so its reply must hold one: drawn by rules of their own, which leave
// what the player's rules collected as it was. The client plays such a reply from its second turn, in the free-spin
// window, without spinning the first: that turn opens the feature and wins nothing, or the balance would grow by a win
// that was never shown.
// None for a machine that has no feature to go to.
std::optional<SlotBetData> DrawFeature(SlotTables& tables, int slotIdx, const SlotRulesContext& context) {
  auto rules = tables.Scratch(slotIdx);
  rules->Context() = context;
  for (int attempt = 0; attempt < 100000; ++attempt) {
    SlotBetData reply = rules->MakeSlotBetData();
    if (reply.turn.size() >= 2 && reply.turn[0].prize.Sign() == 0 && reply.turn[1].reelIdx >= 10 &&
        reply.turn[1].reelIdx < 20) {
      return reply;
    }
  }
  return std::nullopt;
}

SlotBetData Bet(Call& call, const ReqSlotBetData& request) {
  SlotTables& tables = call.servers.Get<SlotTables>();
  const SlotMachineData* machine = tables.Machine(request.slotIdx);
  if (!machine) return Refused(call, SlotBetData::ERROR_NO_MACHINE, request.slotBayNumber);
  const auto& bets = machine->initData.betList;
  if (request.betLevel < 0 || request.betLevel >= std::ssize(bets) || request.lineBet < 1 || request.lineBet > 100 ||
      request.kind != kSlotWalletKind || !IsBay(request.slotBayNumber)) {
    return Refused(call, SlotBetData::ERROR_BAD_BET, request.slotBayNumber);
  }
  const int coin = BayCoin(request.slotBayNumber);
  const int ticketKind = static_cast<int>(request.type);
  ClientLogic& rules = tables.RulesOf(call.account.id, request.slotIdx);
  rules.Context().betLevel = request.betLevel;
  rules.Context().lineBet = request.lineBet;
  rules.Context().isTicket = ticketKind != 0;

  if (ticketKind != 0) {
    SlotTickets tickets = TicketsOf(call);
    auto& items = tickets.byMachine[request.slotIdx];
    items.resize(7);
    if (ticketKind < 1 || ticketKind > 7 || items[ticketKind - 1].count < 1) {
      return Refused(call, SlotBetData::ERROR_NO_TICKET, request.slotBayNumber);
    }
    --items[ticketKind - 1].count;
    call.servers.accounts.Store(call.account.id, tickets);
    // A ticket plays at its own bet level.
    rules.Context().betLevel = std::clamp(items[ticketKind - 1].betLevel, 0, static_cast<int>(bets.size()) - 1);
  } else if (!call.servers.ledger.Debit(call.account.id, coin, rules.BetMoney(), "slot bet")) {
    return Refused(call, SlotBetData::ERROR_NO_MONEY, request.slotBayNumber);
  }

  rules.Context().totalUserCoin = call.servers.ledger.Balance(call.account.id, coin);
  const bool isBonusTicket = IsBonusTicket(request.type);
  std::optional<SlotBetData> drawn;
  if (!isBonusTicket) {
    drawn = rules.GetBetData();
  } else if (!(drawn = DrawFeature(tables, request.slotIdx, rules.Context()))) {
    return Refused(call, SlotBetData::ERROR_BAD_BET, request.slotBayNumber);
  }
  SlotBetData reply = std::move(*drawn);
  reply.lastBalance = rules.Context().totalUserCoin;
  if (reply.totalPrize > 0) call.servers.ledger.Credit(call.account.id, coin, reply.totalPrize, "slot prize");
  return reply;
}

SlotBonusBetData BonusBet(Call& call, const ReqSlotBonusBetData& request) {
  SlotTables& tables = call.servers.Get<SlotTables>();
  const SlotMachineData* machine = tables.Machine(request.slotIdx);
  Require(machine != nullptr, SlotBetData::ERROR_NO_MACHINE);
  Require(request.betLevel >= 0 && request.betLevel < std::ssize(machine->initData.betList),
          SlotBetData::ERROR_BAD_BET);
  const auto& extra = machine->initData.reelList.front().exReel;
  Require(extra && !extra->empty(), SlotBetData::ERROR_BAD_BET);
  ClientLogic& rules = tables.RulesOf(call.account.id, request.slotIdx);
  rules.Context().betLevel = request.betLevel;
  SlotBonusBetData reply = rules.GetBonusBetData();
  if (reply.type == eBonusBetType::BONUS && reply.value > 0) {
    call.servers.ledger.Credit(call.account.id, Houses::kSlotPoint, reply.value, "slot bonus");
  }
  return reply;
}

// The machines pay no progressive jackpots; their panels show what the top pays of the bet would be.
SlotJackpotData Jackpot(Call& call, const ReqSlotJackpotData& request) {
  const SlotMachineData* machine = call.servers.Get<SlotTables>().Machine(request.slotIdx);
  Require(machine != nullptr, SlotBetData::ERROR_NO_MACHINE);
  const auto& bets = machine->initData.betList;
  Require(request.betLevel >= 0 && request.betLevel < std::ssize(bets), SlotBetData::ERROR_BAD_BET);
  const Decimal bet = bets[request.betLevel] * machine->initData.unitTotalbet;
  return {.jackpot = {bet * 1000, bet * 200, bet * 50, bet * 20}};
}

SlotEventListResponse EventList(Call& call, const SlotEventList&) {
  SlotEventListResponse response;
  for (auto& [slotIdx, items] : TicketsOf(call).byMachine) {
    items.resize(7);
    response.slotEventList.push_back({.slotIdx = slotIdx, .items = items});
  }
  return response;
}

// The first machine is featured with its jackpot, the next two are hot.
SlotListInfoResponse FeaturedSlots(Call& call, const SlotListInfo&) {
  SlotListInfoResponse response;
  SlotTables& tables = call.servers.Get<SlotTables>();
  for (const int slotIdx : tables.Machines()) {
    const SlotMachineData* machine = tables.Machine(slotIdx);
    if (!machine) continue;
    const int at = static_cast<int>(response.featuredSlotList.size());
    if (at == 0) {
      // What "game/jackpot" answers at the smallest bet.
      const Decimal bet = machine->initData.betList.front() * machine->initData.unitTotalbet;
      response.featuredSlotList.push_back(
          {.state = 0, .slotIdx = slotIdx, .jackpotMoney = {bet * 1000, bet * 200, bet * 50, bet * 20}});
    } else {
      response.featuredSlotList.push_back({.state = 1, .slotIdx = slotIdx});
    }
    if (at == 2) break;
  }
  return response;
}

}  // namespace

PRACTICE_ROUTES(Init, Bet, BonusBet, Jackpot, EventList, FeaturedSlots);

}  // namespace quellin::practice
