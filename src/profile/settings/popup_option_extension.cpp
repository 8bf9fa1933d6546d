/*
 * Runs the settings panel inside a popup: Init hooks up the closing callback before it starts the
 * panel, and the panel's outcome later closes the popup and picks which action runs.
 */
#include "profile/settings/popup_option_extension.h"

namespace quellin {

REGISTER_COMPONENT(PopupOptionExtension);

void PopupOptionExtension::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_settings);
}

void PopupOptionExtension::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  m_settings->SetHost({this, &PopupOptionExtension::OnSettingsClosed});
  m_settings->StartGameSequence({});
}

void PopupOptionExtension::OnSettingsClosed(SettingPanel::Outcome outcome) {
  // A popup that is already closed ignores the outcome, so no action runs for it.
  if (IsClosed()) return;
  ClosePopup();
  switch (outcome) {
    case SettingPanel::Outcome::Saved:
      return ActionOK();
    case SettingPanel::Outcome::Discarded:
      return ActionNo();
    case SettingPanel::Outcome::Unchanged:
      return ActionClose();
  }
}

}  // namespace quellin
