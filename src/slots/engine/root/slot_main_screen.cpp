#include <algorithm>

#include "app/game_master.h"
#include "core/debug.h"
#include "data/json/slot_data_table.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "lobby/side/side_panel.h"
#include "slots/engine/division/slot_division_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"
#include "slots/features/popups/ui_popup_manager.h"
#include "ui/keys/input_handler.h"
#include "ui/keys/key_bindings.h"

// Where the machine stands on the screen: its share of a split screen and its view, the lobby's icons beside it, and
// its keys.

namespace quellin {

void SlotMain::TakeDivision() {
  const Ref<SlotDivisionManager> division = SlotDivisionManager::Instance();
  if (!division) return;
  const DivisionInfo place = division->UpdateDivisionView();
  if (SlotData_Property* row =
          SlotData_Table::IsLoaded() ? SlotData_Table::Instance()->GetProperty(SlotIndex()) : nullptr) {
    row->multiIndex = place.index;
  }
  SetView(place.rect);
}

void SlotMain::SetView(Rect viewport, std::shared_ptr<RenderTexture> target) {
  const Ref<Camera> camera = MainCamera();
  if (!camera) return Debug::LogError("{}: the slot scene has no camera to draw it apart", Object()->Name());
  if (m_viewCanvases.empty()) {
    for (const Ref<SceneObject>& root :
         Object()->GetScene() ? Object()->GetScene()->Roots() : std::vector<Ref<SceneObject>>{}) {
      for (const Ref<Canvas>& canvas : root->GetComponentsInChildren<Canvas>(Inactive::Include)) {
        if (canvas->IsRoot()) m_viewCanvases.push_back(canvas);
      }
    }
  }
  camera->viewport = viewport;
  camera->target = std::move(target);
  camera->SetEnabled(true);
  for (const Ref<Canvas>& canvas : m_viewCanvases) {
    if (!canvas) continue;
    canvas->SetCamera(camera);
    canvas->SetSpace(CanvasSpace::Camera);
  }
}

void SlotMain::SetFullView() {
  for (const Ref<Canvas>& canvas : m_viewCanvases) {
    if (canvas) canvas->SetSpace(CanvasSpace::Screen);
  }
  if (const Ref<Camera> camera = MainCamera()) {
    camera->target = nullptr;
    camera->viewport = {Vec2(0), Vec2(1)};
    camera->SetEnabled(false);
  }
}

void SlotMain::SetUIPaytable() {
  if (const Ref<UIPopupManager> popups = m_resource ? m_resource->PopupManager() : nullptr) {
    popups->OpenPopup(eUIPopupType::Paytable);
  }
}

namespace {

// With the game master, outside a mini slot: the lobby's side panel, or none.
Ref<SidePanel> LobbySidePanel() {
  if (SlotData_Table::IsLoaded() && SlotData_Table::Instance()->MiniSlot()) return nullptr;
  return SidePanel::Instance();
}

// Counts the hides; a show lets the icon out only when at most one hide was outstanding.
void CountIcon(int& hides, bool isShow, Ref<SidePanel> panel, void (SidePanel::*show)(), void (SidePanel::*hide)()) {
  if (!isShow) {
    ++hides;
    return ((*panel).*hide)();
  }
  const bool last = hides < 2;
  hides = std::max(hides - 1, 0);
  if (last) ((*panel).*show)();
}

}  // namespace

void SlotMain::ShowMenuIcon(bool isShow) {
  ShowMenuLeftIcon(isShow);
  ShowMenuRightTop(isShow);
}

void SlotMain::ShowMenuLeftIcon(bool isShow) {
  if (const Ref<SidePanel> panel = LobbySidePanel()) {
    CountIcon(_showMenuLeftIconCount, isShow, panel, &SidePanel::ShowLeftIcon, &SidePanel::HideLeftIcon);
  }
}

void SlotMain::ShowMenuRightTop(bool isShow) {
  if (const Ref<SidePanel> panel = LobbySidePanel()) {
    CountIcon(_showMenuRightTopCount, isShow, panel, &SidePanel::ShowRightTop, &SidePanel::HideRightTop);
  }
}

void SlotMain::SetKeyBind() {
  const Ref<InputHandler> handler = Object()->GetOrAddComponent<InputHandler>();
  receiver = CreateSlotReceiver();
  // The chat key opens the lobby's chat beside the machine.
  if (const Ref<SidePanel> side = SidePanel::Instance()) {
    m_sidePanelReceiver = std::make_unique<UIManagerReceiver>(*side);
  }
  BindSlotKeys(*handler, receiver.get(), m_sidePanelReceiver.get());
  // A lobby screen over the window that shows the machine holds all of its keys, the chat's too.
  handler->SetCovered({this, [this] { return m_coveredByScreen; }});
  // The machine's messages, questions and pay table hold its keys, as they cover its buttons: F1 only opens the pay
  // table, and only its own buttons close it. Esc is not the machine's: the lobby's back key asks whether to leave the
  // machine, over the pay table as over the reels.
  handler->SetPopupShown({this, [this] {
                            const Ref<UIPopupManager> popups = m_resource ? m_resource->PopupManager() : nullptr;
                            if (!popups) return false;
                            for (const eUIPopupType type : {eUIPopupType::WarningMsg, eUIPopupType::CheckBox,
                                                            eUIPopupType::Error, eUIPopupType::Paytable}) {
                              const Ref<UI_Popup> popup = popups->GetPopup(ToInt(type));
                              if (popup && popup->IsOpen()) return true;
                            }
                            return false;
                          }});
}

std::unique_ptr<ISlotReceiver> SlotMain::CreateSlotReceiver() { return std::make_unique<SlotReceiver>(this); }

void SlotMain::KeyBindEnable(bool enable) {
  if (const Ref<InputHandler> handler = GetComponent<InputHandler>()) handler->SetEnabled(enable);
}

}  // namespace quellin
