#include "tables/holdem/canvas/holdem_public_card_panel.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "fx/sound_manager.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/rules/card_set.h"
#include "wallet/client_coin_manager.h"
#include "wallet/exchange_rate_for_coin.h"

namespace quellin {

namespace {

constexpr float kFadeSpeed = 5;  // alpha a second
constexpr Seconds kCardOpen = 1s, kCardReset = 0.1s, kPotCoolDown = 0.5s;
// From the panel's top, in design pixels: the foot of whose turn it is over the pot, and, under a raised board, the
// foot of that line and the pot's top.
constexpr float kTurnY = 8, kRaisedTurnY = -196, kRaisedPotY = -200;
// Either side of the turn's words, on their plate.
constexpr float kTurnPlatePadding = 20;

bool IsTournament() { return GameData::Instance()->PlayTournament(); }

}  // namespace

REGISTER_COMPONENT(HoldemPublicCardPanel);

void HoldemPublicCardPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_canvasGroup, m_cardImages, m_cardImageSprite, m_bigCardSprite, placeList, m_potTitle, m_potText,
                  m_currentTurn, m_turnPlate, m_currencyValue, m_myHUD, m_showDownGroup, m_handCardImgs, m_handNameText,
                  m_winRatioText, m_winObj, m_blindRole, m_blindRoleBack, m_blindRoleSprs, m_blindRoleBackSprs, m_crown,
                  m_autoFoldGroup, m_autoFoldRandomImages, reservationSoundBtn);
  fields.Action("OnClickPotBtn", &HoldemPublicCardPanel::OnClickPotBtn);
}

void HoldemPublicCardPanel::OnCreate() {
  m_myRt = MyRT();
  if (Config::BRINDLE_BUILD()) {
    // Only the board stands higher: the player's own corner keeps the standard height, under the box of the seat on
    // the left, which the corner would otherwise run into.
    constexpr std::array<float, 2> kBrindleY{320, 320};
    const float lower = kBrindleY[0] - TARGET_Y[0];
    TARGET_Y = kBrindleY;
    if (const Ref<RectTransform> corner = m_myHUD ? m_myHUD->Object()->Rectangle() : nullptr)
      corner->SetAnchoredPosition(corner->AnchoredPosition() - Vec2(0, lower));
  }
  posList.clear();
  for (const Ref<SceneObject>& place : placeList) posList.push_back(place->LocalPosition().y);
  m_boardY = placeList.front()->Parent()->Rectangle()->AnchoredPosition().y;
  m_myCorner = m_myHUD->Object()->GetOrAddComponent<CanvasGroup>();
  SetAlpha(0);
  // The seats' boxes keep off the pot, the turn's line and the board's cards.
  if (m_myHUD) {
    std::vector<Ref<SceneObject>> middle{m_potTitle->Object()->Parent(), m_currentTurn->Object()};
    for (const Ref<Image>& face : m_cardImages) middle.push_back(face->Object());
    m_myHUD->KeepClearOf(std::move(middle));
    std::vector<Ref<SceneObject>> own;
    for (const Ref<Image>& card : m_handCardImgs) own.push_back(card->Object());
    m_myHUD->StepClearOf(std::move(own));
  }
  SettingReservationMyTurnSound();
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && !IsTournament()) {
    master->exchangeCoin->AddUpdateExchangeRate({this, &HoldemPublicCardPanel::UpdateCurrencyValue});
  }
  UpdateCurrencyValue();
}

void HoldemPublicCardPanel::OnDisable() {
  m_bBChangeCo.Stop();
  PlayerPrefs::SetInt(PlayerPrefs::Key::RESERVATION_SOUND_KEY, reservationSound ? 1 : 0);
}

void HoldemPublicCardPanel::OnDestroy() {
  OnClickChangeBBAction = {};
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    master->exchangeCoin->RemoveUpdateExchangeRate({this, &HoldemPublicCardPanel::UpdateCurrencyValue});
  }
}

// Cards

void HoldemPublicCardPanel::ShowFace(int place, uint8_t card) {
  // Card bytes come from the server: one beyond the faces shows none.
  const bool shown = card != 0 && card < m_cardImageSprite.size();
  m_cardImages[place]->SetSprite(shown ? m_cardImageSprite[card] : AssetRef<Sprite>());
  m_cardImages[place]->Object()->SetActive(shown);
}

Routine HoldemPublicCardPanel::OpenCard(int place) {
  co_await LocalMoveYTo(placeList[place], posList[1], kCardOpen).SetEase(Ease::InCubic);
}

std::optional<float> HoldemPublicCardPanel::ShownCardsTop() const {
  std::optional<float> top;
  for (const Ref<Image>& face : m_cardImages) {
    if (!face->Object()->IsActiveInHierarchy()) continue;
    const float edge = Pointer::ScreenRect(*face->Object()->Rectangle()).Max().y;
    top = std::max(top.value_or(edge), edge);
  }
  return top;
}

