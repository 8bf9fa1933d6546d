#pragma once

#include "engine/base/not_yet.h"
#include "ui/popups/popup_base.h"

namespace quellin {

struct UserTagInfo;

// What can be done about another player: befriend, block, tag, or see the profile.
class PopupInteractions final : public PopupBase {
 public:
  void InteractionsSetting(const UserTagInfo&) { NotYet("PopupInteractions::InteractionsSetting", Unbuilt::Screen); }
};

}  // namespace quellin
