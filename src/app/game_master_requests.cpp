/*
 * Sends the game master's web requests and applies accepted replies to the state it keeps, such as
 * outfit, wallet, friends and running tables. Most methods go through Ask, which sorts a reply
 * into success, silent refusal or error popup, so their lambdas handle success alone. Shop
 * purchases record what was bought and then deduct the price, item purchases through Pay. Replies
 * come later than the call, so the lambdas hold copies of what they need from the time of sending.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "app/worn_parts.h"
#include "avatar/character_parts.h"
#include "avatar/owned_items.h"
#include "core/config.h"
#include "data/csv/product_scripts.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/club.h"
#include "net/http/routes/friend.h"
#include "net/http/routes/interaction.h"
#include "net/http/routes/player.h"
#include "net/http/routes/room.h"
#include "net/http/routes/shop.h"
#include "net/http/routes/tournament.h"
#include "net/models/player_chat_setting_data.h"
#include "profile/player_symbol_info.h"
#include "scenes/scene_manager.h"
#include "social/friend_etc_info_data.h"
#include "ui/popups/popup_manager.h"
#include "wallet/wallet.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

constexpr const char* kFriendErrors = "FRIEND";
constexpr int kDefaultTagCount = 10;
constexpr int kListedClubs = 14;

// How Ask treats a request and its refusal. The struct is copied into the reply handler, but
// errorKey stays a bare pointer, so it must name text that outlives the request, such as a
// literal.
struct Asking {
  bool wait = false;               // shows the wait overlay
  bool silent = false;             // about a refusal
  const char* errorKey = nullptr;  // in place of the route
  PopupButtonDelegate afterError;
};

// `done` gets only a success.
template <class Request>
void Ask(GameMaster& master, const Request& request, Asking asking,
         std::function<void(const typename Request::Response&)> done) {
  // IsDone decides first, so silent matters for a refusal only. done is not told about a refusal:
  // a caller waiting for its callback then hears nothing.
  const auto answer = [asking, done](const Request::Response& reply) {
    if (reply.IsDone()) return done(reply);
    if (asking.silent) return;
    PopupManager::GetInstance()->ShowPopupError(asking.errorKey ? asking.errorKey : Request::GetRoute(), reply.error,
                                                asking.afterError);
  };
  master.SendWebPacket(request, {&master, answer}, {}, asking.wait);
}

struct Price {
  int coin = 0;
  Decimal amount;
};

// The balance drops one price at a time, each after it has floated off the profile bar.
Task<> Pay(Ref<GameMaster> master, std::vector<Price> prices, Callback<> paid) {
  // prices is a by-value parameter, so it lives in the coroutine frame and the reference stays
  // valid across the co_await. With prices of 100 and 50, 100 floats off and is deducted, then 50,
  // and then paid runs; an empty list runs paid at once.
  for (const Price& price : prices) {
    co_await MainMenuProfile::Instance()->FloatingWalletCoin(-price.amount, price.coin);
    master->AddWalletValue(price.coin, -price.amount, true);
  }
  paid();
}

Ref<FriendEtcInfoData> Friends() { return FriendEtcInfoData::Instance(); }

// Each game adds one entry to gameTypes and one to area, so both lists keep the order of games and
// match index by index.
GameServerDataRoomInDoorInfoRequest FloorRequest(const GameMaster& master, std::initializer_list<GAMETYPE> games) {
  GameServerDataRoomInDoorInfoRequest request{.houseSeq = master.GetWalletKind()};
  for (const GAMETYPE game : games) {
    request.gameTypes.push_back({game});
    request.area.push_back(GameData::GetAreaNumberByGame(game));
  }
  return request;
}

}  // namespace

// Outfit and shops

void GameMaster::Send_PlayerItemRresponse(Ref<CharacterParts> playerparts, int equipVoicePackID) {
  // Fixed here for both the request and the reply, so parts changed while the request is under way
  // do not slip into m_playerEquipItem.
  const EquipItem worn = WornParts(*playerparts, equipVoicePackID);
  Ask(*this, PlayerItem{worn}, {.afterError = {this, [this] { SceneToIntro(); }}}, [this, worn](const auto&) {
    m_playerEquipItem = worn;
    metaExecuter->Send_Change();
  });
}

void GameMaster::Send_PlayerMountInfoRresponse(int mountParts) {
  Ask(*this, PlayerEquipMount{.equip = mountParts}, {}, [this](const auto&) { metaExecuter->Send_Change(); });
}

// Ownership and prices are handled in the reply, so a refusal changes neither. Pay runs on by
// itself after Forget, and okCallback comes at its end, after the last deduction.
void GameMaster::Send_AvatarItemsBuyResponse(std::vector<ItemBuyInfo> itemBuyInfo, Callback<> okCallback) {
  Ask(*this, ItemBuy{.items = itemBuyInfo}, {.wait = true}, [this, itemBuyInfo, okCallback](const auto&) {
    std::vector<Price> prices;
    for (const ItemBuyInfo& item : itemBuyInfo) {
      playerItemInfo->AddOwnItem(item.kind, item.item_id);
      const auto* row = GetScript<AvatarItemScript>()->GET(item.kind, item.item_id, playerParts->gender);
      // An item without a script row stays owned but adds no price, so nothing is deducted for it
      // here.
      if (row) prices.push_back({row->type, row->price});
    }
    Pay(this, prices, okCallback).Forget();
  });
}

void GameMaster::Send_MountItemsBuyResponse(std::vector<MountBuyInfo> mountBuyInfo, Callback<> okCallback) {
  Ask(*this, MountBuy{.mounts = mountBuyInfo}, {.wait = true}, [this, mountBuyInfo, okCallback](const auto&) {
    std::vector<Price> prices;
    for (const MountBuyInfo& mount : mountBuyInfo) {
      playerMountItemInfo->AddMountItem(mount.kind, mount.mount_id);
      const auto* row = GetScript<MountItemScript>()->GET(mount.kind, mount.mount_id);
      if (row) prices.push_back({row->type, row->price});
    }
    Pay(this, prices, okCallback).Forget();
  });
}

void GameMaster::Send_EmotionBuyResponse(std::vector<EmotionBuyInfo> emotionBuyInfos, Callback<> okCallback) {
  Ask(*this, EmotionBuy{.emotions = emotionBuyInfos}, {.wait = true}, [this, emotionBuyInfos, okCallback](const auto&) {
    std::vector<Price> prices;
    for (const EmotionBuyInfo& emotion : emotionBuyInfos) {
      playerEmotionInfo->AddEmotion(emotion.kind, emotion.emotion_id);
      const auto* row = GetScript<EmotionScript>()->GET(emotion.emotion_id);
      if (row) prices.push_back({row->price_Type, row->price});
    }
    Pay(this, prices, okCallback).Forget();
  });
}

// Unlike Pay, this does not wait for the floating amounts: both balances change within the one
// reply. A product with Price 100 and Point 5000 takes 100 off the diamonds and adds 5000 gold,
// and okCallback follows directly.
void GameMaster::Send_DiamondShopResponse(const DiashopScriptData& data, Callback<> okCallback) {
  Ask(*this, DiaShopBuyRequest{.productId = data.ID}, {.wait = true}, [this, data, okCallback](const auto&) {
    FloatingWalletCoin(-data.Price, WalletKind::Diamond);
    AddWalletValue(Houses::kDiamond, -data.Price, true);
    FloatingWalletCoin(data.Point, WalletKind::Gold);
    AddWalletValue(Houses::kGold, data.Point, true);
    // Symbol is parsed from text. Text that is no number counts as 0, and 0 or less brings no
    // symbol.
    const int symbol = TryParse<int>(data.Symbol).value_or(0);
    if (symbol > 0) playerSymbolInfo->AddOwnLimitedSymbols(symbol, std::to_string(data.Symbol_Duration));
    okCallback();
  });
}

// The player

void GameMaster::Send_Get_PlayerProfileInfo(std::string targetNickName, Callback<void(const PlayerProfile&)> callback,
                                            CancelToken token) {
  Ask(*this, PlayerNickNameProfile{.nickname = targetNickName}, {.wait = true}, [callback, token](const auto& reply) {
    // The token is checked when the profile arrives, so a caller that cancelled in the meantime is
    // not called back.
    if (!token.IsCancelled()) callback(PlayerProfile::From(reply));
  });
}

void GameMaster::Send_Get_TournamentBuySeedByMileage(int buySeed,
                                                     Callback<void(const TournamentBuySeedData&)> callback) {
  Ask(*this, TournamentBuySeedByMileage{.count = buySeed}, {},
      [callback](const auto& reply) { callback({reply.mileage, reply.seed}); });
}

void GameMaster::Send_GetTounamentRealtimeRanking(int sequence,
                                                  Callback<void(const TounamentRealtimeRankingGetResponse&)> callback) {
  Ask(*this, TounamentRealTimeRankingGetRequest{.seq = sequence}, {.silent = true}, callback);
}

void GameMaster::Send_SetEmotion(const PlayerSetEmotion& emotion,
                                 Callback<void(const PlayerSetEmotionResponse&)> callback) {
  Ask(*this, emotion, {.silent = true}, callback);
}

// The servers may have given these figures before they booked an amount that was added here while they were on their
// way, such as a table's top-up: a coin that had one is asked for again, and the next figures count it.
void GameMaster::Send_PlayerUpdateWallet() {
  // The capture copies the counts as they stand at sending. If a coin's count is 2 then and 3 at
  // the reply, its figure is skipped and asked for again.
  Ask(*this, PlayerUpdateWallet{}, {.silent = true}, [this, added = wallet->AmountsAdded()](const auto& reply) {
    bool askAgain = false;
    for (const PlayerWalletInfo& coin : reply.pwil) {
      if (coin.houseSeq == Houses::kHbar) continue;
      const auto count = [&coin](const std::map<int, int>& counts) {
        const auto found = counts.find(coin.houseSeq);
        // A coin with no entry counts as 0, so one first added to during the request still shows a
        // difference.
        return found == counts.end() ? 0 : found->second;
      };
      if (count(wallet->AmountsAdded()) != count(added)) {
        askAgain = true;
      } else {
        wallet->UpdateValue(coin.houseSeq, coin.point);
      }
    }
    // Sent after the loop, so several skipped coins lead to one new request. The chain ends with a
    // reply that finds no listed coin added to, or with a refusal.
    if (askAgain) Send_PlayerUpdateWallet();
  });
}

void GameMaster::Send_PlayerSetSetting() {
  // Nobody is signed in at the title, where the settings still are the last account's.
  if (!playerChatSettingData->IsDirty || !playerParts) return;
  SendWebPacket(PlayerSetSetting{.json = playerChatSettingData->Encode()}, {}, {}, false);
}

// Friends and tags

void GameMaster::Get_FriendsInfoList() {
  const FriendInfo_GetFriendList request{.uids = Join(Friends()->GetRecommendedFriends(), ",")};
  Ask(*this, request, {.errorKey = kFriendErrors}, [](const auto& reply) {
    Friends()->UpdateFriends(reply.friendInfoArray);
    Friends()->AddChatList(reply.friendInfoArray);
  });
}

void GameMaster::Get_SendRequestList(Callback<void(const FriendList&)> callback) {
  Ask(*this, FriendInfo_getSendRequestList{}, {.errorKey = kFriendErrors}, [callback](const auto& reply) {
    Friends()->UpdateSendFriend(reply.requestInfoArray);
    callback(reply.requestInfoArray);
  });
}

void GameMaster::Get_ReceiveRequestList(Callback<void(const FriendList&)> callback) {
  Ask(*this, FriendInfo_getReceiveRequestList{}, {.errorKey = kFriendErrors}, [callback](const auto& reply) {
    Friends()->UpdateReceiveFriend(reply.requestInfoArray);
    callback(reply.requestInfoArray);
  });
}

// Both lists have the same type, so the compiler would not notice a swap: the callback takes the
// sent requests first and the received ones second.
void GameMaster::Get_RequestList(Callback<void(const FriendList&, const FriendList&)> callback) {
  Ask(*this, FriendInfo_getRequestList{}, {.errorKey = kFriendErrors}, [callback](const auto& reply) {
    Friends()->UpdateReceiveFriend(reply.receiveRequestInfoArray);
    Friends()->UpdateSendFriend(reply.sendRequestInfoArray);
    callback(reply.sendRequestInfoArray, reply.receiveRequestInfoArray);
  });
}

void GameMaster::Send_FriendFavoriteState() {
  // This copy is both sent and later passed to the clear, so changes queued while the request is
  // under way are not named in it. A refusal clears nothing, which leaves the changes for the next
  // call.
  const std::vector<FavoriteFriendInfo> changes = Friends()->GetFavoriteFriendList();
  if (changes.empty()) return;
  Ask(*this, SetFavoriteFriendsRequest{.friendList = changes}, {.errorKey = kFriendErrors},
      [changes](const auto&) { Friends()->ClearFavoriteFriendList(changes); });
}

void GameMaster::Send_GetUserTagSettingInfo() {
  Ask(*this, UserTagInfoRequest{}, {.errorKey = InteractionError::ERROR_FORMAT}, [this](const auto& reply) {
    userTagInfoList = std::make_unique<std::map<std::string, UserTagInfo>>();
    // emplace keeps the first entry if a nickname occurs twice.
    for (const UserTagInfo& tags : reply.list) userTagInfoList->emplace(tags.nickname, tags);
  });
}

void GameMaster::Send_GetTagSettingInfo() {
  Ask(*this, TagSettingInfoRequest{}, {.errorKey = InteractionError::ERROR_FORMAT}, [this](const auto& reply) {
    std::vector<TagInfo> tags = reply.list;
    // The condition tests reply.list, not tags, because tags grows with each pass and the loop
    // would end after one entry. An empty reply becomes ten tags with index and order from 1 to
    // 10; a filled one is passed on as it is.
    for (int i = 1; reply.list.empty() && i <= kDefaultTagCount; ++i) tags.push_back({.tagIndex = i, .order = i});
    UpdateTagInfo(std::move(tags));
  });
}

// Tables being played

void GameMaster::GetAllPlayTableGameList(SceneType type) {
  using enum GAMETYPE;
  // Outside indoor scenes the list is emptied. Indoor scenes other than the two floors below leave
  // it alone, and so does a refused request.
  if (!SceneManager::IsIndoorScene(type)) return playingTableGameList.clear();
  if (type != SceneType::Indoor_KX_1F && type != SceneType::Indoor_KX_3F) return;
  const auto request = type == SceneType::Indoor_KX_1F ? FloorRequest(*this, {TEXASHOLDEM, TEXASHOLDEM_TOURNAMENT})
                                                       : FloorRequest(*this, {TEXASHOLDEM_TOURNAMENT, TEXASHOLDEM});
  Ask(*this, request, {.wait = true, .silent = true}, [this](const auto& reply) { playingTableGameList = reply.list; });
}

void GameMaster::GetPlayTableGameList(GAMETYPE type, int count) {
  auto request = FloorRequest(*this, {type});
  // Replaces the entry made by FloorRequest so that it carries count. With KOR() the game is
  // TEXASHOLDEM whatever type says, while area still comes from type.
  request.gameTypes = {{KOR() ? GAMETYPE::TEXASHOLDEM : type, count}};
  SendWebPacket(request, {});
}

// The flags are independent: with both set, two requests are sent without waiting for each other,
// and each fills its own member.
void GameMaster::GetAllClubPlayTableGameList(bool isclub, bool isTable) {
  if (KOR() || Config::IsPhone()) return;
  if (isclub) {
    GetHouseListRequest request;
    request.containJoined = true;
    request.requestCount = kListedClubs;
    Ask(*this, request, {.wait = true, .silent = true},
        [this](const auto& reply) { houseListRes = std::make_unique<GetHouseListResponse>(reply); });
  }
  if (isTable) {
    const GameServerDataHouseRoomInDoorInfoRequest request{.area =
                                                               GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM)};
    Ask(*this, request, {.wait = true, .silent = true},
        [this](const auto& reply) { clubPlayingTableGameList = reply.list; });
  }
}

}  // namespace quellin