void HoldemPublicCardPanel::SetCard(std::vector<uint8_t>& cards) {
  std::erase(cards, 0);
  m_currentCards = cards;
  for (int place = 0; place < kCardPlaces && place < std::ssize(m_cardImages); ++place) {
    if (place < std::ssize(cards)) {
      ShowFace(place, cards[place]);
      if (Object()->IsActiveInHierarchy()) Restart(m_cardOpen[place], OpenCard(place));
    } else {
      ShowFace(place, 0);
    }
  }
}

void HoldemPublicCardPanel::AddCard(const std::vector<uint8_t>& cards) {
  if (cards.empty()) return;
  Debug::Log("Add Card : {}", cards.back());
  if (m_currentCards.size() < cards.size()) {
    std::vector<uint8_t> earlier(cards.begin(), cards.end() - 1);
    SetCard(earlier);
  }
  m_currentCards.push_back(cards.back());
  const int place = static_cast<int>(m_currentCards.size()) - 1;
  if (place >= kCardPlaces || place >= std::ssize(m_cardImages)) return;
  ShowFace(place, cards.back());
  if (Object()->IsActiveInHierarchy()) Restart(m_cardOpen[place], OpenCard(place));
}

void HoldemPublicCardPanel::ResetCard() {
  for (int place = 0; place < std::ssize(placeList) && place < kCardPlaces; ++place) {
    m_cardOpen[place].Stop();
    Tweens::Kill(placeList[place]);
    LocalMoveYTo(placeList[place], posList[0], kCardReset);
    ShowFace(place, 0);
  }
}

void HoldemPublicCardPanel::InitCard() {
  m_canvasGroup->Object()->SetActive(false);
  ResetCard();
  std::vector<uint8_t> none;
  SetCard(none);
}

// Show and hide

void HoldemPublicCardPanel::Show() {
  if (m_isShow) return;
  m_isShow = true;
  m_fadeRoutine.Stop();
  if (Object()->IsActiveInHierarchy()) {
    Restart(m_fadeRoutine, Fade(true));
  } else {
    m_canvasGroup->Object()->SetActive(true);
    SetAlpha(1);
  }
}

void HoldemPublicCardPanel::Hide() {
  if (!m_isShow) return;
  m_isShow = false;
  m_fadeRoutine.Stop();
  m_myHUD->ResetHUD();
  if (Object()->IsActiveInHierarchy()) {
    Restart(m_fadeRoutine, Fade(false));
  } else {
    SetAlpha(0);
    m_canvasGroup->Object()->SetActive(false);
  }
}

// The player's own corner fades with the board, and takes no pointer while it goes or is gone. It stays active
// all the while: the own HUD in it keeps its timer and actions whatever the board does.
void HoldemPublicCardPanel::SetAlpha(float alpha) {
  m_canvasGroup->SetAlpha(alpha);
  m_myCorner->SetAlpha(alpha);
  m_myCorner->SetBlocksRaycasts(m_isShow);
  m_myCorner->SetInteractable(m_isShow);
}

Routine HoldemPublicCardPanel::Fade(bool isIn) {
  m_canvasGroup->Object()->SetActive(true);
  co_await Stepped(Seconds(1 / kFadeSpeed), [this, isIn](float done) { SetAlpha(isIn ? done : 1 - done); });
  if (!isIn) m_canvasGroup->Object()->SetActive(false);
}

void HoldemPublicCardPanel::ChangePosY(bool isTopView) {
  const bool isObserver = GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  Debug::Log("[POTUILOG] isTopView {} Obseve {}", isTopView, isObserver);
  const bool raised = isTopView && isObserver;
  m_myRt->SetAnchoredPosition({0, TARGET_Y[raised ? 1 : 0]});
  // The board lies above the pot, and the turn's line between them, off the player's own avatar. Raised for a
  // watcher's view from above, the panel's top is on the felt just past the dealer's hands: the board hangs down from
  // there, off the dealer, with the line and the pot under it, all three clear of the seats beside them. An edition
  // that keeps one height keeps one arrangement.
  const bool hangs = raised && TARGET_Y[1] > TARGET_Y[0];
  placeList.front()->Parent()->Rectangle()->SetAnchoredPosition({0, hangs ? 0.0f : m_boardY});
  m_potTitle->Object()->Parent()->Rectangle()->SetAnchoredPosition({0, hangs ? kRaisedPotY : 0.0f});
  for (const Ref<RectTransform>& line : {m_currentTurn->Object()->Rectangle(), m_turnPlate})
    line->SetAnchoredPosition({0, hangs ? kRaisedTurnY : kTurnY});
}

