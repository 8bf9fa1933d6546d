#pragma once

#include "ui/animation_text.h"

namespace quellin {

class Sprite;

// A counting number drawn with a sprite for each digit and comma.
class AnimationImageText final : public BaseAnimationText {
 public:
  // The image slots, from the right.
  NAMED_ENUM(Digits, Digit_1, Digit_2, Digit_3, Comma_1, Digit_4, Digit_5, Digit_6, Comma_2, Digit_7, Digit_8, Digit_9,
             Comma_3, Digit_10, Digit_11, Digit_12, Comma_4, Digit_13, Digit_14, Digit_15);

  void Describe(Fields& fields) override;
  void Init() override;
  // Any character but a digit is drawn as a comma, since cultures group differently.
  void OnUpdateText(std::string_view txt) override;

 private:
  std::array<AssetRef<Sprite>, 10> numberFonts;
  AssetRef<Sprite> commaSprite;
};

}  // namespace quellin
