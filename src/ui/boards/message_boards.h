#pragma once

#include <string>
#include <vector>

#include "core/cache_object.h"
#include "engine/animation/tween.h"

namespace quellin {

class CanvasGroup;
class Text;

struct MessageOption {
  float speed = 0;  // pixels a second, on the system and fixed boards
  float time = 0;   // seconds to cross the screen, on the rolling board

  std::string ToString() const;
};

// A strip along which one line of text travels.
class MessageBoardBase : public CacheObject {
 public:
  // The family of screens that a board makes room for.
  NAMED_ENUM(SceneType, HOME, WORLD, INDOOR, BACCARA_S, BACCARA_M, BLACKJACK, HOLDEM, SLOT);
  // The animator's triggers of the system and fixed boards, by name.
  NAMED_ENUM(BoardAnimTrigger, Hide, Show, FadeOut, FadeIn);

  void Describe(Fields& fields) override;

  virtual Routine CoShowMessage(std::string text, MessageOption option) = 0;
  virtual void ShowAnimation();
  virtual void HideAnimation();
  // In seconds, for the text on show.
  virtual float GetAnimationTime(const MessageOption& option) const;
  // The pause after a message.
  virtual Wait EndDelay() const = 0;

  void SetRect(SceneType scene);
  void PlaceTextOriginalPosition();
  bool IsShowing() const { return m_isShowing; }

 protected:
  void OnCreate() override;
  void OnEnable() override;

  void SwapTrigger(BoardAnimTrigger reset, BoardAnimTrigger set);
  float TextWidth() const;
  // Moves the text left, between two anchored positions.
  Routine Scroll(float from, float to, float speed);

  Ref<Text> message;
  // All that is visible.
  Ref<SceneObject> item;
  Ref<Animator> animator;
  bool m_isShowing = false;
  // Of the text, when the board was made.
  Vec2 originalPos{0};
};

// A ticker in a frame, for lottery results and the like.
class SystemMessageBoard final : public MessageBoardBase {
 public:
  void Describe(Fields& fields) override;
  Routine CoShowMessage(std::string text, MessageOption option) override;
  Wait EndDelay() const override { return Delay(1s); }

 private:
  Ref<RectTransform> messageBox;
};

// A ticker across the whole screen, for the operator's announcements.
class RollingNoticeMessageBoard final : public MessageBoardBase {
 public:
  Routine CoShowMessage(std::string text, MessageOption option) override;
  void ShowAnimation() override;
  void HideAnimation() override;
  float GetAnimationTime(const MessageOption& option) const override { return option.time; }
  Wait EndDelay() const override { return Delay(0.5s); }

  // Another way to show a text: its parts between "<br>" fade in one after another, and each stays for `delay`.
  static std::vector<std::string> RestructMessage(std::string_view msg);
  Routine coShowChainText(std::vector<std::string> parts, Seconds delay);

 private:
  void OnDisable() override;
  // Of the screen's interface, which the text crosses.
  static float Width();

  Tween m_chainTextTween;
};

// Repeats a club's promotion text; it scrolls only if it does not fit.
class FixedMessageBoard final : public MessageBoardBase {
 public:
  void Describe(Fields& fields) override;
  Routine CoShowMessage(std::string text, MessageOption option) override;
  Wait EndDelay() const override { return Delay(2s); }

  // Of the text alone.
  void FadeAnimation(bool isFadeIn);
  bool IsAnimatorEnd() const;

 private:
  void OnCreate() override;

  Ref<RectTransform> messageBox;
};

}  // namespace quellin
