/*
 * Gives the pot panels their texts, their place on the screen and the handling of a hand's cards.
 * Scale and position of the panel's object are shared state: `MakeWay`, `StandAsLaidOut` and
 * `SlideToTarget` write them, and `m_isOnItsWay` decides whether `MakeWay` may. `SlideToTarget`
 * raises that flag and `StandAsLaidOut` lowers it, so a panel that has slid away must stand as
 * laid out again before it can make way. The fiat line is redrawn from `m_potValue` at each change
 * of the exchange rate, between `OnCreate` and `OnDestroy`.
 */
#include "tables/holdem/canvas/holdem_amount_panel.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "engine/animation/tween.h"
#include "engine/base/clock.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "fx/sound_manager.h"
#include "ui/controls/texts.h"
#include "wallet/client_coin_manager.h"
#include "wallet/exchange_rate_for_coin.h"

namespace quellin {

namespace {

constexpr Seconds kRollPerCharacter = 0.1s, kCardFade = 1s, kCardOpen = 0.5s, kSlide = 0.5s;
constexpr float kCurrencyScale = 0.7f, kCardRise = 16;
// How the panel looks for room from above: by this much smaller each time, and by this many units up or down, up to
// the most.
constexpr float kShrinkStep = 0.05f, kMoveStep = 12, kMostMove = 420;

}  // namespace

std::string HoldemAmountPanel::MoneyText(Decimal value) {
  if (value <= 0) return "0";
  return ClientCoinManager::ConvertCoinToString(value, GameData::Instance()->PlayTournament());
}

std::string HoldemAmountPanel::BlindText(Decimal value, Decimal bigBlind) {
  if (value <= 0) return "0 BB";
  // A big blind of zero or less counts as 1, so the division cannot fail; 500 at a big blind of
  // 200 gives 2.5.
  return ClientCoinManager::ConvertCoinToBBString(value / (bigBlind > 0 ? bigBlind : Decimal(1)), 2, false);
}

std::string HoldemAmountPanel::ShareText(Decimal value, bool isBBState, Decimal bigBlind) {
  // Tested before the display is chosen, or `BlindText` would answer "0 BB" here.
  if (value <= 0) return "0";
  return isBBState ? BlindText(value, bigBlind) : MoneyText(value);
}

void HoldemAmountPanel::ShowViewersShare(const RESULT& result, int myIndex, bool isBBState, Decimal bigBlind,
                                         Text& rakeText, Text& paybackText) {
  // The rake is found by seat, the payback further down by nickname; a viewer missing from either
  // list gets a zero amount.
  const auto mine = std::ranges::find(result.list, myIndex, &WINER::index);
  const Decimal rake = mine == result.list.end() ? Decimal() : mine->rake;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  const std::string me = master ? master->GetPlayerName() : "";
  const auto payback = std::ranges::find(result.paybackList, me, &PaybackResult::nickname);
  const Decimal back = payback == result.paybackList.end() ? Decimal() : payback->addPayback;
  rakeText.SetText(ShareText(rake, isBBState, bigBlind));
  paybackText.SetText(ShareText(back, isBBState, bigBlind));
}

void HoldemAmountPanel::OnCreate() {
  m_myRect = MyRT();
  m_myCanvasGroup = GetComponentInObject<CanvasGroup>();
  m_myCanvasGroup->SetAlpha(0);
  Object()->SetActive(false);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    master->exchangeCoin->AddUpdateExchangeRate({this, &HoldemAmountPanel::UpdateCurrencyValue});
  }
}

void HoldemAmountPanel::OnDestroy() {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    // Names the same object and method as `OnCreate` did, so that no rate change calls a destroyed
    // panel.
    master->exchangeCoin->RemoveUpdateExchangeRate({this, &HoldemAmountPanel::UpdateCurrencyValue});
  }
}

void HoldemAmountPanel::SetDeactiveTarget(Ref<Camera> cam, Ref<SceneObject> target) {
  m_targetCam = cam;
  m_targetTrs = target;
}

void HoldemAmountPanel::UpdateCurrencyValue() { ShowCurrencyLine(m_potRect, m_currency, m_currencyValue, m_potValue); }

void HoldemAmountPanel::SlideToTarget() {
  // Raised even without a target, and before the move starts: `MakeWay` would otherwise write the
  // position that the slide is changing.
  m_isOnItsWay = true;
  if (m_targetCam && m_targetTrs) {
    const Vec3 screen = m_targetCam->WorldToScreen(m_targetTrs->Position());
    // Only x and y come from the camera; the panel keeps its own depth.
    MoveTo(Object(), {screen.x, screen.y, Object()->Position().z}, kSlide);
  }
  SoundManager::Instance()->PlayFX(SOUND_TYPE::FX_SlideHUD);
}

void HoldemAmountPanel::StandAsLaidOut() {
  m_isOnItsWay = false;
  if (m_myRect) m_myRect->SetAnchoredPosition({0, 0});
  Object()->SetLocalScale(1);
}

