/*
 * Offers four ways to show two cards and reports one choice through a callback. SetCardData stores
 * the callback and draws the previews, then Active starts the fade-in and the countdown side by
 * side. isActive ties them together: a click or the end of the countdown counts only while it is
 * set, and either one then fades the panel out.
 */
#include "tables/holdem/canvas/holdem_result_card_select_panel.h"

#include "core/debug.h"
#include "engine/animation/fade.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "net/socket/packets/card.h"

namespace quellin {

namespace {

constexpr float kFadeSpeed = 5;  // alpha a second
using OpenType = CARD::CardOpenType;
// What each of the four choices shows.
constexpr OpenType kChoices[] = {OpenType::OPEN_ALL_BACK, OpenType::OPEN_ALL, OpenType::OPEN_LEFT,
                                 OpenType::OPEN_RIGHT};

}  // namespace

REGISTER_COMPONENT(HoldemResultCardSelectPanel);

void HoldemResultCardSelectPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(CardImageSprite, canvasGroup, Timer, Cards);
  fields.Action("OnClickSelect", &HoldemResultCardSelectPanel::OnClickSelect);
}

void HoldemResultCardSelectPanel::Preview(int image, uint8_t card) {
  if (image >= std::ssize(Cards)) return;
  // Card bytes come from the server: one beyond the sprites shows the back.
  Cards[image]->SetSprite(card < CardImageSprite.size() ? CardImageSprite[card] : CardImageSprite.at(0));
}

void HoldemResultCardSelectPanel::SetCardData(const std::array<uint8_t, 2>& cards, Callback<void(int)> action) {
  ClickAction = std::move(action);
  const auto [c0, c1] = cards;
  // Four pairs of images: two backs, both cards, c1 alone, c0 alone. Byte 0 stands for the back.
  for (const auto& [image, card] :
       {std::pair<int, uint8_t>{0, 0}, {1, 0}, {2, c0}, {3, c1}, {4, 0}, {5, c1}, {6, c0}, {7, 0}}) {
    Preview(image, card);
  }
}

void HoldemResultCardSelectPanel::Active() {
  Restart(fadeRoutine, FadeIn());
  Restart(m_countDown, CountDown());
}

void HoldemResultCardSelectPanel::Deactive() { Restart(fadeRoutine, FadeOut()); }

Routine HoldemResultCardSelectPanel::FadeIn() {
  canvasGroup->Object()->SetActive(true);
  // The fade lasts 1 / 5 = 0.2 seconds, and clicks are ignored until it is over.
  co_await FadeAlpha(canvasGroup, 0, 1, Seconds(1 / kFadeSpeed));
  isActive = true;
}

Routine HoldemResultCardSelectPanel::FadeOut() {
  // Cleared before the fade, so that neither a click nor the countdown can answer while the panel
  // is going.
  isActive = false;
  co_await FadeAlpha(canvasGroup, 1, 0, Seconds(1 / kFadeSpeed));
  canvasGroup->Object()->SetActive(false);
}

Routine HoldemResultCardSelectPanel::CountDown() {
  for (int left = kSeconds; left > 0; --left) {
    Timer->SetText(std::to_string(left));
    co_await Delay(1s);
  }
  // A click does not stop the countdown, so it can run out on a panel that was already answered.
  if (!isActive) co_return;
  if (ClickAction) ClickAction(static_cast<int>(OpenType::OPEN_ALL_BACK));
  Deactive();
}

void HoldemResultCardSelectPanel::OnClickSelect(int index) {
  Debug::Log("OnClickSelect:{}", index);
  if (!isActive) return;
  Debug::Log("isActive:true");
  if (index >= 0 && index < std::ssize(kChoices) && ClickAction) ClickAction(static_cast<int>(kChoices[index]));
  Deactive();
}

}  // namespace quellin
