/*
 * Answers the client's HTTP requests about rooms: how busy each hold'em rule is, who sits where,
 * how the players look, which club rules there are, where the tables are served and what a player
 * buys in with. The rooms themselves belong to `Rooms`, and the handlers turn them into the
 * client's records, with `Listing` filling the common fields before each adds its own.
 * `SetReBuyIn` is the one that stores something, and it moves no money.
 */
#include <algorithm>
#include <limits>

#include "net/http/routes/game_rule.h"
#include "net/http/routes/player.h"
#include "net/http/routes/room.h"
#include "net/models/user.h"
#include "practice/frame/routes.h"
#include "practice/player/wallets.h"
#include "practice/rooms/listing.h"
#include "practice/tournament/tournaments.h"
#include "practice/world/dress.h"

namespace quellin::practice {
namespace {

constexpr double kClubRake = 3.5, kClubRakeBack = 10;

GameRuleListResponse GetGameRuleList(Call& call, const GameRuleListRequest&) {
  GameRuleListResponse reply{.list = HoldemRules()};
  for (const BetRule2ScriptData& rule : reply.list) {
    // Private rooms are not in this list, so neither they nor their players are counted.
    const auto rooms = call.servers.Get<Rooms>().Listed(GAMETYPE::TEXASHOLDEM, rule.id);
    int people = 0;
    for (const Room* room : rooms) people += room->Count();
    // The "levels" of these lists are rule ids.
    reply.tableLv.push_back(rule.id);
    // The four lists run in parallel: the same index stands for the same rule in each, so a rule
    // has to add to all of them, even with no table open.
    reply.tableCnt.push_back(static_cast<int>(rooms.size()));
    reply.personLv.push_back(rule.id);
    reply.personCnt.push_back(people);
  }
  return reply;
}

// Lists the players in seat order but without gaps, so an index here is not a seat number. The
// taken seats are in the `seat` bits that `Listing` sets: seats 0 and 2 give 1 + 4 = 5.
template <class Info>
Info WithPlayers(const Room& room) {
  auto info = Listing<Info>(room);
  info.roomName = room.name;
  for (const auto& seat : room.seats) {
    if (!seat) continue;
    // A bot has no account, so its nickname serves as its id, as it does in `Dressed`.
    info.users.push_back({.uid = seat->account ? std::to_string(seat->account) : seat->nickname,
                          .point = seat->chips,
                          .nickname = seat->nickname});
  }
  return info;
}

GameServerDataRoomInfoResponse GetRoomInfo(Call& call, const GameServerDataRoomInfoRequest& request) {
  GameServerDataRoomInfoResponse reply{
      .gameType = request.gameType, .houseSeq = request.houseSeq, .area = request.area, .SID = request.SID};
  for (const Room& room : call.servers.Get<Rooms>().All()) {
    if (room.game != request.gameType) continue;
    // A room can pass more than one of these tests, and they decide which of the two lists it goes
    // into.
    const bool isListed = room.rule == request.SID && !room.isPrivate;
    // A seat at a tournament's table is gone back to as the tournament, never as a table of the game.
    const bool isSeated = !room.IsTournamentTable() && room.SeatOf(call.account.id).has_value();
    // A private room is shown only to someone who sits in it or whose client already knows its
    // name.
    const bool isInvited = room.isPrivate && std::ranges::count(request.currentRoomNameList, room.name) > 0;
    if (!isListed && !isSeated && !isInvited) continue;

    auto info = WithPlayers<GameServerData::RoomInfo>(room);
    info.area = request.area;
    info.isPrivateChannel = room.isPrivate;
    // Carries whether the asker sits at this table.
    info.isNicknameDummy = isSeated;
    info.History = room.history;
    // A public table of the requested rule at which the player sits goes into both lists, which is
    // why the record is copied and not moved.
    if (isListed) reply.list.push_back(info);
    if (isSeated || isInvited) reply.replayRoomList.push_back(info);
  }
  // Counts the listed rooms alone, without those of `replayRoomList`.
  if (request.gameType == GAMETYPE::BACCARA) reply.b_s_c = std::ssize(reply.list);
  return reply;
}

// Takes the type that a `UserInfo` and a bot's outfit share, so that people and bots are dressed
// by the same code.
void Wear(RoomUserInfo& user, const IItemConvertible& outfit) {
  user.body = outfit.body;
  user.bodyDown = outfit.bodyDown;
  user.bodyUp = outfit.bodyUp;
  user.feet = outfit.feet;
  user.eyebrows = outfit.eyebrows;
  user.face = outfit.face;
  user.hair = outfit.hair;
  user.mustache = outfit.mustache;
  user.colorEye = outfit.colorEye;
  user.colorHair = outfit.colorHair;
}

// Every seat in order, the empty ones blank, each player dressed as the world shows them: a bot always alike.
RoomInDoorInfo Dressed(Servers& servers, const Room& room) {
  auto info = Listing<RoomInDoorInfo>(room);
  info.roomName = room.name;
  for (const auto& seat : room.seats) {
    // Added before the check for an empty seat, so that the index in `users` is the seat number,
    // unlike in `WithPlayers`.
    RoomUserInfo& user = info.users.emplace_back();
    if (!seat) continue;
    user.nickname = seat->nickname;
    user.point = seat->chips;
    user.symbol = 1;
    if (seat->account) {
      const auto account = servers.accounts.Find(seat->account);
      user.uid = std::to_string(seat->account);
      // An account that cannot be found counts as gender 0, and the seat is still shown as taken.
      user.gender = static_cast<uint8_t>(account ? account->gender : 0);
      // The account gives only the gender; the clothes are the default parts, and the level is set
      // for bots alone.
      UserInfo plain{.gender = user.gender};
      plain.SetDefaultParts();
      Wear(user, plain);
    } else {
      const BotLooks looks = LooksOfBot(seat->nickname);
      user.uid = seat->nickname;
      user.gender = looks.gender;
      user.level = looks.level;
      Wear(user, looks.outfit);
    }
  }
  return info;
}

GameServerDataRoomInDoorInfoResponse GetRoomInDoorInfo(Call& call, const GameServerDataRoomInDoorInfoRequest& request) {
  GameServerDataRoomInDoorInfoResponse reply{
      .gameTypes = request.gameTypes, .houseSeq = request.houseSeq, .SID = request.SID};
  for (const GameTypeObj& wanted : request.gameTypes) {
    // No count asks for every room of the game.
    int left = wanted.count > 0 ? wanted.count : std::numeric_limits<int>::max();
    // A tournament's tables come first, while they are played, so that the floor always shows one.
    std::vector<const Room*> rooms;
    const Tournaments& tournaments = call.servers.Get<Tournaments>();
    for (const Room& room : call.servers.Get<Rooms>().All()) {
      // Only when no rule is asked for: a positive `SID` wants that rule's rooms and gets no
      // tournament tables put in front.
      if (room.IsTournamentTable() && room.Count() > 0 && request.SID <= 0 && tournaments.IsRunning()) {
        rooms.push_back(&room);
      }
    }
    for (const Room& room : call.servers.Get<Rooms>().All()) {
      // A `SID` of zero or less stands for every rule.
      if (room.isPrivate || (request.SID > 0 && room.rule != request.SID)) continue;
      // The wallet kind is compared only where the room's rule number is a hold'em rule's; other
      // rooms pass whatever `houseSeq` says.
      if (const auto* rule = FindHoldemRule(room.rule); rule && rule->type != request.houseSeq) continue;
      rooms.push_back(&room);
    }
    for (const Room* room : rooms) {
      if (left <= 0) break;
      // Rooms of other games are skipped before `left` goes down, so a count of 2 means two rooms
      // of the wanted game.
      if (room->game != wanted.gameType) continue;
      auto& info = reply.list.emplace_back(Dressed(call.servers, *room));
      info.tournamentSeq = room->tournamentSeq;
      info.tournamentRound = room->tournamentRound;
      info.roomLevel = room->roomLevel;
      --left;
    }
  }
  return reply;
}

GameServerDataRoleInfoTableCntByLvResponse GetClubRules(Call& call, const GameServerDataRoleInfoTableCntByLvRequest&) {
  GameServerDataRoleInfoTableCntByLvResponse reply;
  for (const BetRule2ScriptData& rule : HoldemRules()) {
    if (rule.type != ToInt(WalletKind::Club)) continue;
    const int tables = static_cast<int>(call.servers.Get<Rooms>().Listed(GAMETYPE::TEXASHOLDEM, rule.id).size());
    // The last value tells whether the rule has a public table open. Rules without one are still
    // listed, with a count of 0.
    reply.ruleList.push_back({rule.level, kClubRake, kClubRakeBack, tables > 0});
    reply.tableLv.push_back(rule.id);
    reply.tableCnt.push_back(tables);
  }
  return reply;
}

GameServerDataMatchServerInfoResponse GetMatchServer(Call& call, const GameServerDataMatchServerInfoRequest& request) {
  using enum GAMETYPE;
  Require(request.gameType == TEXASHOLDEM || request.gameType == BACCARA_MULTI || request.gameType == BLACKJACK_MULTI,
          GameServerDataMatchServerInfoResponse::ERROR_INVALID_GAMETYPE);
  // The client adds the scheme.
  return {.url = call.servers.UrlOf(Port::Tables).substr(std::string_view("ws://").size())};
}

PlayerSetReBuyInResponse SetReBuyIn(Call& call, const PlayerSetReBuyIn& request) {
  // One rule that allows the value is enough, so the highest `max_buy_in` sets the limit. For
  // gold, the top level's big blind is 100 * 100 * 2 = 20,000 and its limit a hundred times that,
  // 2,000,000. Category rules count for any coin, because their tables play in the coin that the
  // player joins with.
  const auto allows = [&](const BetRule2ScriptData& rule) {
    return (rule.type == request.houseSeq || IsCategory(rule.type)) && request.value <= rule.max_buy_in;
  };
  // Checked before the balance, so a value that is both too high and not covered is reported as
  // too high.
  Require(std::ranges::any_of(HoldemRules(), allows), PlayerSetReBuyInResponse::ERROR_OVER_VALUE);

  const Decimal held = Spendable(call.servers, call.account.id, request.houseSeq);
  // Zero and negative values get this error too. The sub coin counts towards what is held, and
  // nothing is debited here.
  Require(request.value > 0 && request.value <= held, PlayerSetReBuyInResponse::ERROR_NOT_ENOUGH_CASH);
  call.servers.Get<Rooms>().SetBuyIn(call.account.id, {request.houseSeq, request.value, request.refill != 0});
  return {};
}

PRACTICE_ROUTES(GetGameRuleList, GetRoomInfo, GetRoomInDoorInfo, GetClubRules, GetMatchServer, SetReBuyIn);

}  // namespace
}  // namespace quellin::practice
