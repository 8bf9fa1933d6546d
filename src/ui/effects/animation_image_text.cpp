/*
 * Spreads a number's characters over image slots from right to left and hides the slots left over.
 */
#include "ui/effects/animation_image_text.h"

#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace quellin {

REGISTER_COMPONENT(AnimationImageText);

void AnimationImageText::Describe(Fields& fields) {
  BaseAnimationText::Describe(fields);
  REQUIRED_FIELDS(numberFonts, commaSprite);
}

void AnimationImageText::Init() {
  Bind<Image, Digits>();
  isBindingInit = true;
}

void AnimationImageText::OnUpdateText(std::string_view txt) {
  // In UTF-32 a separator of several bytes still takes one slot.
  std::u32string left = ToUtf32(txt);
  for (const Digits slot : EnumValues<Digits>()) {
    const Ref<Image> image = Get<Image>(slot);
    image->SetActive(!left.empty());
    if (left.empty()) continue;
    // The type is unsigned, so a comma minus '0' wraps to a huge value, fails the range test below
    // and gets commaSprite.
    const char32_t digit = left.back() - U'0';
    image->SetSprite(digit < numberFonts.size() ? numberFonts[digit] : commaSprite);
    left.pop_back();
  }
}

}  // namespace quellin
