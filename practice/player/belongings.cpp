/*
 * Shows an account's symbols, frames and emotions in its player info, sells it symbols and changes
 * what it wears. The handlers work on a loaded copy of the record and store it as their last
 * change, so a symbol request that is refused leaves the stored record as it was.
 */
#include "practice/player/belongings.h"

#include "data/csv/coin_script.h"
#include "engine/base/strings.h"
#include "net/http/routes/player.h"
#include "net/http/routes/shop.h"
#include "practice/app/player_info.h"
#include "practice/player/wallets.h"

namespace quellin::practice {
namespace {

bool Has(const std::vector<int>& ids, int id) { return std::ranges::count(ids, id) > 0; }

void FillBelongings(Call& call, PlayerInfoResponse& info) {
  const auto owned = call.servers.accounts.Load<OwnedSymbols>(call.account.id);
  info.symbol = {owned.icon, Join(owned.symbols, ","), owned.frame, Join(owned.frames, ","), owned.updatedAt};
  info.frame = owned.frame;
  info.limitedSymbolList = owned.limited;

  const auto emotions = call.servers.accounts.Load<OwnedEmotions>(call.account.id);
  info.playerEmot = emotions.owned;
  info.playerEmotEquip = emotions.equipped;
}

SymbolBuyResponse BuySymbols(Call& call, const SymbolBuy& request) {
  using Kind = SymbolScriptData::Kind;
  SymbolBuyResponse response{.symbols = request.symbols};
  auto owned = call.servers.accounts.Load<OwnedSymbols>(call.account.id);
  for (const SymbolBuyInfo& wanted : request.symbols) {
    const SymbolScriptData* row = TableOf<SymbolScript>().Find(wanted.symbol_id);
    Require(row && row->kind == wanted.kind, response.ERROR_SCRIPT);
    Require(row->kind == Kind::Free || row->kind == Kind::Profile_Symbol, response.ERROR_WRONG_REQUEST);
    // Tested against the copy that the loop extends, so a symbol named twice in one request is
    // refused the second time, like one owned before.
    Require(!Has(owned.symbols, row->id), response.ERROR_EXIST_SYMBOL);
    owned.symbols.push_back(row->id);
    response.useGold += row->price;
  }
  // One payment for the whole request, once its symbols have all passed: prices of 100 and 250 are
  // paid as 350. It comes before the store, so that symbols are not kept when the gold does not
  // suffice.
  Require(Pay(call.servers, call.account.id, Houses::kGold, response.useGold, "symbol").has_value(),
          response.ERROR_NOT_ENOUGH_CASH);
  call.servers.accounts.Store(call.account.id, owned);
  return response;
}

SymbolEquipResponse EquipSymbol(Call& call, const SymbolEquip& request) {
  auto owned = call.servers.accounts.Load<OwnedSymbols>(call.account.id);
  const DateTime now = DateTime::UtcNow();
  // A lent symbol may be worn up to and including its end time. Expired ones stay in the list but
  // no longer count here.
  const bool isLent = std::ranges::any_of(
      owned.limited, [&](const LimitedSymbol& symbol) { return symbol.id == request.equip && symbol.endTime >= now; });
  // Symbol and frame are checked together, so neither changes if one is refused. Frames have to be
  // owned; there is no lending for them.
  Require((isLent || Has(owned.symbols, request.equip)) && Has(owned.frames, request.frameEquip),
          SymbolEquipResponse::ERROR_REQUEST);
  owned.icon = request.equip;
  owned.frame = request.frameEquip;
  owned.updatedAt = now;
  call.servers.accounts.Store(call.account.id, owned);
  return {.id = owned.icon, .frameId = owned.frame, .updatedAt = now};
}

PlayerSetEmotionResponse EquipEmotions(Call& call, const PlayerSetEmotion& request) {
  auto emotions = call.servers.accounts.Load<OwnedEmotions>(call.account.id);
  // Both records have the same fourteen texts, in the same order.
  std::vector<std::string> texts;
  PlayerSetEmotion sent = request;
  ForEachField(sent, [&](const Field& field) { texts.push_back(field.As<std::string>()); });
  size_t next = 0;
  // Starts from a new record, so nothing of the earlier choice remains. Texts are matched by
  // position alone: a field added to or moved in just one of the two records would shift the
  // others, and at() throws if the request has too few.
  ForEachField(emotions.equipped.emplace(), [&](const Field& field) { field.As<std::string>() = texts.at(next++); });
  call.servers.accounts.Store(call.account.id, emotions);
  return {};
}

}  // namespace

PRACTICE_PLAYER_INFO(FillBelongings);
PRACTICE_ROUTES(BuySymbols, EquipSymbol, EquipEmotions);

}  // namespace quellin::practice