// The pot

void HoldemPublicCardPanel::WritePot(const std::string& text) {
  m_potRoll.Stop();
  m_potText->SetText(text);
}

void HoldemPublicCardPanel::RollPot(const std::string& text) {
  // One roll at a time: an older one that ended last would leave an old pot on show.
  m_potRoll.Stop();
  if (Object()->IsActiveInHierarchy()) {
    Restart(m_potRoll, CoChangeAmountText(m_potText, text));
  } else {
    m_potText->SetText(text);
  }
}

void HoldemPublicCardPanel::ActiveTotalBetting(Decimal value, bool isDirect) {
  if (!m_showPot) UpdateBBText(m_potValue, m_currentBBValue, isDirect);
  if (isDirect) {
    m_potValue = value;
    if (m_showPot) {
      WritePot(MoneyText(value));
    } else {
      UpdateBBText(value, m_currentBBValue, true);
    }
  } else {
    m_potValue += value;
    if (m_showPot) {
      RollPot(m_potValue > 0 ? MoneyText(m_potValue) : "0");
    } else {
      UpdateBBText(m_potValue, m_currentBBValue, false);
    }
  }
  UpdateCurrencyValue();
  Show();
}

void HoldemPublicCardPanel::UpdateBBText(Decimal chip, Decimal currentBB, bool isDirect) {
  const Decimal blinds = chip / (currentBB > 0 ? currentBB : 1);
  const std::string text = ClientCoinManager::ConvertCoinToBBString(blinds, 2, false);
  if (isDirect) {
    WritePot(text);
  } else {
    RollPot(blinds > 0 ? text : "0");
  }
  UpdateCurrencyValue();
}

void HoldemPublicCardPanel::ResetTotalBet() {
  m_potValue = 0;
  WritePot("0");
  UpdateCurrencyValue();
}

void HoldemPublicCardPanel::UpdateCurrencyValue() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  const bool shown = master && master->exchangeCoin->IsEnableExchangeRate() && !IsTournament();
  m_currencyValue->Object()->SetActive(shown);
  // Auto-sized between the two.
  m_potText->SetMinFontSize(shown ? 23 : 28);
  m_potText->SetFontSize(shown ? 33 : 38);
  m_potTitle->SetFontSize(shown ? 35 : 42);
  if (!shown) return;
  m_currencyValue->SetText(master->exchangeCoin->GetCurrencyValueAndSymbol(master->GetWalletKind(), m_potValue, 5));
}

void HoldemPublicCardPanel::OnClickPotBtn() {
  if (m_bBChangeCo.IsRunning()) return;
  Restart(m_bBChangeCo, CoolDown());
  m_showPot = !m_showPot;
  ChangeBBText();
  if (OnClickChangeBBAction) OnClickChangeBBAction(!m_showPot);
  GameData::Instance()->isBBState = !m_showPot;
}

Routine HoldemPublicCardPanel::CoolDown() { co_await Delay(kPotCoolDown); }

void HoldemPublicCardPanel::ChangeBBText() {
  if (!m_showPot) {
    UpdateBBText(m_potValue, m_currentBBValue, false);
  } else {
    RollPot(m_potValue > 0 ? MoneyText(m_potValue) : "0");
  }
}

void HoldemPublicCardPanel::SetBBState(bool isbb) {
  m_showPot = !isbb;
  ChangeBBText();
}

// Turn and role

void HoldemPublicCardPanel::SetCurrentTurn(const std::string& name) {
  m_currentTurn->SetText(name.empty() ? "" : FormatText(Lang::GET_UI("HOLDEM_CUMMUNITY_PANEL_TURN"), name));
  // The line lies over the felt where folded cards land: its plate keeps the words readable over them.
  m_turnPlate->Object()->SetActive(!name.empty());
  const float line = m_currentTurn->Object()->Rectangle()->Size().x;
  m_turnPlate->SetSizeDelta({std::min(m_currentTurn->PreferredWidth() + 2 * kTurnPlatePadding, line),
                             m_currentTurn->Object()->Rectangle()->Size().y});
}

void HoldemPublicCardPanel::UpdateRoleName(int participants, int turn) {
  m_blindRole->Object()->SetActive(true);
  const std::optional<TableGameHUD::Badge> badge = TableGameHUD::BadgeOf(participants, turn);
  if (participants < 2 || !badge) return;
  if (badge->sprite < std::ssize(m_blindRoleSprs)) m_blindRole->SetSprite(m_blindRoleSprs[badge->sprite]);
  const size_t back = badge->back == TableGameHUD::BLIND_STATE_BACK::SBBB ? 0 : 1;
  if (back < m_blindRoleBackSprs.size()) m_blindRoleBack->SetSprite(m_blindRoleBackSprs[back]);
}

