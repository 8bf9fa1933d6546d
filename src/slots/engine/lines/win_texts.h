#pragma once

#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/scene/component.h"

namespace quellin {

class AnimationCtrl;
class BaseAnimationText;
class Canvas;
class SlotMachine;
class Text;

// The turn's win, counted up from nothing inside its animated frame, with the multiplier beside it when the turn was
// multiplied. The number shown is the win before the multiplier.
class SlotUI_TotalWinText final : public Component {
 public:
  void Describe(Fields& fields) override;
  void Init(Ref<SlotMachine> machine) { _machine = machine; }

  // Seconds until the text hides: the win clip's length, and the multiplier clip's when `multiplier` is 2 or more.
  float ShowDisplayWinText(Decimal win, int multiplier);
  void HideDisplayWinText();
  // Has the machine's ready step paint the frame's texts at each size that the win's clips give them: the amount and
  // the multiplier, which are set only as a win shows, with every character that they may show.
  void ReadyToDrawItsGlyphs() const;

  std::string ani_clip_name = "ani_total_wintext";
  std::string ani_clip_multipler = "ani_multiplier_wintext";

 private:
  void OnCreate() override;
  Routine DisplayWinText(Decimal win, int multiplier);
  float ClipLength(const std::string& clip) const;

  Ref<SlotMachine> _machine;
  Ref<SceneObject> trAniRoot;
  Ref<BaseAnimationText> textWinBMP;
  Ref<Text> textWinBMPColor;
  Ref<AnimationCtrl> m_animation;
  Routine coDisplayWinText;
};

// One sentence for the payline on show and what it paid.
class SlotUI_LineWinText final : public Component {
 public:
  void Describe(Fields& fields) override;
  // `line` counts from 1; below 1 the sentence names no line.
  void ShowDisplayLineWinText(int line, Decimal win);
  void HideDisplayLineWinText();
  // Has the machine's ready step paint the sentence's words and every figure that its amount may show, which are set
  // only as a line pays.
  void ReadyToDrawItsGlyphs() const;

 private:
  void OnCreate() override { HideDisplayLineWinText(); }

  Ref<SceneObject> trAniRoot;
  Ref<Text> tmpWinText;
};

// A small label of a symbol, or one placed anywhere over the reels.
class SlotUI_SymbolWinText final : public Component {
 public:
  void Describe(Fields& fields) override;

  const std::string& Text() const { return _text; }
  void SetText(std::string txt);
  // A size of 0 keeps the label's.
  void SetText(std::string txt, int font_size);
  void ResetText();
  void ResetSize();
  void ActiveCanvas(bool isActive);
  void SetTextColor(Color color);

  bool isClearText = true;

 private:
  void OnCreate() override;
  void Write(std::string txt);

  Ref<quellin::Text> textLabel;
  std::string _text;
  Vec2 OldSizeDelta{0};
  Ref<Canvas> m_canvas;
};

// The win texts of a reel window.
class SlotUI_WinText final : public Component {
 public:
  void Describe(Fields& fields) override;
  void Init(Ref<SlotMachine> machine);

  Ref<SlotUI_TotalWinText> TotalWinText() const { return m_totalWinText; }
  Ref<SlotUI_LineWinText> LineWinText() const { return m_lineWinText; }
  void AddSymbolWinText(Vec3 position, std::string txt, int font_size);
  void ClearSymbolWinText();

 private:
  void OnCreate() override;

  Ref<SceneObject> trRoot;
  Ref<SlotUI_TotalWinText> m_totalWinText;
  Ref<SlotUI_LineWinText> m_lineWinText;
  Ref<SceneObject> goSymbolWinText;
  std::vector<Ref<SlotUI_SymbolWinText>> symbolWinTexts;
};

// Shrinks the text of its object to fit its box, within `scaleMin` and `scaleMax`.
class AutoScaleText final : public Component {
 public:
  void Describe(Fields& fields) override;

  // The scale that a text of that preferred width takes in a box that wide.
  float ScaleFor(float boxWidth, float preferredWidth) const;

  float scaleMin = 0.1f;
  float scaleMax = 1;

 private:
  void OnLateUpdate() override;

  Ref<quellin::Text> m_text;
};

}  // namespace quellin
