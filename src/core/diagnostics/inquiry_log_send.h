#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace quellin {

class Button;
class WebExecuter;

// What the inquiry button needs of the layers above, which connect themselves at start-up.
struct InquiryEvents {
  static InquiryEvents& Get();

  // The game master's.
  Callback<Ref<WebExecuter>()> Executer;
  // Show the error popup for that route and code.
  Event<std::string_view, int> Refused;
  // Open a message popup with that text. The log is uploaded once the task says that it is open.
  Callback<Task<>(std::string_view)> ShowMessage;
};

// A button over every scene that sends a support inquiry with the client log.
class InquiryLogSend final : public Component {
 public:
  // Shows the button at its first use.
  static Ref<InquiryLogSend> Instance();

  void Describe(Fields& fields) override;

  void SendInquiryLog() { Start(Send()); }
  // In the next frame.
  void Destroy() { Start(DestroyNextFrame()); }

 private:
  Task<> Send();
  Task<> DestroyNextFrame();

  Ref<Button> m_sendInquiryLog;
};

}  // namespace quellin
