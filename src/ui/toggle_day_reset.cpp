/*
 * Remembers under a preference key the UTC day on which a box was ticked, and tells whether a
 * screen may open by itself again. Init comes before Save, which would otherwise write under the
 * default key.
 */
#include "ui/toggle_day_reset.h"

#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/widgets/toggle.h"

namespace quellin {
namespace {

constexpr std::string_view kDayFormat = "yyyy-MM-dd";

}  // namespace

REGISTER_COMPONENT(ToggleDayResetComponent);

void ToggleDayResetComponent::Describe(Fields& fields) { REQUIRED_FIELDS(showToggle); }

void ToggleDayResetComponent::Init(PlayerPrefs::Key key, Callback<> toggleAction) {
  myKey = key;
  // The old listeners go first and the new one comes last, so clearing the box runs neither.
  showToggle->ValueChanged.Clear();
  showToggle->SetOn(false);
  showToggle->ValueChanged.Add(this, [toggleAction] { toggleAction(); });
}

void ToggleDayResetComponent::Save() {
  // An unticked box leaves an earlier stored day in place.
  if (!showToggle->IsOn()) return;
  PlayerPrefs::SetString(myKey, Format(kDayFormat, DateTime::UtcNow(), Culture::Invariant()));
  PlayerPrefs::Save();
}

bool ToggleDayResetComponent::CanEventUIOpenDay(PlayerPrefs::Key key) {
  const std::optional<DateTime> day = TryParseExact(PlayerPrefs::GetString(key), kDayFormat, Culture::Invariant());
  // Text that does not parse counts as no stored day, so the screen may open.
  return !day || *day < DateTime::UtcNow().Date();
}

}  // namespace quellin