// The role and the crown stand in the player's own corner, and fade out and in with it and the board.
void HoldemPublicCardPanel::DeactiveRoleName() { m_blindRole->Object()->SetActive(false); }

// The player's own cards

void HoldemPublicCardPanel::ActiveShowdownCard(bool isActive) {
  m_winObj->SetActive(false);
  m_showDownGroup->SetActive(isActive);
}

int HoldemPublicCardPanel::SetShowdownCard(const std::vector<uint8_t>& cards, bool isHandsName, bool isTop,
                                           const std::vector<uint8_t>& publicCards, double ratio) {
  m_originCards = cards;
  for (int i = 0; i < std::ssize(m_handCardImgs) && i < std::ssize(cards); ++i) {
    const uint8_t card = cards[i];
    m_handCardImgs[i]->SetSprite(card < m_bigCardSprite.size() ? m_bigCardSprite[card] : AssetRef<Sprite>());
  }
  UpdateWinRatio(ratio);
  if (isHandsName) return UpdateHandName(publicCards, isTop);
  m_handNameText->SetText("");
  return kNoHand;
}

int HoldemPublicCardPanel::UpdateHandName(const std::vector<uint8_t>& cards, bool isTop) {
  if (m_originCards.empty()) return kNoHand;
  std::vector<uint8_t> hand = m_originCards;
  hand.insert(hand.end(), cards.begin(), cards.end());
  std::erase(hand, 0);
  const HandCategory category = CardSet::CategoryOf(CardSet::GetValue(hand));
  const std::string name = Lang::GET_UI(CardSet::NameKey(category));
  m_handNameText->SetText(isTop ? FormatText(Lang::GET_UI("PLAYERHUD_HAND_NAME"), name) : name);
  return 10 - static_cast<int>(category);
}

void HoldemPublicCardPanel::UpdateWinRatio(double ratio) {
  if (ratio <= -1) {
    Debug::LogWarning("ratio == -1");
    return ResetWinRatio();
  }
  m_winRatioText->Object()->SetActive(true);
  m_winRatioText->SetText(Format("0.0", ratio * 100) + "%");
}

void HoldemPublicCardPanel::ResetWinRatio() {
  m_winRatioText->SetText("");
  m_winRatioText->Object()->SetActive(false);
}

void HoldemPublicCardPanel::ActiveWin() { m_winObj->SetActive(true); }

// Marks

void HoldemPublicCardPanel::SetCrown(bool isActive) { m_crown->SetActive(isActive); }

void HoldemPublicCardPanel::SetAutoFold(bool isActive) {
  m_autoFoldGroup->SetActive(isActive);
  if (!isActive || m_autoFoldRandomImages.empty()) return;
  const int shown = Random::Shared().Range(0, static_cast<int>(m_autoFoldRandomImages.size()));
  for (int i = 0; i < std::ssize(m_autoFoldRandomImages); ++i) m_autoFoldRandomImages[i]->SetActive(i == shown);
}

// The my-turn sound

void HoldemPublicCardPanel::SettingReservationMyTurnSound() {
  reservationSound = PlayerPrefs::GetInt(PlayerPrefs::Key::RESERVATION_SOUND_KEY, 1) > 0;
  m_myHUD->AddTimerEndAction({this, &HoldemPublicCardPanel::DoTimerDeactiveAction});
  m_myHUD->AddHideAction({this, &HoldemPublicCardPanel::HideReservationSoundBtn});
  reservationSoundBtn->ValueChanged.Clear();
  reservationSoundBtn->ValueChanged.Add(this, &HoldemPublicCardPanel::OnClickReservationBtn);
  reservationSoundBtn->SetOnSilently(reservationSound);
  ShowReservationSound(true);
}

void HoldemPublicCardPanel::DoTimerActiveAction() {
  ShowReservationSound(false);
  if (reservationSound) SoundManager::Instance()->PlayFX(SOUND_TYPE::FX_MyTurn);
}

void HoldemPublicCardPanel::DoTimerDeactiveAction() { ShowReservationSound(true); }

void HoldemPublicCardPanel::HideReservationSoundBtn() { ShowReservationSound(false); }

// The bell beside the switch, on the switch's row, comes and goes with it. One who only watches has no turn to hear,
// whenever the table's timer ends.
void HoldemPublicCardPanel::ShowReservationSound(bool isShown) {
  const bool isObserver = GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  reservationSoundBtn->Object()->Parent()->SetActive(isShown && !isObserver);
}

bool HoldemPublicCardPanel::IsReservationSoundShown() const {
  return reservationSoundBtn->Object()->IsActiveInHierarchy();
}

void HoldemPublicCardPanel::OnClickReservationBtn(bool isOn) { reservationSound = isOn; }

}  // namespace quellin