// Tries places by really moving the panel and measuring `window` there, so the first place that
// fits is simply kept. A whole range of offsets is tried before the panel shrinks further: 0, 12,
// -12, 24 and so on to -420 at 0.8, then the same at 0.75.
void HoldemAmountPanel::MakeWay(const RectTransform& window, const std::vector<Rect>& around, bool isTopView) {
  const Ref<RectTransform> panel = MyRT();
  if (!panel || m_isOnItsWay) return;
  const auto place = [&](float scale, float offset) {
    Object()->SetLocalScale(scale);
    panel->SetAnchoredPosition({0, offset});
  };
  if (!isTopView) {
    // A placing from above ends below full size, so a scale of 1 means there is nothing to undo.
    if (Object()->LocalScale() != Vec3(1)) place(1, 0);
    return;
  }
  place(1, 0);
  // The bounds are the panel's own rectangle at full size, so they must be measured after the
  // reset above and before the tries move it.
  const Rect screen = Pointer::ScreenRect(*panel);
  const auto fits = [&] {
    const Rect shown = Pointer::ScreenRect(window);
    if (shown.min.x < screen.min.x || shown.min.y < screen.min.y || shown.Max().x > screen.Max().x ||
        shown.Max().y > screen.Max().y) {
      return false;
    }
    return std::ranges::none_of(around, [&](const Rect& other) { return shown.Overlaps(other); });
  };
  // The small slack absorbs the rounding of repeated subtraction, so that the last size, 0.6, is
  // not missed.
  for (float scale = kFromAbove; scale >= kLeast - 0.001f; scale -= kShrinkStep) {
    // The nearest place first, above before below.
    for (float step = 0; step <= kMostMove; step += kMoveStep) {
      for (const float offset : {step, -step}) {
        place(scale, offset);
        if (fits()) return;
        // Zero up and zero down are the same place.
        if (step == 0) break;
      }
    }
  }
  // The last try left the panel at its smallest and 420 units down; it goes back to the middle at
  // 0.8.
  place(kFromAbove, 0);
}

// The text is taken by value, since a reference could outlive its string while the routine is
// suspended.
Routine HoldemAmountPanel::CoChangeAmountText(Ref<Text> label, std::string amount) {
  if (label->GetText() != amount) co_await RollDigits(label, std::move(amount), kRollPerCharacter);
}

void HoldemAmountPanel::ShowCurrencyLine(Ref<SceneObject> potRect, Ref<SceneObject> currency, Ref<Text> currencyValue,
                                         Decimal pot) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  const bool shown = master && master->exchangeCoin->IsEnableExchangeRate();
  // Set in both cases, so the pot gets its full size back when the rate is switched off.
  potRect->SetLocalScale(shown ? kCurrencyScale : 1);
  currency->SetActive(shown);
  // Also covers a null `master`, which the next line dereferences.
  if (!shown) return;
  currencyValue->SetText(master->exchangeCoin->GetCurrencyValueAndSymbol(master->GetWalletKind(), pot, 5));
}

// `sprites` must hold at least the blank, since `front` has no meaning on an empty list.
void HoldemAmountPanel::ShowCard(Ref<Image> image, uint8_t card, const std::vector<AssetRef<Sprite>>& sprites) {
  image->SetSprite(card < sprites.size() ? sprites[card] : sprites.front());
}

bool HoldemAmountPanel::CheckMaskActive(uint8_t card, const std::vector<int>& cardSetList) {
  return cardSetList.empty() || std::ranges::find(cardSetList, card) == cardSetList.end();
}

// Waits one frame only, while the fade itself runs on for a second; `coOpenCard` instead lasts as
// long as its slide.
Routine HoldemAmountPanel::coFadeCard(Ref<Image> card) {
  FadeTo(Ref<Graphic>(card), 0.5f, kCardFade);
  co_await NextFrame();
}

Routine HoldemAmountPanel::coOpenCard(Ref<Image> card, Ref<SceneObject> frame) {
  SlideYTo(card->Object(), kCardRise, kCardOpen).SetEase(Ease::OutBack);
  co_await Delay(kCardOpen);
  frame->SetActive(true);
}

void HoldemAmountPanel::ResetCards(const std::vector<const std::vector<Ref<Image>>*>& images,
                                   const std::vector<const std::vector<Ref<SceneObject>>*>& frames,
                                   const AssetRef<Sprite>& blank) {
  for (const std::vector<Ref<Image>>* list : images) {
    for (const Ref<Image>& image : *list) {
      // Stopped first, or a running fade or rise would go on changing the colour and place set
      // below.
      Tweens::Kill(image->Object());
      image->SetSprite(blank);
      image->SetColor(kWhite);
      if (const Ref<RectTransform> rect = image->Rectangle()) rect->SetAnchoredPosition({0, 0});
    }
  }
  for (const std::vector<Ref<SceneObject>>* list : frames) {
    for (const Ref<SceneObject>& frame : *list) frame->SetActive(false);
  }
}

// One flat row of flags in the order of the lists: after a first list of two frames, flag 2
// belongs to the second list's first frame.
std::vector<bool> HoldemAmountPanel::LitFrames(const std::vector<const std::vector<Ref<SceneObject>>*>& frames) {
  std::vector<bool> lit;
  for (const std::vector<Ref<SceneObject>>* list : frames) {
    for (const Ref<SceneObject>& frame : *list) lit.push_back(frame->IsActive());
  }
  return lit;
}

}  // namespace quellin
