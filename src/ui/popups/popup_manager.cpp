#include "ui/popups/popup_manager.h"

#include <algorithm>

#include "core/debug.h"
#include "core/task_bunch_process.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/base/not_yet.h"
#include "engine/base/strings.h"
#include "engine/input/focus.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/scene.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/widgets/selectable.h"
#include "net/http/route.h"
#include "ui/layout/resolution_controller.h"

namespace quellin {
namespace {

constexpr std::string_view ICON_FORMAT = "Message-{0}";
constexpr float kFadeSeconds = 0.25f;
// How long, from its close, a popup withdrawn unanswered still catches the pointer: a player who was reaching for it
// clicks within about this.
constexpr float kWithdrawnHoldSeconds = 0.5f;
// How long after a notice opens a press on it may still have been aimed at what it covers: a hand on its way from
// the button that brought it to the next field takes up to about this to land, and to see the notice and hold back.
constexpr float kPressUnderWaySeconds = 1;

// Lets the pointer through every graphic of the popup but its controls until `seconds` of real time have passed since
// it opened: a press on its button answers it at once, one anywhere else reaches what lies beneath.
Routine PassPressesFor(Ref<PopupBase> popup, float seconds) {
  std::vector<Ref<Graphic>> passed;
  for (const Ref<Graphic> graphic : popup->GetComponentsInChildren<Graphic>()) {
    const Ref<Selectable> control = graphic->GetComponentInParent<Selectable>();
    const bool isControl = control && control->IsInteractable() && control->Object()->IsWithin(popup->Object());
    if (!graphic->IsRaycastTarget() || isControl) continue;
    graphic->SetRaycastTarget(false);
    passed.push_back(graphic);
  }
  co_await RealUntilOrAfter(Seconds(seconds), [popup] { return !popup; });
  for (const Ref<Graphic> graphic : passed) {
    if (graphic) graphic->SetRaycastTarget(true);
  }
}

// A routine in real time: neither a paused game nor the killing of all tweens may leave a closed popup on screen.
Routine FadeAndDestroy(Ref<CanvasGroup> group, float hold) {
  co_await RealFadeAlpha(group, group->Alpha(), 0, Seconds(kFadeSeconds));
  co_await RealUntilOrAfter(Seconds(hold - kFadeSeconds), [group] { return !group; });
  if (group) DestroyAndLog(group->Object());
}

void SetCallbacks(PopupBase& popup, PopupButtonDelegate ok, PopupButtonDelegate no, PopupButtonDelegate cancel) {
  popup.OkFunc = std::move(ok);
  popup.NoFunc = std::move(no);
  popup.CancelFunc = std::move(cancel);
}

}  // namespace

REGISTER_COMPONENT(PopupManager);

void PopupManager::Describe(Fields& fields) { REQUIRED_FIELDS(m_parents, m_originParents, m_windowController); }

void PopupManager::OnCreate() { Scenes::Loaded().AddOnce(this, &PopupManager::AllClearPopup); }

Task<> PopupManager::InitAsync() { return TaskBunchProcess::WaitWhenAll(); }

Ref<PopupBase> PopupManager::ShowPopup(POPUP_TYPE type, Delegate okfunc, Delegate nofunc, Delegate cancelfunc,
                                       bool isBlocked, bool isManagement) {
  const UIPopupData* row = PersistentObjectManager::Instance()->GetUIPopupData(type);
  if (!row) {
    // A kind without a row is not built: the player hears that it is coming soon rather than nothing.
    if (type != POPUP_TYPE::None && type != POPUP_TYPE::CommingSoon) {
      NotYet(fmt::format("the popup {}", EnumName(type)), Unbuilt::Screen);
    }
    return nullptr;
  }
  const Ref<SceneObject> object = row->CreateObject(m_originParents);
  if (!object) return nullptr;
  const Ref<PopupBase> popup = object->GetComponent<PopupBase>();
  if (!popup) {
    object->Destroy();
    Debug::LogError("the template of {} has no popup on its root", EnumName(type));
    return nullptr;
  }
  ShowPopupByManagement(object, isManagement);
  object->SetActive(true);
  SetCallbacks(*popup, okfunc, nofunc, cancelfunc);
  popup->Init(*row);
  popup->isPopupCloseOnClickButton = true;
  popup->isBlockedClick = isBlocked;
  return popup;
}

void PopupManager::ShowPopupByManagement(Ref<SceneObject> obj, bool isManagement) {
  const Ref<PopupBase> popup = obj->GetComponent<PopupBase>();
  popup->m_focusBefore = Focus::Selected();
  popup->m_shownAt = ++m_shownCount;
  FillParent(obj, popup->GetUIAreaStyle() == GAME_UI_AREA_STYLE::SafeArea ? m_parents : m_originParents);
  m_windowController->AddDeviceAction(popup, false);
  m_windowController->CallDeviceAction();
  std::erase(m_popupList, nullptr);
  if (isManagement) m_popupList.push_back(popup);
}

Ref<PopupBase> PopupManager::ShowOnlyOnePopup(POPUP_TYPE type, Delegate okfunc, Delegate nofunc, Delegate cancelfunc,
                                              bool isBlocked) {
  const Ref<PopupBase> popup = ShowPopup(type, okfunc, nofunc, cancelfunc, isBlocked);
  if (m_onlyOnePopupList.contains(type)) Debug::Log("[POPUP_LOG] REMOVE ONLY ONE TYPE {}", EnumName(type));
  ClosePopup(std::exchange(m_onlyOnePopupList[type], popup));
  Debug::Log("[POPUP_LOG] ADD ONLY ONE TYPE {}", EnumName(type));
  return popup;
}

Ref<PopupMsg> PopupManager::ShowPopupMsg(std::string_view msg, Delegate okfunc) {
  const Ref<PopupMsg> popup = ShowPopup<PopupMsg>(POPUP_TYPE::PopupBaseOK, okfunc);
  if (popup && !msg.empty()) popup->SetMsgText(msg);
  return popup;
}

Ref<PopupMsg> PopupManager::ShowPopupErrorMsg(Delegate okfunc, Delegate nofunc, Delegate cancelfunc) {
  return ShowPopup<PopupMsg>(POPUP_TYPE::PopupErrorBase, okfunc, nofunc, cancelfunc);
}

Ref<PopupBase> PopupManager::ShowOnlyOnePopup_Order(POPUP_TYPE type, ERROR_ORDER order, Delegate okfunc,
                                                    Delegate nofunc, Delegate cancelfunc) {
  std::vector<Ref<PopupBase>> errors;
  Ref<PopupBase> popup;
  for (const Ref<PopupBase> open : m_popupList) {
    if (!open || open->Order == ERROR_ORDER::Max) continue;
    if (open->Order < order) return nullptr;
    if (!popup && open->Order == order && open->IsCurrentType(type)) {
      popup = open;
    } else {
      errors.push_back(open);
    }
  }
  for (const Ref<PopupBase> other : errors) {
    if (other) other->OnClick_Close();
  }
  if (popup) {
    SetCallbacks(*popup, okfunc, nofunc, cancelfunc);
  } else if ((popup = ShowPopup(type, okfunc, nofunc, cancelfunc))) {
    popup->Order = order;
  }
  return popup;
}

Ref<PopupMsgBase> PopupManager::ShowErrorPopupMsg(POPUP_TYPE type, ERROR_ORDER order, std::string_view msg,
                                                  Delegate okfunc, Delegate nofunc, Delegate cancelfunc) {
  const Ref<PopupMsgBase> popup = ShowOnlyOnePopup_Order(type, order, okfunc, nofunc, cancelfunc).As<PopupMsgBase>();
  if (!popup || msg.empty()) return nullptr;
  popup->SetMsgText(msg);
  return popup;
}

Ref<PopupBase> PopupManager::ShowPopupError(std::string_view route, int error, Delegate okfunc) {
  const std::string text = Lang::GET_UI(RouteErrorKey(route, error));
  const Ref<PopupMsgBase> popup = ShowPopup<PopupMsgBase>(POPUP_TYPE::ServerErrorCode, okfunc);
  if (popup) popup->SetMsgText(text);
  return popup;
}

void PopupManager::ClosePopup() {
  const Ref<PopupBase> top = GetCurrentPopup();
  if (top && !top->isNotAvailableBackKey) top->ActionBackKey();
}

void PopupManager::ClosePopup(Ref<PopupBase> popupbase) { Close(popupbase, false); }

void PopupManager::WithdrawPopup(Ref<PopupBase> popupbase) { Close(popupbase, true); }

void PopupManager::Close(Ref<PopupBase> popupbase, bool withdrawn) {
  if (!popupbase || std::exchange(popupbase->m_closed, true)) return;
  m_windowController->RemoveDeviceAction(popupbase);
  std::erase(m_popupList, popupbase);
  GiveBackFocus(*popupbase);
  const Ref<CanvasGroup> group = popupbase->GetComponent<CanvasGroup>();
  if (!group) return DestroyAndLog(popupbase->Object());
  // Work that a button starts now would be owned by a popup about to go. A click on what the fade uncovers is meant
  // for that, not for the popup, unless the popup went without the player: then it was aimed at the popup.
  group->SetInteractable(false);
  group->SetBlocksRaycasts(withdrawn);
  if (const Ref<Animator> animator = popupbase->MyAnimator()) animator->SetEnabled(false);
  Start(FadeAndDestroy(group, withdrawn ? kWithdrawnHoldSeconds : 0));
}

// A form's field keeps its place in the Tab order across the message that its check brought up, whether the message
// was answered by a click, by the keyboard or by Esc. While a popup that came later still lies over the control, the
// keys stay away from it: that popup gives it the focus as it goes.
void PopupManager::GiveBackFocus(const PopupBase& popup) {
  Ref<SceneObject> before = popup.m_focusBefore;
  if (before && !before->IsActiveInHierarchy()) before = nullptr;
  const Ref<PopupBase> under = before ? before->GetComponentInParent<PopupBase>() : nullptr;
  if (under && under->IsClosed()) before = nullptr;
  bool covered = false;
  for (const Ref<PopupBase> later : Scenes::FindComponents<PopupBase>()) {
    if (later->IsClosed() || later->m_shownAt <= popup.m_shownAt) continue;
    if (before && before->IsWithin(later->Object())) continue;
    covered = true;
    const Ref<SceneObject> its = later->m_focusBefore;
    if (!its || its->IsWithin(popup.Object())) later->m_focusBefore = before;
  }
  const Ref<SceneObject> focused = Focus::Selected();
  if (covered || !before || (focused && !focused->IsWithin(popup.Object()))) return;
  Focus::Select(before);
}

void PopupManager::PassPressesUnderWay(Ref<PopupBase> popupbase) {
  if (popupbase && !popupbase->IsClosed()) Start(PassPressesFor(popupbase, kPressUnderWaySeconds));
}

void PopupManager::AllClearPopup() {
  for (const Ref<PopupBase> popup : std::exchange(m_popupList, {})) {
    if (!popup) continue;
    popup->m_closed = true;
    DestroyAndLog(popup->Object());
  }
}

Ref<PopupBase> PopupManager::GetCurrentPopup() const {
  const auto top = std::find_if(m_popupList.rbegin(), m_popupList.rend(), [](auto each) { return !!each; });
  return top == m_popupList.rend() ? nullptr : *top;
}

AssetRef<Sprite> PopupManager::GetPopupIcon(POPUP_ICON icon) {
  if (icon == POPUP_ICON::None) return nullptr;
  try {
    return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
        ResourceType::Atlas_UI_Icons, fmt::format(ICON_FORMAT, ReplaceAll(EnumName(icon), "_", "-")));
  } catch (const std::exception& failure) {
    Debug::LogError(failure.what());
    return nullptr;
  }
}

}  // namespace quellin
