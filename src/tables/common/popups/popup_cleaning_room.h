#pragma once

#include "ui/popups/popup_base.h"

namespace quellin {

class CanvasGroup;
class Text;

// Covers a table scene with one blinking line while the table is laid after the scene loads, and while a lost
// connection is restored. One copy lives for the whole run.
class PopupCleaningRoom final : public PopupBase {
 public:
  static constexpr double kLongPause = 3;  // seconds
  static constexpr Seconds kCloseAfterLongPause = 5s;

  // Logged, and empty, before `CreateInstance`.
  static Ref<PopupCleaningRoom> Instance();
  static bool IsInstance();
  static Ref<PopupCleaningRoom> CreateInstance();
  // What each scene's start does: shows it without its shortest time on screen, or closes it.
  static void ShowAtOnce();
  static void CloseIfShown();

  void Describe(Fields& fields) override;

  void Show();
  // For a connection being restored: the sounds stop, and a pause leaves it up.
  void ShowWithOutPause();
  void Close();
  bool IsClose() const;
  std::string Message() const;

 private:
  void OnCreate() override;
  void OnPause() override;
  void OnResume() override;
  Routine Blink();
  Routine FadeAway();
  Routine CloseLater();

  Ref<CanvasGroup> background;
  Ref<Text> cleanupText;
  bool isWithOutPause = false;
  Routine m_showing, m_pauseClose;
  double pauseStartTime = 0;
};

}  // namespace quellin
