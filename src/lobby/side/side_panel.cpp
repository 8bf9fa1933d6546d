/*
 * Slides the groups of edge controls and the two panel containers in and out, and keeps them in
 * step with the screen stack. LobbyChrome events, the side-button toggle and the opening or
 * closing of panels all end in the same Show and Hide methods, which tween the anchored x
 * position. The toggle, isBlockSidePanel and the open side panel decide whether a group may come
 * in; putting one away has no such condition. A panel moved out of its container is tracked in
 * m_movedPanel and slides along with it.
 */
#include "lobby/side/side_panel.h"

#include "app/game_master.h"
#include "core/config.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "engine/animation/tween.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile_bar/channel_button.h"
#include "scenes/scene_events.h"
#include "social/chat_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/chrome.h"
#include "ui/stack/game_ui_manager.h"
#include "world/background.h"

namespace quellin {
namespace {

constexpr float EFFECT_DURATION = 0.1f;  // of every slide but the right icons'
constexpr float FADE_BACK_ON = 0.75f;    // the dimmer over a slot machine
constexpr float FADE_BACK_OFF = 0;

}  // namespace

// The button record

void SidePanelButton::Describe(Fields& fields) { OPTIONAL_FIELDS(type, button, state); }

// Asks every component on the button's object whether it implements ISideButtonInitialization, so
// a button can carry several such parts or none.
void SidePanelButton::Init() const {
  if (!button) return;
  for (const Ref<Component>& part : button->Object()->GetComponents<Component>()) {
    if (auto* init = dynamic_cast<ISideButtonInitialization*>(part.Target())) init->Init();
  }
}

void SidePanelButton::SetActive(bool isActive) const { GameUtil::SafeActive(button, isActive); }

// Keeps the local placement, so the button lands at its own offsets within the new parent.
void SidePanelButton::SetParent(Ref<SceneObject> parent) const {
  if (button) button->Object()->SetParent(parent, Keep::Local);
}

void SidePanelButton::SetSiblingIndex(int index) const {
  if (button) button->Object()->SetSiblingIndex(index);
}

void SidePanelButton::AddListener(const Callback<>& action) const {
  if (button) button->Clicked.Add(action);
}

// Empties the actions list as well as the event itself. Listeners added by others go too, so the
// caller has to add back what the button should do.
void SidePanelButton::RemoveAllListeners() const {
  if (!button) return;
  button->Clicked.actions.clear();
  button->Clicked.Clear();
}

// Shows one child and hides the rest: with three children, index 1 leaves the second one on. An
// index outside the range, such as -1, hides them all.
void SidePanelButton::ChangeIcon(int index) const {
  if (!button) return;
  const std::vector<Ref<SceneObject>> children = button->Object()->Children();
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == index);
}

// The panel

REGISTER_COMPONENT(SidePanel);

// Reached through the lobby menu, so callers have to expect null.
Ref<SidePanel> SidePanel::Instance() {
  const Ref<MainMenu> menu = MainMenu::Instance();
  return menu ? menu->sidePanel : nullptr;
}

void SidePanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_leftIconRect, m_leftPanelRect, m_rightIconRect, m_rightIconAreaRect, m_rightPanelRect,
                  m_rightTopRect, m_rightBottomRect);
  OPTIONAL_FIELDS(m_sideBackGround, m_purchaseBtnPos, m_notReadyPanel, m_channel, m_chatCount, m_chatCountText,
                  m_chatBubbleCV, m_chatBubbleText, m_chatBubbleBtn, m_chatSticker, m_background, m_reserveExitObj,
                  m_sideButtonToggle);
  fields.Action("OnChangeSideButtonToggle", &SidePanel::OnChangeSideButtonToggle);
  fields.Action("CloseCurrentPanel", &SidePanel::CloseCurrentPanel);
  fields.Action("OnClickGuide", &SidePanel::OnClickGuide);
}

// The screen stack shows and hides the four groups as each screen's row says, and the pack panel, which opens over
// the top right group, puts it away.
void SidePanel::OnCreate() {
  SceneEvents::Get().HideRightTop.Add(this, &SidePanel::HideRightTop);
  LobbyChrome& chrome = LobbyChrome::Get();
  chrome.RightIcon.Add(this, [this](bool shown) { shown ? ShowRightIcon() : HideRightIcon(); });
  chrome.LeftIcon.Add(this, [this](bool shown) { shown ? ShowLeftIcon() : HideLeftIcon(); });
  chrome.RightTop.Add(this, [this](bool shown) { shown ? ShowRightTop() : HideRightTop(); });
  chrome.RightBottom.Add(this, [this](bool shown) { shown ? ShowRightBottom() : HideRightBottom(); });
}

