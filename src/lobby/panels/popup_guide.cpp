/*
 * Shows the help page that belongs to the loaded scene. Init hides the six pages and starts SetUI,
 * which waits a frame, asks PageOf for the page and turns it on, or closes the popup when there is
 * none. On the slot page it also places a picture copied from the machine's own GuideHandler.
 * SetChangeNickNameGuide is the other way in: it swaps the pages for the nickname one and leaves
 * an action in closeAction. OnClose plays the closing animation, runs that action and then removes
 * the popup.
 */
#include "lobby/panels/popup_guide.h"

#include "core/player_prefs.h"
#include "engine/animation/animator.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "scenes/scene_manager.h"
#include "slots/features/ui/ui_base.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

REGISTER_COMPONENT(PopupGuide);

// A scene type without a case here falls to None, so SetUI closes the guide; a new table scene
// needs its own case to get a page.
PopupGuide::Page PopupGuide::PageOf(SceneType scene) {
  switch (scene) {
    using enum SceneType;
    case SceneType::Home:
      return Page::Home;
    case Game_Baccara:
    case Game_Baccara_Multi:
    case Game_Baccara_Paradise:
    case Game_Baccara_Multi_Paradise:
      return Page::Baccara;
    case Game_Holdem_Multi:
    case Game_Holdem_Tournament:
    case Game_Holdem_Tournament_2:
    case Game_Holdem_Tournament_3:
    case Game_Holdem_Multi_Paradise:
    case Game_Holdem_Pub_1:
    case Game_Holdem_1F:
    case Game_Holdem_2F:
    case Game_Holdem_T1:
    case Game_Holdem_T2:
    case Game_Holdem_T3:
    case Game_Holdem_KR_T1:
      return Page::Holdem;
    case Game_Blackjack_Multi:
    case Game_Blackjack_Multi_Paradise:
      return Page::Blackjack;
    case SceneType::Slot:
      return Page::Slot;
    default:
      return Page::None;
  }
}

void PopupGuide::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(Home, Slot, Baccara, Blackjack, Holdem, ChangeNickName);
  OPTIONAL_FIELDS(animator);
  fields.Action("OnClose", &PopupGuide::OnClose);
}

Ref<SceneObject> PopupGuide::PageObject(Page page) const {
  switch (page) {
    case Page::Home:
      return Home;
    case Page::Slot:
      return Slot;
    case Page::Baccara:
      return Baccara;
    case Page::Blackjack:
      return Blackjack;
    case Page::Holdem:
      return Holdem;
    default:
      return nullptr;
  }
}

void PopupGuide::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  for (const Ref<SceneObject>& page : {Home, Slot, Baccara, Blackjack, Holdem, ChangeNickName}) page->SetActive(false);
  Start(SetUI());
}

Routine PopupGuide::SetUI() {
  co_await NextFrame();
  const SceneType scene = SceneManager::Instance()->CurrentSceneType();
  const Ref<CanvasScaler> scaler = CanvasScalerOfLayer();
  const float reference = scaler ? scaler->ReferenceResolution().x : 1920;
  Vec3 scale(1);
  // Scaling applies outside Home when the reference width exceeds 1920: a popup 2560 wide gives
  // 2560 / 1920, about 1.33. Otherwise the scale stays 1.
  if (scene != SceneType::Home && reference > 1920 && Rectangle()) scale = Vec3(Rectangle()->Size().x / 1920);
  const Page page = PageOf(scene);
  // None has to leave here, because PageObject returns null for it and the result is used
  // unchecked below.
  if (page == Page::None) {
    OnClick_Close();
    co_return;
  }
  if (page == Page::Slot) {
    // The machine's own marked element, as a picture only.
    const auto handlers = Scenes::FindComponents<GuideHandler>();
    if (!handlers.empty()) {
      const Ref<SceneObject> copy = Instantiate(handlers.front()->Object(), Slot);
      // The copy stays off until its components are stripped and a frame has passed, and Slot
      // itself is turned on after that, so page and picture appear together.
      copy->SetActive(false);
      // Without its workings: a live copy would bind itself to the machine and play it.
      for (const Ref<UI_Base> working : copy->GetComponentsInChildren<UI_Base>(Inactive::Include)) {
        working->DestroyComponentNow();
      }
      copy->SetAsFirstSibling();
      copy->SetLocalScale(scale);
      co_await NextFrame();
      copy->SetActive(true);
    }
    Slot->SetActive(true);
    co_return;
  }
  PageObject(page)->SetActive(true);
  for (const Ref<GuideHandler>& marker : Scenes::FindComponents<GuideHandler>()) {
    if (marker->HelpType != TYPE::HOME_SPECIAL) {
      marker->Object()->SetLocalScale(scale);
    } else if (reference > 1920 && marker->Rectangle()) {
      // The offset is added to the current position, so a second run over the same marker would
      // move it again: (0, 0) becomes (-150, -200), then (-300, -400).
      marker->Rectangle()->SetAnchoredPosition(marker->Rectangle()->AnchoredPosition() + Vec2(-150, -200));
      marker->Object()->SetLocalScale(scale);
    }
  }
}

