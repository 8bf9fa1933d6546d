/*
 * Fills three seat widgets placed in the scene: a panel of plain texts, a name box with a
 * shrinking time gauge, and a set of buttons that follow empty seats. The text panel keeps no
 * state beyond its texts and cards, so each call overwrites what the one before it wrote. The name
 * box owns a single gauge routine, restarted for a new time and stopped when the gauge is put
 * away. The seat buttons are wired once at start, then moved over their seats in late update, with
 * buttons and seat roots matched by index.
 */
#include "tables/common/hud/seat_panels.h"

#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/base/format.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/widgets/button.h"
#include "tables/common/cards/card_control.h"

namespace quellin {
namespace {

std::string AmountOf(const Chips& chips) { return chips.Total.ToString(); }

}  // namespace

REGISTER_COMPONENT(PlayerUI);
REGISTER_COMPONENT(UserNameBox);
REGISTER_COMPONENT(UserEmptyPanel);

// PlayerUI

void PlayerUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(userName, coin, state);
  OPTIONAL_FIELDS(card0, card1, dealer);
}

void PlayerUI::SetDealer(bool flag) { GameUtil::SafeActive(dealer, flag); }

void PlayerUI::ShowCards(bool isShown) {
  for (const Ref<CardControl>& card : {card0, card1}) {
    GameUtil::SafeActive(card, isShown);
  }
}

// Clears the texts and hides the cards, but leaves the dealer mark as `SetDealer` last had it.
void PlayerUI::DoNoUser() {
  userName->SetText("");
  coin->SetText("");
  state->SetText("");
  ShowCards(false);
}

// A user without `userInfo` gets an empty name, while the coins are still written.
void PlayerUI::SetUser(const User& user) {
  userName->SetText(user.userInfo ? user.userInfo->nickname : "");
  coin->SetText(AmountOf(user.coin));
  state->SetText(Lang::GET_UI("PLAYERUI_STATE_WAIT"));
  ShowCards(false);
}

void PlayerUI::UpdateUser(const User& user) {
  userName->SetText(user.userInfo ? user.userInfo->nickname : "");
  coin->SetText(AmountOf(user.coin));
  state->SetText(std::string(EnumName(user.betState)) + ":" + AmountOf(user.nowTurnBet));
}

void PlayerUI::UpdateUserBaccara(const User& user, const BACCARA_INFO::Betting& betting) {
  userName->SetText(user.userInfo ? user.userInfo->nickname : "");
  coin->SetText(AmountOf(user.coin));
  // The order is player pair, player win, tie, banker win, banker pair, with no labels, so readers
  // of the panel depend on it.
  state->SetText(AmountOf(betting.playerPair) + ":" + AmountOf(betting.playerWin) + ":" + AmountOf(betting.tie) + ":" +
                 AmountOf(betting.bankerWin) + ":" + AmountOf(betting.bankerPair));
}

void PlayerUI::Win(int) { state->SetText(Lang::GET_UI("PLAYERUI_STATE_WIN")); }

void PlayerUI::SetPREFLOP() {
  state->SetText(Lang::GET_UI("PLAYERUI_STATE_JOIN"));
  ShowCards(true);
  SetCard(0, 0);
}

void PlayerUI::SetCard(uint8_t c0, uint8_t c1) {
  ShowCards(true);
  if (card0) card0->SetCard(c0);
  if (card1) card1->SetCard(c1);
}

void PlayerUI::SetTurn(const Chips& coins, const std::string& states) {
  coin->SetText(coins.Total.ToString());
  state->SetText(states);
}

// UserNameBox

void UserNameBox::Describe(Fields& fields) {
  REQUIRED_FIELDS(UserName, SilverPoint);
  OPTIONAL_FIELDS(TimeGauge);
}

void UserNameBox::SetUserName(const std::string& userName, int64_t Point, bool isMe) {
  Object()->SetActive(!isMe);
  // The local player's box is already hidden here, so its texts keep their earlier values.
  if (isMe) return;
  UserName->SetText(FormatText(Lang::GET_UI("USERNAMEBOX_OTHER"), userName));
  SilverPoint->SetText(Format("n0", Point));
}

void UserNameBox::SetTimeGauge(float time, float maxTime) {
  if (Object()->IsActive() && TimeGauge) Restart(m_gauge, Gauge(time, maxTime));
}

// The width is the time left as a share of `maxTime`. With 10 of 20 seconds left at the start, the
// bar begins at 3.22, half of 6.44, and halfway through it is at 1.61. A `maxTime` of zero or less
// gives no width instead of a division by zero.
Routine UserNameBox::Gauge(float time, float maxTime) {
  TimeGauge->Object()->SetActive(true);
  co_await Stepped(Seconds(time), [this, time, maxTime](float gone) {
    const float left = time * (1 - gone);
    TimeGauge->SetSize({maxTime > 0 ? left / maxTime * DEFAULT_TIME_GAUGE_WIDTH : 0, DEFAULT_TIME_GAUGE_HEIGHT});
  });
  // Keep this last: it also stops `m_gauge`, the routine that is running here.
  DeactiveTimeGauge();
}

void UserNameBox::DeactiveTimeGauge() {
  // Stopped before the size is restored, so that no further step of the routine shrinks the bar
  // again.
  m_gauge.Stop();
  if (!TimeGauge) return;
  TimeGauge->SetSize({DEFAULT_TIME_GAUGE_WIDTH, DEFAULT_TIME_GAUGE_HEIGHT});
  TimeGauge->Object()->SetActive(false);
}

void UserNameBox::Deactive() { Object()->SetActive(false); }

// UserEmptyPanel

void UserEmptyPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(ChangeButton, RootTr);
  fields.Optional("Camera", Camera_);
}

void UserEmptyPanel::OnStart() {
  // The limit of five matches `defaultAngles`. An empty slot is skipped but keeps its number, so
  // the action receives the seat's index in the list. The action is looked up at the click and may
  // be set after the start.
  for (int i = 0; i < std::ssize(ChangeButton) && i < 5; ++i) {
    if (!ChangeButton[i]) continue;
    ChangeButton[i]->Clicked.Add(this, [this, i] {
      if (OnClickEmptyAction) OnClickEmptyAction(i);
    });
  }
}

void UserEmptyPanel::OnLateUpdate() {
  if (!Camera_) return;
  const Ref<SceneObject> rig = Camera_->Object()->Parent();
  // The turn comes from the camera's parent, or is 0 without one. At a yaw of 90, the first button
  // stands at 50 + 90 = 140 degrees.
  const float yaw = rig ? rig->Euler().y : 0;
  for (int i = 0; i < std::ssize(RootTr) && i < std::ssize(ChangeButton) && i < 5; ++i) {
    if (!RootTr[i] || !ChangeButton[i]) continue;
    const Vec3 screen = Camera_->WorldToScreen(RootTr[i]->Position());
    const Ref<SceneObject> button = ChangeButton[i]->Object();
    // Just x and y come from the screen point; the button keeps its own z.
    button->SetPosition({screen.x, screen.y, button->Position().z});
    button->SetLocalEuler({0, 0, defaultAngles[i] + yaw});
  }
}

void UserEmptyPanel::SetEmpty(int index, bool isEmpty) {
  if (index < 0 || index >= std::ssize(ChangeButton)) return;
  GameUtil::SafeActive(ChangeButton[index], isEmpty);
  if (index < std::ssize(RootTr) && RootTr[index]) RootTr[index]->SetActive(isEmpty);
}

}  // namespace quellin
