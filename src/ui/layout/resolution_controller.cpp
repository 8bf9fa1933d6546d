/*
 * Turns the size of the display into a canvas scale and passes it on to registered listeners.
 * SafeArea checks its area on creation and on each update; a change moves its anchors and raises
 * OnResolutionChanged, to which the controller subscribes in OnCreate. The controller then sorts
 * the display into phone or tablet, sets the scaler, fits the canvas and only after that calls the
 * listeners. It keeps the last display for those who register later.
 */
#include "ui/layout/resolution_controller.h"

#include <algorithm>
#include <cmath>

#include "core/debug.h"
#include "engine/base/type_name.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

constexpr std::string_view kLogTitle = "<Color=#FF00FF>[Resolution Controller]</Color>";

// The first canvases come up before the tables do.
Vec2 ReferenceOf(RESOLUTION_TYPE type) {
  const auto row = Resolution_Table::Instance()->GetResolution(type);
  return row ? Vec2(row->Width, row->Height) : Vec2(1920, 1080);
}

RESOLUTION_TYPE TabletTypeFor(float ratio) {
  // Cut to two decimals, so that a ratio a little over a limit still counts: 1.605 becomes 1.6 and
  // passes a limit of 1.6.
  const float cut = std::trunc(ratio * 100) / 100;
  for (const RESOLUTION_TYPE type : {RESOLUTION_TYPE::TABLET_16_10, RESOLUTION_TYPE::TABLET_16_9}) {
    const Vec2 reference = ReferenceOf(type);
    const float limit = reference.x / reference.y;
    Debug::Log("{} ratio : {}, curRatio : {}, r : {}", kLogTitle, limit, cut, EnumName(type));
    if (cut <= limit) return type;
  }
  return RESOLUTION_TYPE::TABLET_16_9;
}

}  // namespace

REGISTER_COMPONENT(SafeArea);
REGISTER_COMPONENT(ResolutionController);

void SafeArea::Refresh() {
  const Rect area = GetSafeArea();
  // An area without width or height is not remembered, so the next update tries again.
  if (area == m_lastSafeArea || area.size.x <= 0 || area.size.y <= 0) return;
  ApplySafeArea(area);
  const Vec2 screen = Screen::Size();
  OnResolutionChanged(screen.x, screen.y);
}

Rect SafeArea::GetSafeArea() const {
  const Rect safe = Screen::SafeArea();
  return {{safe.min.x, 0}, {safe.size.x, Screen::Height()}};
}

void SafeArea::ApplySafeArea(const Rect& area) {
  m_lastSafeArea = area;
  const Vec2 screen = Screen::Size();
  // Anchors are shares of the display: on one 2000 pixels wide, a notch of 100 at the left puts
  // the left anchor at 0.05. With zero offsets the edges lie on the anchors.
  Rectangle()->SetAnchors(area.min / screen, area.Max() / screen);
  Rectangle()->SetOffsets({0, 0}, {0, 0});
}

void ResolutionController::Describe(Fields& fields) {
  REQUIRED_FIELDS(safeArea);
  OPTIONAL_FIELDS(useLog);
}

// The safe area lies below this object, so it is created, and reports, only after this.
void ResolutionController::OnCreate() {
  m_canvasScaler = Object()->GetOrAddComponent<CanvasScaler>();
  safeArea->OnResolutionChanged.Add(this, &ResolutionController::CheckDevice);
}

void ResolutionController::CalculateResolution(float width, float height) {
  Debug::Log("[SafeArea Refresh] Do CalculateResolution");
  // 1920 x 1200 gives 1.6 and is a tablet; 1920 x 1080 gives 1.78 and is a phone.
  if (IsTablet(width, height)) {
    ApplyToScreen({{width, height}, DeviceType::Tablet}, TabletTypeFor(width / height));
  } else {
    ApplyToScreen({{width, height}, DeviceType::Phone}, RESOLUTION_TYPE::PHONE_16_9);
  }
}

void ResolutionController::ApplyToScreen(const ResolutionInfo& screen, RESOLUTION_TYPE type) {
  Debug::Log("[SafeArea Refresh] Do ApplyToScreen");
  const Vec2 size = screen.resolution;
  m_canvasScaler->SetReferenceResolution(ReferenceOf(type));
  m_canvasScaler->SetMatchWidthOrHeight(size.x < size.y ? 0 : 1);
  if (!Resolution_Table::Instance()->GetResolution(type)) m_canvasScaler->SetMode(ScaleMatch::Expand);
  // Listeners measure their rectangles.
  if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->Fit();
  CallDeviceAction(screen);
  if (useLog) {
    Debug::Log("{} changed resolution : screen = {} x {}, ratio = {}, type = {}", kLogTitle, size.x, size.y,
               size.x / size.y, EnumName(type));
  }
  // Stored after the round, so while the listeners run, currentResolution() still gives the
  // previous display, or nothing the first time.
  m_currentResolution = screen;
}

void ResolutionController::AddDeviceAction(Ref<Component> component, bool useNotify) {
  // The component must exist, as its type is read before the cast is tested.
  const Component& added = *component;
  Debug::Log("[SafeArea Refresh] Add Action {}", TypeName(typeid(added)));
  const Ref<IResolutionAction> action = component.As<IResolutionAction>();
  if (!action) return;
  // Entries that have become null are dropped here, and one already listed is not added twice.
  std::erase(m_deviceActionList, nullptr);
  if (std::ranges::count(m_deviceActionList, action) == 0) m_deviceActionList.push_back(action);
  if (useNotify && m_currentResolution) action->OnChangeResolution(*m_currentResolution);
}

void ResolutionController::RemoveDeviceAction(Ref<Component> component) {
  std::erase_if(m_deviceActionList, [&](AnyRef action) { return action == component; });
}

void ResolutionController::CallDeviceAction() {
  if (m_currentResolution) CallDeviceAction(*m_currentResolution);
}

void ResolutionController::CallDeviceAction(const ResolutionInfo& screen) {
  Debug::Log("[SafeArea Refresh] CallDeviceAction");
  // Walks a copy, because a listener may add or remove others from its callback; one removed
  // during the round is still told.
  for (const Ref<IResolutionAction> action : std::vector(m_deviceActionList)) {
    if (action) action->OnChangeResolution(screen);
  }
}

}  // namespace quellin
