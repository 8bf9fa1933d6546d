/*
 * Registers a device for push messages, switches them on or off and chooses their topics; the
 * topics travel as one number with a bit for each.
 */
#pragma once

#include <string>

#include "net/http/route.h"

// Push messages.
namespace quellin {

NAMED_ENUM(SystemNotify, Register, Unregister);

// The topics, as flags.
struct SelectItem {
  static constexpr uint32_t None = 0, FriendRequest = 2, TimeBonus = 4, MaintenanceComplete = 8, EventNotice = 16;
  // All 32 bits, also those without a topic above. FriendRequest and EventNotice together are 2 +
  // 16 = 18; AllState without TimeBonus is 0xFFFFFFFB.
  static constexpr uint32_t AllState = 0xFFFFFFFF;
};

struct CloudMessageInfo {
  SystemNotify state = SystemNotify::Unregister;
  bool cloudMessageRegister = false;  // this device is registered
  uint32_t cloudMessageSelectItem = SelectItem::AllState;
  RECORD_FIELDS(state, cloudMessageRegister, cloudMessageSelectItem)
};

struct CloudMessageRegisterResponse : ResponseHeader {};
struct CloudMessageRegister : Route<"CloudMessage/Register", CloudMessageRegisterResponse> {
  std::string reg_id, machine_id, os_info;  // push token, device id, platform
  uint32_t selectItem = 0;
  RECORD_FIELDS(reg_id, machine_id, os_info, selectItem)
};

struct CloudMessageChangeStateResponse : ResponseHeader {};
struct CloudMessageChangeStateRequest : Route<"CloudMessage/ChangeState", CloudMessageChangeStateResponse> {
  // Starts as Register, the first value, unlike the Unregister of CloudMessageInfo, so set it in
  // every call.
  SystemNotify state{};
  RECORD_FIELDS(state)
};

struct CloudMessageChangeSelectItemResponse : ResponseHeader {};
struct CloudMessageChangeSelectItemRequest
    : Route<"CloudMessage/ChangeSelectItem", CloudMessageChangeSelectItemResponse> {
  uint32_t selectItem = 0;
  RECORD_FIELDS(selectItem)
};

}  // namespace quellin
