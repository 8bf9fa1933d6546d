/*
 * Implements what the game master does for the player's own account: wallet figures, the avatar,
 * characters seated at tables, club and tag lookups, and purchases. The outfit from the server is
 * kept in m_playerEquipItem, from which the avatar is built; GetMyUserInfo reads the worn parts
 * back off that avatar to make a user record, and CreateUser turns such records into seated
 * characters. Wallet calls mostly pass straight on to the wallet or the profile. Tag lists are
 * requested on first use, so early lookups get an empty answer rather than waiting.
 */
#include <algorithm>

#include "app/game_master.h"
#include "app/worn_parts.h"
#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "avatar/owned_items.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/interaction.h"
#include "net/http/routes/player_info.h"
#include "net/models/user.h"
#include "profile/player_symbol_info.h"
#include "ui/boards/message_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "wallet/purchase/purchase_manager.h"
#include "wallet/wallet.h"
#include "world/background.h"
#include "world/cameras/player_cameras.h"
#include "world/character_hud.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

// Inclusive limit: in IsNoChips a gold balance of exactly 10,000 still counts as having none,
// 10,001 does not.
constexpr Decimal kFewChips = 10'000;
constexpr int kFollowedSeat = 2;

// Reads the outfit from m_playerEquipItem, so callers must store the wanted one there first. The
// old avatar is destroyed before the new one is made, so the nickname passed in must not be a
// reference into that avatar.
void BuildPlayer(GameMaster& master, const std::string& nickname, Gender gender) {
  if (master.playerParts) master.playerParts->Object()->Destroy();
  const auto outfit = CharacterAssembler::ConvertPlayerPartsInfo(master.m_playerEquipItem);
  master.playerParts = master.CharacterAssembler()->RefineCreatePlayerAsync(true, "Player", false, master.Object(),
                                                                            nickname, gender, outfit);
  GameMaster::PlayerName() = nickname;
}

// A scene without an object at that path is left as it is.
void FollowWithFreeLook(Ref<CharacterParts> character, const PositionInfo& seat) {
  const Ref<SceneObject> object = Scenes::Find("Cameras/FreeLookCamera");
  if (object) object->GetComponent<FreeLookCamera>()->SetFollowAndLookAt(character, seat);
}

}  // namespace

// An empty slot gives id 0. Eye and hair colour are slots too, but their id is the colour itself
// as a decimal number, converted here to a hex code. The voice is no part of the avatar, so the
// caller supplies it.
EquipItem WornParts(CharacterParts& avatar, int voice) {
  using enum AvatarItemScriptData::Kind;
  const auto id = [&](AvatarItemScriptData::Kind kind) {
    const PlayerPartsInfo* slot = avatar.GetPartsInfo(kind);
    return slot ? slot->id : 0;
  };
  return {.body = id(Body),
          .bodyDown = id(BodyDown),
          .bodyUp = id(BodyUp),
          .feet = id(Feet),
          .eyebrows = id(Eyebrows),
          .face = id(Face),
          .hair = id(Hair),
          .mustache = id(Mustache),
          .ears = id(Ears),
          .glasses = id(Glasses),
          .finger_l = id(FingersL),
          .finger_r = id(FingersR),
          .neck = id(Neck),
          .wrist_l = id(WristL),
          .wrist_r = id(WristR),
          .colorEye = CharacterAssembler::ColorDecimalToHexaCode(id(EyeColor)),
          .colorHair = CharacterAssembler::ColorDecimalToHexaCode(id(HairColor)),
          .voice = voice};
}

// Wallet

int GameMaster::GetWalletKind() const { return Profile()->houseKind; }
// A level's own coin pays only if the wallet knows it; otherwise the kind now selected in the
// profile does.
int GameMaster::PayingCoin(int levelCoin) const { return wallet->TryGetCoin(levelCoin) ? levelCoin : GetWalletKind(); }
Decimal GameMaster::GetWalletCoin(int houseSeq) const { return wallet->GetWalletCoin(houseSeq); }
Decimal GameMaster::GetSubCoin(int houseSeq) { return wallet->GetCoin(houseSeq).value; }
std::vector<PlayerWalletInfo> GameMaster::GetWalletList() const { return wallet->houseWalletList; }
void GameMaster::AddWalletValue(int houseSeq, Decimal value, bool useSubCoin) {
  wallet->AddValue(houseSeq, value, useSubCoin);
}