void SidePanel::OnStart() {
  GameUtil::SafeActive(m_background, false);
  if (ChatManager::IsCreateInstance()) {
    ChatManager::Instance()->UpdateChatFunc.Clear();
    ChatManager::Instance()->ChatCountGroup().SubscribeOnChangedChatCount({this, &SidePanel::UpdateReadChatCount});
    ChatManager::Instance()->ChatsRemoved.Add(this, &SidePanel::UpdateReadChatCount);
  }
  // A key that was never written reads as 0, so a new player gets the closet's red dot.
  if (PlayerPrefs::GetInt(PlayerPrefs::Key::FIRST_ENTER_CLOSET, 0) == 0) {
    ReddotManager::Instance()->New(ReddotCategory::FirstEnterCloset, 0, -1);
  }
}

void SidePanel::OnDestroy() {
  // Checks that the manager still exists, since it may be gone before this panel at shutdown. The
  // owner and method must match the pair subscribed in OnStart.
  if (ChatManager::IsCreateInstance()) {
    ChatManager::Instance()->ChatCountGroup().UnsubscribeOnChangedChatCount({this, &SidePanel::UpdateReadChatCount});
  }
  CacheObjectTweener::OnDestroy();
}

// This base version stores the kind and switches the toggle on; it places no button itself.
void SidePanel::InitSideMenu(TYPE type) {
  m_type = type;
  if (m_sideButtonToggle) m_sideButtonToggle->SetOn(true);
}

void SidePanel::WaitingTournament(bool isActive) {
  if (Config::BRINDLE_BUILD()) return;
  const TYPE key = isActive ? TYPE::WaitTournament : TYPE::TableGame;
  // A repeated call with the same state stops here, so it doesn't switch back on a toggle that the
  // player has turned off.
  if (key != m_type) InitSideMenu(key);
}

// A layout without the toggle counts as switched on, so its groups can still come in.
bool SidePanel::IsToggleOn() const { return !m_sideButtonToggle || m_sideButtonToggle->IsOn(); }

// m_movedPanel no longer has the container as its parent, so it needs a tween of its own with the
// same target, time and easing to appear attached.
void SidePanel::SlideArea(Ref<RectTransform> container, float x) {
  TweenAnchorPosX(container, x, EFFECT_DURATION, Ease::InOutCubic);
  if (m_movedPanel && m_movedPanelContainer == container) {
    TweenAnchorPosX(m_movedPanel, x, EFFECT_DURATION, Ease::InOutCubic);
  }
}

// Brings the container in, whereas ShowRightPanel(true) puts it away and brings the icons in. The
// left pair differs in the same way, so check which overload a call picks.
void SidePanel::ShowRightPanel() { SlideArea(m_rightPanelRect, 0); }
void SidePanel::HideRightPanel() { SlideArea(m_rightPanelRect, 2200); }
void SidePanel::ShowLeftPanel() { SlideArea(m_leftPanelRect, 0); }
void SidePanel::HideLeftPanel() { SlideArea(m_leftPanelRect, -2200); }
void SidePanel::ShowRightIcon() { TweenAnchorPosX(m_rightIconRect, 0, 0.1s, Ease::InOutCubic); }
void SidePanel::HideRightIcon() { TweenAnchorPosX(m_rightIconRect, 500, 0.1s, Ease::InOutCubic); }

void SidePanel::ShowLeftIcon() {
  // Returns before the flag and the event, so with the toggle off IsLeftIconShown keeps its old
  // answer and ShowWithLeft isn't raised.
  if (!IsToggleOn()) return;
  TweenAnchorPosX(m_leftIconRect, 0, EFFECT_DURATION, Ease::InOutCubic);
  m_isLeftIconShown = true;
  ShowWithLeft();
}

void SidePanel::HideLeftIcon() {
  TweenAnchorPosX(m_leftIconRect, -500, EFFECT_DURATION, Ease::InOutCubic);
  m_isLeftIconShown = false;
  HideWithLeft();
}

// Ignores the toggle and raises no ShowWithLeft, unlike ShowLeftIcon.
void SidePanel::ShowHomeLeftIcon() {
  TweenAnchorPosX(m_leftIconRect, 0, EFFECT_DURATION, Ease::InOutCubic);
  m_isLeftIconShown = true;
}

void SidePanel::ShowRightTop() {
  if (!IsToggleOn() || isBlockSidePanel) return;
  TweenAnchorPosX(m_rightTopRect, 0, EFFECT_DURATION, Ease::InOutCubic);
  ShowWhitRightTop();
}

void SidePanel::HideRightTop() {
  // The distance follows the group's width: one 600 wide moves to x = 800, which leaves 200 to
  // spare.
  TweenAnchorPosX(m_rightTopRect, m_rightTopRect->Size().x + 200, EFFECT_DURATION, Ease::InOutCubic);
  HideWhitRightTop();
}

void SidePanel::ShowRightBottom() {
  if (isBlockSidePanel || GameUIManager::GetInstance()->GetCurrentSidePanel()) return;
  TweenAnchorPosX(m_rightBottomRect, 0, EFFECT_DURATION, Ease::InOutCubic);
}

void SidePanel::HideRightBottom() {
  TweenAnchorPosX(m_rightBottomRect, m_rightBottomRect->Size().x + 200, EFFECT_DURATION, Ease::InOutCubic);
}

