// The side of TournamentData that needs the client: texts, pictures and the running game.

#include <algorithm>

#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "net/models/coins.h"
#include "net/models/game_kinds.h"
#include "net/models/tournament_data.h"
#include "scenes/scene_type.h"

namespace quellin {

bool TournamentData::IsTournamentReentry(int currentCnt) const {
  // A negative count means that the running game is asked for it; with nothing linked there, the
  // answer is no re-entry rather than a guess.
  if (currentCnt < 0) {
    const auto& reentryCount = Service<TournamentContext>().reentryCount;
    if (!reentryCount) {
      Debug::LogError("TournamentContext::reentryCount is not linked");
      return false;
    }
    currentCnt = reentryCount();
  }
  Debug::Log("tournamentBuyinType: {0}, tournamentBuyCount: {1}, myCount: {2}", EnumName(buyinType), buyCount,
             currentCnt);
  // All four conditions must hold together. With `buyCount` 3, a player who has used 2 entries may
  // buy another and one who has used 3 may not; a full field or a passed `enterTime` refuses
  // everyone.
  return buyinType == BuyinType::ReEntry && currentCnt < buyCount && joinPlayer < maxPlayer &&
         enterTime > DateTime::UtcNow();
}

SceneType TournamentData::GetEntranceScene() const {
  // Decided before the service is consulted, so a sit-and-go needs neither a linked context nor
  // its `roomLevel`.
  if (IsSitAndGo()) return SceneType::Game_Holdem_T3;
  if (const auto& sceneOf = Service<TournamentContext>().sceneOfRoomLevel) return sceneOf(roomLevel);
  Debug::LogError("TournamentContext::sceneOfRoomLevel is not linked");
  return SceneType::None;
}

int TournamentData::GetMainPrizeSeq() const {
  // `PrizeDatas()` rather than `MainPrize()`, since this call is what reads the prizes; its list
  // is never empty, so `front()` is valid.
  const PrizesInfo& main = PrizeDatas().front();
  return main.type == PrizeType::Point || main.type == PrizeType::PointFixed ? main.houseSeq : DefaultCoinSeq();
}

std::string TournamentData::TagDetail(TAGS tag) const {
  switch (tag) {
    case TAGS::GTD: {
      // `PrizeDatas()` runs before the lambda does, so `MainPrize()` is already filled in here and
      // below. One prize of the main type with a zero guarantee is enough to show the pool instead
      // of the guaranteed sum.
      const bool unguaranteed = std::ranges::any_of(PrizeDatas(), [this](const PrizesInfo& prize) {
        return prize.type == MainPrize().type && prize.guarantee.IsZero();
      });
      return " " + FormatCoins(unguaranteed ? GetPrizePool() : MainPrize().guarantee);
    }
    case TAGS::Overprize:
      // `Overprize()` is a fraction: 0.15 becomes " 15%".
      return " " + Format("N0", Overprize() * 100) + "%";
    case TAGS::EntryMax:
      return " " + std::to_string(GetGuaranteeMaxPlayer());
    default:
      return "";
  }
}

std::string TournamentData::GetTournamentTags(TAG_TYPE type) const {
  constexpr int kTagsOnALine = 3;
  std::string text;
  int onLine = 0;
  for (const TAGS tag : EnumValues<TAGS>()) {
    if (tag == TAGS::None || (tag == TAGS::EntryMax && type == TAG_TYPE::SIMPLE)) continue;
    if (onLine == kTagsOnALine) {
      text += '\n';
      onLine = 0;
    }
    if (!HasTag(tag)) continue;
    // The key ends in the upper-case enum name, so `Turbo` looks up
    // `UI_TOURNAMENT_SCHEDULER_TAG_TURBO`; a new tag needs a text under the same pattern.
    text += Lang::GET_UI("UI_TOURNAMENT_SCHEDULER_TAG_" + ToUpper(EnumName(tag)));
    if (type == TAG_TYPE::DETAIL) text += TagDetail(tag);
    text += "   ";
    ++onLine;
  }
  return text;
}

std::string TournamentData::NormalizationRound() const { return "No." + Format("0000", round); }

std::string TournamentData::WaitingChannel() const {
  // No separator stands between the name and `seq`: tournament 12 of house 3 ends in `12_3`.
  return fmt::format("{}{}_{}", EnumName(GAMETYPE::TEXASHOLDEM_TOURNAMENT), seq, houseSeq);
}

std::string TournamentData::GetLogoName() const { return EnumName(IsSitAndGo() ? TOURNAMENT_TYPE::SitAndGo : Type()); }

AssetRef<Sprite> TournamentData::GetTournamentLogo(bool isScheduler) const {
  const std::string sprite =
      FormatText(isScheduler ? TOURNAMENT_SCHEDULE_LOGO_FORMAT : TOURNAMENT_LOGO_FORMAT, GetLogoName());
  return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_UI_Icons, sprite);
}

AssetRef<Sprite> TournamentData::GetTournamentMainPrizeIcon() const {
  const PrizesInfo& main = PrizeDatas().front();
  Debug::Log("[TOURNAMNET_LOG] Prize:{0} mainPrize : {0}", EnumName(main.type));
  if (main.type == PrizeType::TournamentTicket) {
    // For a ticket prize, `value` holds the ticket type and not an amount.
    if (const auto& iconOf = Service<TournamentContext>().ticketIcon) return iconOf(main.value.ToInt());
    Debug::LogError("TournamentContext::ticketIcon is not linked");
    return nullptr;
  }
  // Tournament points have a coin row of their own, so the prize's `houseSeq` is not used for
  // them. Without a row there is no icon.
  const auto* coin = CoinRow(main.type == PrizeType::TournamentPoint ? Houses::kTournamentPoint : main.houseSeq);
  return coin ? coin->Icon() : nullptr;
}

}  // namespace quellin