// The caller passes the FiguresTold value that it noted earlier. If it noted 4 and the wallet
// still says 4, nothing came in between and the answer is false; if it now says 5, the figures
// held may predate the booked amount, so the wallet is requested afresh and the answer is true.
bool GameMaster::AskWalletAgainIfToldSince(int houseSeq, int told) {
  if (wallet->FiguresTold(houseSeq) == told) return false;
  Debug::Log("GameMaster: the wallet was told figures of {} before an amount that the servers booked", houseSeq);
  Send_PlayerUpdateWallet();
  return true;
}

// With isBuyIn set, only the profile's buy-in figure changes: the wallet is not touched and
// houseSeq is ignored.
void GameMaster::UpdateWalletValue(int houseSeq, Decimal value, bool isBuyIn) {
  if (isBuyIn) return Profile()->UpdateBuyINvalue(value);
  wallet->UpdateValue(houseSeq, value);
}

// The task is let go, so this returns without waiting for the floating figure to finish.
void GameMaster::FloatingWalletCoin(Decimal value, WalletKind kind) {
  Profile()->FloatingWalletCoin(value, ToInt(kind)).Forget();
}
void GameMaster::SlideIngameCoin(Decimal getCoin, Decimal getPayback) {
  Profile()->SlideShowBuyIN(getCoin, getPayback);
}

// The fixed name applies to the default house alone; the others keep their coin's name there too.
// A house without a coin gives an empty string.
std::string GameMaster::GetWalletName(int houseSeq) const {
  if (houseSeq == Houses::kDefault && Config::APPLE_PLATFORM_KX()) return "GOLD";
  const Coin* coin = wallet->TryGetCoin(houseSeq);
  return coin ? coin->coinName : "";
}

bool GameMaster::IsNoChips() const {
  return wallet->GetWalletCoin(WalletKind::Gold) <= kFewChips && !Profile()->IsChargeCoin();
}

// Avatar and seats

std::string GameMaster::GetPlayerName() const { return playerParts ? playerParts->nickname : ""; }
int GameMaster::GetPlayerLevel() const { return Profile()->levelValue(); }

