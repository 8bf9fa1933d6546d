#pragma once

#include "profile/settings/setting_panel.h"
#include "ui/popups/popup_base.h"

namespace quellin {

// The settings window shown as a popup, over whatever is on screen. It answers as the window was left: OK when the
// player stored changes, No when they threw them away, and Cancel when they made none. The back key leaves it as the
// window's own back button does.
class PopupOptionExtension final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;
  void ActionBackKey() override { m_settings->Close(); }

 private:
  void OnSettingsClosed(SettingPanel::Outcome outcome);

  Ref<SettingPanel> m_settings;
};

}  // namespace quellin
