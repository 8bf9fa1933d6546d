#pragma once

#include <vector>

#include "slots/popups/win_popup_event.h"

namespace quellin {

class ParticleSystem;

// The window of a win popup: the numbers, as counting texts, which its effect tells it when to show.
class WinPopupWindow : public UI_Popup {
 public:
  NAMED_ENUM(AnimationTexts, ScoreText, CountText);

  void Init() override;
  virtual void SetValue(WinPopupEventValue value);
  virtual void CloseWindow();
  void SetParentObject(Ref<SceneObject> parent);
  void CloseParticle() { SetParticles(false); }
  void SetParticles(bool isActive);
  Ref<WinPopupCloseFade> CloseFade() const { return m_closeFade; }
  // Has the machine's ready step paint every place within a pixel of the words of its captions that agree with a
  // number, in both forms: the one for a single spin stands its letters elsewhere.
  virtual void ReadyToDrawItsCaptions() const {}

 protected:
  virtual void SetText(WinPopupEventValue value);
  // Counts `win` on the score once per value; a skip shows it at once.
  void CountScore(const WinPopupEventValue& value);
  void ResetText(AnimationTexts text);

  Ref<SceneObject> m_ufx;
  Ref<WinPopupEvent> m_event;
  bool isPlay = false;
  std::vector<Ref<ParticleSystem>> particles;
  Ref<WinPopupCloseFade> m_closeFade;
};

class WinPopup_Win : public WinPopupWindow {
 protected:
  void OnEnable() override { ResetText(AnimationTexts::ScoreText); }
  void SetText(WinPopupEventValue value) override { CountScore(value); }
};

// Shows the number of spins won. Its box stays hidden until the effect hands it the number.
class WinPopup_Freespin final : public WinPopup_Win {
 public:
  void ReadyToDrawItsCaptions() const override;

 protected:
  void OnEnable() override;
  void SetText(WinPopupEventValue value) override;
};

// The spins of the feature at once, then its total win counting up.
class WinPopup_FreespinResult final : public WinPopupWindow {
 public:
  void ReadyToDrawItsCaptions() const override;

 protected:
  void OnEnable() override;
  void SetText(WinPopupEventValue value) override;
};

}  // namespace quellin
