/*
 * Fills one cell of a club's rule list and carries a click on it through to the table's scene. The
 * click becomes a `Join` that is handed on by value: `OpenBuyIn` lets the player choose an amount,
 * `Open` checks the balance and picks a dealer, and `SendMatchServerInfo` asks for the server's
 * address, fills `GameData` and changes scene. Hold'em takes one step more before that, in
 * `JoinHoldemProcess`, which tells the server the buy-in. The cell may be gone after any wait, so
 * each flow asks `IsAlive` before it goes on.
 */
#include "lobby/rooms/rule_list_item.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "net/http/routes/player.h"
#include "net/http/routes/room.h"
#include "net/http/web_executer.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tables/common/seats/dealer_setting.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

constexpr int kHighLevel = 6;  // from here on a rule has the second look

// Adds the sign without scaling by 100, so a rate of 2.5 reads as 2.5%.
std::string Percent(double value) { return fmt::format("{}%", Format("F1", value)); }

}  // namespace

REGISTER_COMPONENT(RuleListItem);
REGISTER_COMPONENT(RuleListScrollView);

// Switches both parts together, so the count's background cannot differ from the look of its row.
void RuleListItem::RuleListItemBackground::SetActive(bool active) const {
  background->SetActive(active);
  tableCountBackground->SetActive(active);
}

void RuleListItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_backgrounds, m_bettingLevel, m_buyIn, m_bigBlind, m_rake, m_rakeBack, m_tableCount, m_blockPanel,
                  m_button);
  OPTIONAL_FIELDS(m_selectedGameType);
}

void RuleListItem::OnCreate() {
  // Removing first keeps a single handler on the button, however often this runs; two would open
  // two buy-ins for one click.
  m_button->Clicked.Remove(this, &RuleListItem::OnClickRuleItem);
  m_button->Clicked.Add(this, &RuleListItem::OnClickRuleItem);
}

void RuleListItem::UpdateContent(const RuleGameData& row) {
  // The click comes later and reads this copy, since `row` is just a reference for the length of
  // the call.
  m_data = row;
  const BetRule2ScriptData& rule = row.ruleData;
  m_bettingLevel->SetText(std::to_string(rule.level));
  m_buyIn->SetText(Format("N0", rule.min_buy_in));
  m_bigBlind->SetText(Format("N0", rule.big_blind));
  m_rake->SetText(Percent(row.ruleInfo.rake));
  m_rakeBack->SetText(Percent(row.ruleInfo.payback));
  m_tableCount->SetText(std::to_string(row.tableCount));
  // The panel follows the same flag that `OnClickRuleItem` tests, so a cell that looks blocked
  // also ignores its click.
  m_blockPanel->SetActive(!row.ruleInfo.isActive);
  const bool high = rule.level >= kHighLevel;
  // Level 6 turns look 1 on and look 0 off; level 5 does the reverse.
  for (size_t look = 0; look < m_backgrounds.size(); ++look) m_backgrounds[look].SetActive((look == 1) == high);
}

void RuleListItem::OnClickRuleItem() {
  if (!m_data.ruleInfo.isActive) return;
  // The row is copied into the join here, before the first wait. Buy-in, dealer and `isCreate`
  // keep their defaults until later steps fill them.
  Start(OpenBuyIn({.row = m_data, .gameType = m_selectedGameType}));
}

Task<> RuleListItem::OpenBuyIn(Join join) {
  // A seat that the servers keep is what any hold'em join of the player's gets: it is offered instead.
  if (join.gameType == GAMETYPE::TEXASHOLDEM) {
    // The question is for hold'em alone; the other games go straight to the popup.
    const std::optional<GameServerData::RoomInfo> kept = co_await HoldemBuyIn::AskKeptSeat();
    if (!IsAlive()) co_return;
    if (kept) {
      HoldemBuyIn::OfferKeptSeat(this, *kept, join.row.ruleData.type);
      co_return;
    }
  }
  // The join is captured by value because this coroutine ends once the popup is up, while the
  // buttons call the lambda later. Each call works on a fresh copy, so a second press does not see
  // the changes of the first.
  const auto chosen = [this, join](const Parameters& parameters, bool isCreate) {
    Join chosenJoin = join;
    // A parameter that is absent counts as a buy-in of 0, and the next one as no automatic top-up.
    chosenJoin.buyIn = ParameterAt<Decimal>(parameters, 0).value_or(Decimal());
    chosenJoin.autoReBuyIn = ParameterAt<int>(parameters, 1).value_or(0);
    chosenJoin.isCreate = isCreate;
    Open(std::move(chosenJoin));
  };
  // The popup's seat button enters a table and its new-table button opens one.
  const PopupButtonDelegate enter{this, [chosen](const Parameters& parameters) { chosen(parameters, false); }};
  const auto popup = PopupManager::Instance()->ShowPopup<PopupBuyIn>(POPUP_TYPE::HouseBuyIn, enter, enter);
  if (!popup) co_return;
  popup->CreateFunc = {this, [chosen](const Parameters& parameters) { chosen(parameters, true); }};
  popup->InitClubRule(join.row.ruleInfo);
  popup->InitBetRule(join.row.ruleData, false, PopupBuyIn::BUTTON_TYPE::EntryRoom);
}

