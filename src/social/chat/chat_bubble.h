#pragma once

#include <string>
#include <vector>

#include "core/cache_object.h"
#include "engine/base/asset.h"
#include "engine/base/math.h"
#include "net/nats/messages.h"

namespace quellin {

class Button;
class ChatSticker;
class ColumnLayout;
class Image;
class InputField;
class RectTransform;
class Sprite;
class Text;

// The bubble of one message in the chat's list: its text, sized to fit up to a width, or a sticker. A system line
// about a new hold'em room has a button into the room's list.
class ChatBubble final : public CacheObject {
 public:
  static constexpr int Horizontal_Standard_Padding = 220, Horizontal_Change_Padding = 150;
  static constexpr Seconds kCopyPress = 1s;

  void Describe(Fields& fields) override;

  // The player's own message, and another player's.
  void SetBubleToRight();
  void SetBubleToLeft();
  // `isFirst` is not used.
  void SetText(const PlayerChat& chat, bool isFirst);
  // A line that cannot be read, or names a rule that the tables lack, shows nothing and has no button.
  void SetSystemChat(const PlayerChat& chat);
  void ChatStickerLoadAsync();
  void UpdateTextRect(const std::string& chat, float addWidth);
  void ChangeTextForceUpdate();
  void EntryRoom(int houseSeq, int sid);

  // x: the widest text at a font rate of 1; y: the least height.
  Vec2 MaximumChatBubble() const;
  void SetMaximumChatBubble(Vec2 size) { m_maximumChatBubble = size; }
  Ref<ChatSticker> bubbleSticker() const;
  float FontRate = 1;

  std::string TextShown() const;
  bool IsButtonShown() const;

 private:
  void OnUpdate() override;
  void SetPadding(int left, int right);

  Ref<Image> bubbleImage;
  Ref<InputField> bubbleTextInputField;
  Ref<RectTransform> bubbleTextInput;
  Ref<SceneObject> buttonObject;
  Ref<Button> button;
  Ref<RectTransform> buttonRect;
  Ref<Text> ButtonText;
  Ref<ChatSticker> m_chatSticker;
  Ref<SceneObject> infoLine;
  Ref<ColumnLayout> m_bubbleLayoutGroup;
  Vec2 m_maximumChatBubble{640, 64};
  std::vector<AssetRef<Sprite>> bubbleSprites;  // system, own, another's
  double m_pressStart = -1;
  bool m_copied = false;
};

}  // namespace quellin