void SidePanel::ShowRightPanel(bool isShow) {
  if (!IsActiveInHierarchy()) return;
  if (isShow) {
    SlideArea(m_rightPanelRect, 2200);
    TweenAnchorPosX(m_rightIconRect, 0, 0.1s, Ease::InOutCubic);
    // The top right group comes back when no further screen lies over the place; otherwise that
    // screen's header keeps the spot.
    if (GameUIManager::GetInstance()->IsLastGameUISequence()) ShowRightTop();
    return;
  }
  SlideArea(m_rightPanelRect, 0);
  TweenAnchorPosX(m_rightIconRect, 500, 0.1s, Ease::InOutCubic);
  HideRightTop();
}

void SidePanel::ShowLeftPanel(bool isShow) {
  if (!IsActiveInHierarchy()) return;
  // The container moves whatever the toggle says, but the icons come back through ShowLeftIcon.
  // With the toggle off, true therefore leaves both out of sight.
  SlideArea(m_leftPanelRect, isShow ? -2200.0f : 0.0f);
  if (isShow) return ShowLeftIcon();
  HideLeftIcon();
}

void SidePanel::ShowAllIcons_Slot(bool isShow) {
  if (isShow) {
    ShowRightTop();
  } else {
    HideRightTop();
  }
  ShowLeftPanel(isShow);
}

void SidePanel::ShowRectFunc(Ref<RectTransform> rect, float x) {
  TweenAnchorPosX(rect, x, EFFECT_DURATION, Ease::InOutCubic);
}

void SidePanel::OnChangeSideButtonToggle(bool isActive) {
  if (isActive) {
    ShowLeftIcon();
    ShowRightTop();
    return;
  }
  HideLeftIcon();
  HideRightTop();
}

// A screen over the place keeps its own header where the top right group stands; closing it brings the group back.
void SidePanel::ReturnSideButtonToggle() {
  if (!GameUIManager::GetInstance()->IsLastGameUISequence()) return;
  OnChangeSideButtonToggle(IsToggleOn());
}

void SidePanel::FadeBackPanel(bool isShow) {
  if (!m_sideBackGround) return;
  const Ref<Background> background = GameMaster::Instance()->background;
  const bool slot = background && background->gameType == Background::GameType::Slot;
  // Anything but a slot background fades to 0, even with isShow true, so a call at a table clears
  // a dimmer left from a slot.
  FadeTo(m_sideBackGround, isShow && slot ? FADE_BACK_ON : FADE_BACK_OFF, 0.1s);
}

Ref<SceneObject> SidePanel::GetPanel(PanelKind kind) const {
  // Gives the container's parent, which stays put while the container slides.
  if (kind == PanelKind::RightPanel) return m_rightPanelRect->Object()->Parent();
  if (kind == PanelKind::LeftPanel) return m_leftPanelRect->Object()->Parent();
  return nullptr;
}

// What other screens lend to the right icon area lies on the layer above their own, and so over the panel that the
// player opens on the right: it stays out of sight while that panel is open.
void SidePanel::OnLateUpdate() {
  // Checked every frame, so the area follows however a panel was opened or closed.
  if (m_rightIconAreaRect) m_rightIconAreaRect->Object()->SetActive(!IsRightPanelOpen());
}

bool SidePanel::IsRightPanelOpen() const {
  const Ref<SidePanelObject> open = GameUIManager::GetInstance()->GetCurrentSidePanel().As<SidePanelObject>();
  if (!open) return false;
  // The main menu is loaded into the right container whatever side its button is on, so its
  // button's state isn't asked.
  if (open->MyGameUIMode == GAME_UI_MODE::SideMainMenuPanel) return true;
  const STATE state = open->button ? open->button->state : STATE::Deactive;
  return state == STATE::Right || state == STATE::RightTop;
}

void SidePanel::AddRightIconArea(Ref<RectTransform> target) {
  target->Object()->SetParent(m_rightIconAreaRect->Object(), Keep::Local);
}

void SidePanel::SetSqueezeCameraUI(Ref<SceneObject> target) {
  const Ref<SceneObject> container = m_leftPanelRect->Object();
  // Keeps the world placement, so the target doesn't jump on the screen, then sits directly after
  // the left container among its siblings.
  target->SetParent(container->Parent(), Keep::World);
  target->SetSiblingIndex(container->SiblingIndex() + 1);
}

Routine SidePanel::CoStartSideLeftIconAnim(PANEL_TYPE type, Ref<RectTransform> rt) {
  // The type decides whether the flight happens at all; the destination is m_purchaseBtnPos for
  // every type.
  if (!GetButton(type) || !m_purchaseBtnPos) co_return;
  rt->Object()->SetParent(Object(), Keep::World);
  SlideTo(rt, m_purchaseBtnPos->AnchoredPosition(), 0.7s).OnComplete(this, [rt] { GameUtil::SafeActive(rt, false); });
  // Ends after one frame and doesn't wait for the 0.7 second slide, whose completion hides the
  // object.
  co_await NextFrame();
}

}  // namespace quellin
