#pragma once

#include <string>

#include "data/language_convertible.h"
#include "engine/base/event.h"
#include "engine/tasks/task.h"
#include "net/http/route.h"

namespace quellin {

// A reply whose code is `kMaintenance` or `kServerMessage`, read again for the operator's message.
struct ServerStateResponse : ResponseHeader, ILanguageConvertible {
  DateTime startDate, endDate;  // of the maintenance

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(startDate, endDate);
    ILanguageConvertible::Describe(fields);
  }
};

// What every web executer asks of the layers above it, which connect themselves at start-up.
struct WebEvents {
  static WebEvents& Get();

  // Show or hide the request wait overlay. It is one state, not a count: the first request to hide it does so for all.
  Event<bool> WaitOverlayWanted;

  // Show the message in the display language, in `PopupErrorBase` at order `Error_2`.
  Event<const ServerStateResponse&> ServerMessageReceived;
  // Show the text "ERROR_REQUEST" in `PopupErrorBase` at order `Error_1`.
  Event<> RequestRejected;
  // While this says yes, the two above are not raised: nothing interrupts a hand.
  Callback<bool()> IsTableGameScene;

  // Open the plain OK popup with the text "ERROR_REQUEST". The sign-in fails once the task says that it is open.
  Callback<Task<>()> ShowSignInRejected;

  // For `GameMaintenance::SetMaintenance`.
  Event<const ServerStateResponse&> MaintenanceAnnounced;

  // Sign out of the identity service and the providers, and show `LoginTokenExpired`, whose buttons all lead to the
  // title. The login token is cleared already, unless nobody listens.
  Event<> TokenExpired;
};

}  // namespace quellin