void PopupGuide::ShowSideInterface(bool shown) {
  const Ref<MainMenu> menu = MainMenu::Instance();
  if (!menu) return;
  const Ref<SidePanel> side = menu->sidePanel;
  side->ShowLeftPanel(shown);
  side->ShowRightPanel(shown);
  if (shown) {
    side->ShowLeftIcon();
    side->ShowRightIcon();
    side->ShowRightTop();
  } else {
    side->HideLeftIcon();
    side->HideRightIcon();
    side->HideRightTop();
  }
}

void PopupGuide::SetChangeNickNameGuide(Callback<> FirstCloseAction, Callback<> CloseAction) {
  // A missing key reads as 0 and counts as not newly registered; the value 1 marks a player who
  // still has to see the page.
  if (PlayerPrefs::GetInt(PlayerPrefs::Key::FIRST_REGISTER, 0) != 1) {
    CloseAction();
    PopupManager::Instance()->ClosePopup(this);
    return;
  }
  // Cleared before the page is shown, so a later call takes the early return above.
  PlayerPrefs::SetInt(PlayerPrefs::Key::FIRST_REGISTER, 0);
  ShowSideInterface(true);
  for (const Ref<SceneObject>& page : {Home, Slot, Baccara, Blackjack, Holdem}) page->SetActive(false);
  ChangeNickName->SetActive(true);
  closeAction = {this, [FirstCloseAction] {
                   FirstCloseAction();
                   ShowSideInterface(false);
                   if (PlayerPrefs::GetInt(PlayerPrefs::Key::FIRST_REGISTER, 0) == 1) {
                     PlayerPrefs::SetInt(PlayerPrefs::Key::FIRST_REGISTER, 0);
                   }
                 }};
}

void PopupGuide::OnClose() { Start(Closing()); }

Routine PopupGuide::Closing() {
  co_await PlayClose(animator);
  // Emptied before the call, so the action runs once even if OnClose starts a second Closing.
  const Callback<> action = std::exchange(closeAction, {});
  action();
  PopupManager::Instance()->ClosePopup(this);
}

Ref<CanvasScaler> PopupGuide::CanvasScalerOfLayer() {
  if (!canvasScaler) canvasScaler = GetComponentInParent<CanvasScaler>();
  return canvasScaler;
}

void PopupGuide::OnChangeResolution(const ResolutionInfo& device) {
  const Ref<CanvasScaler> scaler = CanvasScalerOfLayer();
  if (!scaler) return;
  // Both conditions have to hold for 0: a tablet in Home gets 1, and so does another device in the
  // slot scene.
  const bool slotTablet =
      SceneManager::Instance()->CurrentSceneType() == SceneType::Slot && device.deviceType == DeviceType::Tablet;
  scaler->SetMatchWidthOrHeight(slotTablet ? 0 : 1);
}

}  // namespace quellin
