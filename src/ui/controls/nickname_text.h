#pragma once

#include "ui/controls/texts.h"

namespace quellin {

// Shows the player's nickname, and copies it when pressed.
class NickNameClickableText final : public ClickableText {
 public:
  void Describe(Fields& fields) override;

  // An empty one hides the text and the icon.
  void SetText(std::string_view name);
  void ActiveUI(bool active);

 private:
  void OnEnable() override { OnTextClick.Add(this, &NickNameClickableText::ClickNickname); }
  void OnDisable() override { OnTextClick.Remove(this, &NickNameClickableText::ClickNickname); }
  void ClickNickname();

  Ref<Image> clipboard;
  std::string nickname;
};

}  // namespace quellin