// The balance is checked after the popup, at the moment of joining, and before a dealer is drawn.
// Only hold'em sends its buy-in ahead; baccarat and blackjack go straight to the match request,
// and any other game ends here without a message.
void RuleListItem::Open(Join join) {
  if (!CheckRule(join.gameType, join.row.ruleData.id)) return;
  join.dealer = RandomDealerIndex();
  switch (join.gameType) {
    case GAMETYPE::TEXASHOLDEM:
      return Start(JoinHoldemProcess(std::move(join)));
    case GAMETYPE::BACCARA_MULTI:
    case GAMETYPE::BLACKJACK_MULTI:
      return Start(SendMatchServerInfo(std::move(join)));
    default:
      return;
  }
}

bool RuleListItem::CheckRule(GAMETYPE type, int ruleId) const {
  const Decimal balance = GameMaster::Instance()->GetWalletCoin();
  const std::optional<Decimal> required = GameData::Instance()->LeastToJoin(type, ruleId);
  // A rule without a known minimum is refused like a balance that is too low. With 1000 required,
  // 1000 passes and 999 brings up the popup.
  if (required && balance >= *required) return true;
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::CanNotJoin);
  return false;
}

int RuleListItem::RandomDealerIndex() { return Random::Shared().Pick(DealerSetting::torvenDealer); }

Task<> RuleListItem::JoinHoldemProcess(Join join) {
  // The amount is capped by the wallet: a choice of 1000 with 800 left is sent as 800.
  const Ref<GameMaster> master = GameMaster::Instance();
  // The buy-in has told the server whether to top up automatically already: this request, which replaces it, says the
  // same, or the seat would never be topped up whatever the player chose.
  const PlayerSetReBuyIn request{.houseSeq = master->GetWalletKind(),
                                 .value = std::min(join.buyIn, master->GetWalletCoin()),
                                 .refill = join.autoReBuyIn};
  // The wait is the left operand, so `IsAlive` is asked after it, when the answer counts. A
  // refused buy-in stops the join before any server is looked up.
  if (!co_await HoldemBuyIn::Set(request) || !IsAlive()) co_return;
  HoldemBuyIn::Remember(join.row.ruleData.level, request.value);
  // From here the join carries the capped amount, so `GameData` receives the same figure that the
  // server was told.
  join.buyIn = request.value;
  co_await SendMatchServerInfo(std::move(join));
}

Task<> RuleListItem::SendMatchServerInfo(Join join) {
  const Ref<GameMaster> master = GameMaster::Instance();
  const auto reply = co_await master->webExecuter->Call(
      GameServerDataMatchServerInfoRequest{.gameType = join.gameType, .houseSeq = master->GetWalletKind()},
      {.wating = true});
  if (!reply || !IsAlive()) co_return;
  if (!reply->IsDone()) {
    PopupManager::Instance()->ShowPopupError(GameServerDataMatchServerInfoRequest::GetRoute(), reply->error);
    co_return;
  }
  // Only a new table is refused here. A player who wants a seat goes on, and the flag is passed to
  // `GameData` below.
  if (join.isCreate && reply->isUnableCreateRoom) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::UnableCreateTableGame);
    co_return;
  }
  GameData& data = *GameData::Instance();
  // A join knows its rule but no table, hence the number -1. Exactly one of `roomFake` and
  // `roomEntry` is true, depending on `isCreate`. When the data is not accepted, neither the
  // address nor the scene is touched.
  if (!data.SetGameData({.roomNumber = -1,
                         .roomBetRule = join.row.ruleData.id,
                         .roomFake = join.isCreate,
                         .roomEntry = !join.isCreate,
                         .roomDealer = join.dealer,
                         .gameType = join.gameType,
                         .buyIN = join.buyIn,
                         .roomType = 1})) {
    co_return;
  }
  data.IsUnableCreateRoom = reply->isUnableCreateRoom;
  data.SetJoinHouseRoomServerURL(reply->url);
  master->masterCanvas()->mainMenu->goButton->CloseMenu();
  data.SelectGameType = join.gameType;
  // The address and the game type are stored by now, ahead of the scene change. `Open` lets only
  // these three games through, so one of the calls is made.
  if (join.gameType == GAMETYPE::TEXASHOLDEM) master->SceneToGameHoldemMulti();
  if (join.gameType == GAMETYPE::BACCARA_MULTI) master->SceneToGameBaccaraMulti();
  if (join.gameType == GAMETYPE::BLACKJACK_MULTI) master->SceneToBlackjackMulti();
}

}  // namespace quellin
