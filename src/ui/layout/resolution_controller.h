#pragma once

#include <optional>
#include <vector>

#include "data/json/lobby_tables.h"
#include "engine/scene/component.h"
#include "ui/layout/resolution.h"

namespace quellin {

class CanvasScaler;

// Keeps its rectangle clear of the notches on the left and right, and reports the size of the display.
class SafeArea : public Component {
 public:
  // Does nothing unless the safe area has changed.
  void Refresh();
  // In pixels, at the full height of the display.
  virtual Rect GetSafeArea() const;
  void ApplySafeArea(const Rect& area);

  Event<float, float> OnResolutionChanged;

 private:
  void OnCreate() override { Refresh(); }
  void OnUpdate() override { Refresh(); }

  Rect m_lastSafeArea;
};

// Scales its canvas for a phone or a tablet, and tells those who lay themselves out.
class ResolutionController : public Component {
 public:
  // Anything narrower is a tablet.
  static constexpr float TABLET_RATIO = 1.62f;

  void Describe(Fields& fields) override;

  void CalculateResolution(float width, float height);
  static bool IsTablet(float width, float height) { return width / height < TABLET_RATIO; }
  const std::optional<ResolutionInfo>& currentResolution() const { return m_currentResolution; }

  // Ignores a component that is no `IResolutionAction`. With `useNotify` it is told at once, if the display is known.
  void AddDeviceAction(Ref<Component> component, bool useNotify);
  void RemoveDeviceAction(Ref<Component> component);
  void ClearDeviceAction() { m_deviceActionList.clear(); }
  void CallDeviceAction();
  const std::vector<Ref<IResolutionAction>>& deviceActionList() const { return m_deviceActionList; }

 private:
  void OnCreate() override;
  // The safe area's report of a new display.
  void CheckDevice(float width, float height) { CalculateResolution(width, height); }
  void ApplyToScreen(const ResolutionInfo& screen, RESOLUTION_TYPE type);
  void CallDeviceAction(const ResolutionInfo& screen);

  Ref<SafeArea> safeArea;
  bool useLog = false;
  Ref<CanvasScaler> m_canvasScaler;
  std::vector<Ref<IResolutionAction>> m_deviceActionList;
  std::optional<ResolutionInfo> m_currentResolution;
};

}  // namespace quellin