// Needs an avatar, unlike GetPlayerName, since parts, nickname and gender are all read from it.
// The parts are copied one by one because the two records name some fields differently, such as
// finger_l and fingerL.
UserInfo GameMaster::GetMyUserInfo() {
  UserInfo user;
  const EquipItem worn = WornParts(*playerParts, EquipVoicePack);
  ItemConverter::SetItem(user, {.body = worn.body,
                                .bodyDown = worn.bodyDown,
                                .bodyUp = worn.bodyUp,
                                .feet = worn.feet,
                                .eyebrows = worn.eyebrows,
                                .face = worn.face,
                                .hair = worn.hair,
                                .mustache = worn.mustache,
                                .colorEye = worn.colorEye,
                                .colorHair = worn.colorHair,
                                .ears = worn.ears,
                                .fingerL = worn.finger_l,
                                .fingerR = worn.finger_r,
                                .glasses = worn.glasses,
                                .neck = worn.neck,
                                .wristL = worn.wrist_l,
                                .wristR = worn.wrist_r,
                                .voice = worn.voice});
  // Assigns from right to left, so the shared PlayerName is brought into line with the avatar as
  // well.
  user.nickname = PlayerName() = playerParts->nickname;
  user.uid = WebExecuter::token().GetUserID();
  // Without a user id one is made up from the nickname and a random number, such as nick_4711. It
  // must not stay empty, because CreateUser dresses a record with an empty uid in default parts.
  // Each call draws a new number, so such an id does not identify the player from one record to
  // the next.
  if (user.uid.empty()) user.uid = fmt::format("{}_{}", user.nickname, Random::Shared().Range(0, 100'000));
  user.userHouseSeq = GetWalletKind();
  user.silver = wallet->GetWalletCoin(WalletKind::Silver);
  user.gold = wallet->GetWalletCoin(WalletKind::Gold);
  user.gender = static_cast<uint8_t>(playerParts->gender);
  // Others' name plates show the level that this record carries.
  if (m_masterCanvas && m_masterCanvas->profile) user.level = m_masterCanvas->profile->levelValue();
  user.symbol = playerSymbolInfo->mySymbol.icon;
  user.frame = playerSymbolInfo->mySymbol.frame;
  return user;
}

// The outfit is stored before the build because BuildPlayer takes it from the member, and
// ReCreatePlayer uses it again later. Gender 0 is a man, and every other value a woman.
void GameMaster::CreatePlayerAsync(const PlayerInfoResponse& playerInfoResponse) {
  m_playerEquipItem = playerInfoResponse.equipItem;
  BuildPlayer(*this, playerInfoResponse.nickname, playerInfoResponse.gender == 0 ? Gender::Man : Gender::Woman);
  // Built at the title, whose canvas covers the screen, on the way home, which films it with the lobby camera alone:
  // its own cameras would only draw it unseen there, and compile the programs for that in a frame the player sees.
  // Home's arrival turns to the lobby camera, whose programs are made behind the loading screen.
  GameUtil::SafeActive(playerParts->playerCameras, false);
  playerParts->UI_EnterMount(playerInfoResponse.mount.equip, false);
  playerParts->LoadChipAnimatorAsync();
}

// Dresses the new avatar from m_playerEquipItem, not from what the old one wears, so a change of
// outfit has to be stored there first. GetPlayerName returns a copy, which outlives the avatar
// that BuildPlayer destroys.
void GameMaster::ReCreatePlayer() {
  BuildPlayer(*this, GetPlayerName(), playerParts->gender);
  playerItemInfo->CheckEquipItemTime(playerParts);
}

EquipItem GameMaster::DefaultEquipItem(uint8_t gender) { return EquipItem::Default(gender); }

void GameMaster::SetPlayer(Ref<CharacterParts> parts) {
  playerParts = parts;
  playerItemInfo->CheckEquipItemTime(parts);
}

void GameMaster::CreatePlayerHUD(Ref<CharacterHUD_Base> characterHUD) {
  playerHUD = characterHUD;
  playerHUD->SetEnabled(true);
  playerHUD->SetPosition(playerParts, true);
}

// Null destroys the manager held so far; another object merely takes its place.
void GameMaster::SetHoldem(Ref<SceneObject> holdemMultiManagerObject) {
  SetHoldemMultiManagerObject(holdemMultiManagerObject);
  masterCanvas()->ShowProfile();
}

// The Baccara type has a single seat and ignores the index; for the other types it must be one
// that multiSeatPos holds.
PositionInfo GameMaster::GetPositionInfo(int index) const {
  return background->gameType == Background::GameType::Baccara ? background->singleSeatPos
                                                               : background->multiSeatPos.at(index);
}

// Takes the record by value, so the default parts go into this copy and the caller's record keeps
// its own.
Ref<CharacterAction> GameMaster::CreateUser(UserInfo userInfo, int index) {
  if (userInfo.uid.empty()) userInfo.SetDefaultParts();
  return CreateUserAsync(userInfo, index);
}

Ref<CharacterAction> GameMaster::CreateUserAsync(const UserInfo& userInfo, int index) {
  // Alone at a table, the player looks through the character's eyes.
  const bool isAlone = background->gameType == Background::GameType::Baccara;
  const PositionInfo seat = GetPositionInfo(index);
  const Ref<CharacterParts> character = CharacterAssembler()->RefineCreateTablePlayerParts(
      !isAlone, nullptr, seat, userInfo.nickname, userInfo.gender == 0 ? Gender::Man : Gender::Woman,
      CharacterAssembler::ConvertPlayerPartsInfo(userInfo));
  if (!isAlone) character->DestroyDisabledObjects();
  character->Hide();
  // At a shared table the camera follows the character at index 2 alone, so seating index 0 or 1
  // leaves it where it was.
  if (isAlone || index == kFollowedSeat) FollowWithFreeLook(character, seat);

  const auto action = character->action;
  action->MyCharacterType = CharacterAction::CharacterType::Player;
  action->PosIndex = index;
  return action;
}

void GameMaster::SetPlayerInfoEmotion(PlayerEmotionInfo quickEmotions) {
  playerQuickEmotionInfo = std::make_shared<PlayerEmotionInfo>(std::move(quickEmotions));
}

void GameMaster::ActiveEmotion(bool isActive) {
  masterCanvas()->mainMenu->sidePanel->ActiveEmotion(isActive && !Config::BRINDLE_BUILD());
}

// Clubs and tags

const RuleInfo* GameMaster::GetRuleInfo(int index) const {
  // The list is filled by betting level, which starts at 1, so level 3 is found at index 2. The
  // pointer leads into that list and is good only until GetEntranceClubInside gets its next reply
  // and refills it.
  return index >= 0 && index < std::ssize(clubTableInfoList) ? &clubTableInfoList[index] : nullptr;
}

UserTagInfo GameMaster::GetUserTagInfo(const std::string& nickname) {
  // The empty map is made before the request, so further lookups find it and do not send again.
  // Until entries arrive, each nickname gets a blank record that carries just the name.
  if (!userTagInfoList) {
    userTagInfoList = std::make_unique<std::map<std::string, UserTagInfo>>();
    Send_GetUserTagSettingInfo();
  }
  const auto found = userTagInfoList->find(nickname);
  return found == userTagInfoList->end() ? UserTagInfo{.nickname = nickname} : found->second;
}

void GameMaster::UpdateOrRemoveUserTagInfo(const std::string& nickname, const UserTagInfo* info) {
  // The server has the change already, so its list will bring it.
  if (!userTagInfoList) return Send_GetUserTagSettingInfo();
  // Null info means that the tag was removed; erasing a nickname that has no entry does nothing.
  if (info) {
    (*userTagInfoList)[nickname] = *info;
  } else {
    userTagInfoList->erase(nickname);
  }
}

const TagInfo* GameMaster::GetagInfo(int tagIndex) {
  // Setting an empty list first gives the search below something to look through and keeps later
  // calls from asking again. The pointer returned leads into the list, so it must not be kept past
  // the next UpdateTagInfo, which replaces the whole vector.
  if (!tagInfoList) {
    UpdateTagInfo({});
    Send_GetTagSettingInfo();
  }
  const auto found = std::ranges::find(*tagInfoList, tagIndex, &TagInfo::tagIndex);
  return found == tagInfoList->end() ? nullptr : &*found;
}

void GameMaster::UpdateTagInfo(std::vector<TagInfo> list) {
  // Stable, so tags with the same order value stay in the sequence in which they came.
  std::ranges::stable_sort(list, {}, &TagInfo::order);
  tagInfoList = std::make_unique<std::vector<TagInfo>>(std::move(list));
}

// Panels and purchases

void GameMaster::ChangeChannel(const std::string& channel) {
  masterCanvas()->mainMenu->sidePanel->ChangeChannel(channel);
}

void GameMaster::ActiveMesageBoard(MessageController::Kind kind, bool isActive) {
  MessageManager::GetInstance()->GetMessageBoard(kind)->SetActive(isActive);
}

void GameMaster::SetMessageBoard(MessageBoardBase::SceneType type) {
  const Ref<MessageManager> messages = MessageManager::GetInstance();
  // A table entered from the pub keeps showing that club's text. LeaveForTable records the pub as
  // lastScene and, unlike LeaveLobby, does not clear clubPRMessage, so the text is still there on
  // arrival.
  if (lastScene == SceneType::Indoor_Holdem_Pub_1) return messages->StartShowClubPR(type, clubPRMessage);
  messages->SetMessageBoardRect(type);
}

void GameMaster::CreatePurchaseManager(bool) {
  purchaseManager = IPurchaseManager::Create();
  purchaseManager->OnPurchaseCompleteAction.Add(this, &GameMaster::PurchaseComplete);
}

void GameMaster::PurchaseComplete(bool yes, int targetID) {
  // Cleared before the result is looked at, so that a failed purchase also ends the pending state.
  IsApplyPurchase = false;
  if (!yes) return;
  const auto bought = std::ranges::find(purchaseList, targetID, &ProductPurchaseInfo::id);
  // A product that is not in the list has no count to raise, but the mail is still asked for.
  if (bought != purchaseList.end()) ++bought->count;
  ReddotManager::Instance()->RequestMail();
}

// More than a query: for an agent it also opens the notice, so call it when the content is being
// opened, not merely to test the state.
bool GameMaster::IsAgentUnavailableContent() const {
  if (isAgent) PopupManager::GetInstance()->ShowPopup(POPUP_TYPE::AgentUnavailableContent);
  return isAgent;
}

}  // namespace quellin
