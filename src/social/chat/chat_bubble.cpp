/*
 * Shows one chat message in a bubble, as text, as a sticker, or as a system line that can carry a
 * button into a poker room. Each setter first hides what an earlier message may have left, then
 * picks the content and sizes the bubble from the measured text. The sticker object is created on
 * first need and kept for later messages. Frame updates matter only on a phone, where they time
 * the long press that copies the text.
 */
#include "social/chat/chat_bubble.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "data/csv/bet_rule_scripts.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "social/chat/chat_sticker.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

namespace {

constexpr float kButtonWidth = -800;  // taken from the text's width, at a font rate of 1

}  // namespace

REGISTER_COMPONENT(ChatBubble);

void ChatBubble::Describe(Fields& fields) {
  REQUIRED_FIELDS(bubbleImage, bubbleTextInputField, bubbleTextInput, buttonObject, button, buttonRect, ButtonText,
                  bubbleSprites);
  OPTIONAL_FIELDS(infoLine, m_maximumChatBubble);
}

// Only the width follows the font rate: at a rate of 2 it is halved, while the least height stays.
Vec2 ChatBubble::MaximumChatBubble() const { return {m_maximumChatBubble.x / FontRate, m_maximumChatBubble.y}; }

Ref<ChatSticker> ChatBubble::bubbleSticker() const {
  // Only logs; the caller still gets the empty reference and must check it.
  if (!m_chatSticker) Debug::LogError("ChatBubble: no sticker yet");
  return m_chatSticker;
}

// Sets the horizontal padding and keeps the vertical one. The layout is looked up once and kept;
// an image without one is left alone.
void ChatBubble::SetPadding(int left, int right) {
  if (!m_bubbleLayoutGroup) m_bubbleLayoutGroup = bubbleImage->GetComponent<ColumnLayout>();
  if (!m_bubbleLayoutGroup) return;
  const Vec4 padding = m_bubbleLayoutGroup->Padding();
  m_bubbleLayoutGroup->SetPadding({static_cast<float>(left), padding.y, static_cast<float>(right), padding.w});
}

// Sprite 1 is the right-hand bubble, 2 the left-hand one and 0 the system line, so the list needs
// three entries. The two sides also swap their paddings.
void ChatBubble::SetBubleToRight() {
  bubbleImage->SetSprite(bubbleSprites.at(1));
  bubbleTextInputField->TextComponent()->SetColor(ColorUtil::KX_BLACK);
  SetPadding(Horizontal_Standard_Padding, Horizontal_Change_Padding);
}

void ChatBubble::SetBubleToLeft() {
  bubbleImage->SetSprite(bubbleSprites.at(2));
  bubbleTextInputField->TextComponent()->SetColor(ColorUtil::KX_BLACK);
  SetPadding(Horizontal_Change_Padding, Horizontal_Standard_Padding);
}

// Drawn behind the text, and at its own size whatever the bubble's scale.
void ChatBubble::ChatStickerLoadAsync() {
  // One sticker object serves the bubble for good; after a failed load the reference stays empty
  // and the next message tries again.
  if (m_chatSticker) return;
  m_chatSticker = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<ChatSticker>(ResourceType::ChatSticker,
                                                                                            bubbleImage->Object());
  if (!m_chatSticker) return;
  m_chatSticker->SetChatSticker();
  const float scale = bubbleImage->Object()->LocalScale().x;
  // Dividing by the bubble's scale cancels it: at a scale of 0.5 a size of 100 is set to 200 and
  // shows as 100. The test for a positive scale also keeps the division from zero.
  if (const Ref<RectTransform> rect = m_chatSticker->MyRT(); rect && scale > 0) rect->SetSize(rect->Size() / scale);
  m_chatSticker->Object()->SetSiblingIndex(0);
}

void ChatBubble::SetText(const PlayerChat& chat, bool) {
  ChatStickerLoadAsync();
  GameUtil::SafeActive(infoLine, false);
  bubbleTextInputField->Object()->SetActive(false);
  buttonObject->SetActive(false);
  if (m_chatSticker) m_chatSticker->Hide();
  if (chat.isChatSticker) {
    if (m_chatSticker) {
      m_chatSticker->Object()->SetActive(true);
      // A sticker message whose sticker cannot be told passes -1.
      m_chatSticker->Show(chat.Sticker().value_or(-1), false);
    }
  } else {
    GameUtil::SafeActive(m_chatSticker, false);
    UpdateTextRect(chat.value, 0);
    bubbleTextInputField->Object()->SetActive(true);
  }
  // On a phone the field takes no input of its own; the press is watched in the frame update
  // instead.
  bubbleTextInputField->SetInteractable(!Config::IsPhone());
}

void ChatBubble::SetSystemChat(const PlayerChat& chat) {
  ChatStickerLoadAsync();
  buttonObject->SetActive(false);
  GameUtil::SafeActive(infoLine, false);
  std::optional<NatsRecords::SystemChatInfo> info;
  try {
    // A record that cannot be read ends here as a warning, and the method returns before it
    // touches the text, colour or sprite.
    info = DecodeRecord<NatsRecords::SystemChatInfo>(chat.value);
  } catch (const std::exception& error) {
    Debug::LogWarning("system chat not read: {}", error.what());
  }
  if (!info) return;
  bubbleTextInputField->TextComponent()->SetColor(ColorUtil::CHAT_TEXT);
  bubbleImage->SetSprite(bubbleSprites.at(0));

  std::string text;
  float addWidth = 0;
  if (info->kind == NatsRecords::SystemChatInfo::Kind::HoldemRoomCreate) {
    // "house,rule": a line whose numbers cannot be read, or whose rule the tables lack, offers nothing.
    const std::optional<std::pair<int, int>> houseAndRule = info->HouseAndRule();
    const std::optional<BetRule2ScriptData> rule =
        houseAndRule ? GameData::Instance()->BetRuleScript.GET(houseAndRule->second) : std::nullopt;
    const ClientCoinManager::CoinData* coin =
        rule ? ClientCoinManager::Instance()->GetClientCoinData(houseAndRule->first) : nullptr;
    // The coin may be null when the platform switch is on, so the name below must test the switch
    // before it reads the coin.
    if (rule && (coin || Config::APPLE_PLATFORM_KX())) {
      const std::string coinName = Config::APPLE_PLATFORM_KX() ? "Gold" : coin->script->coin;
      text = FormatText(Lang::GET_UI(FormatText("SYSTEM_CHAT_KIND_{0}", ToInt(info->kind))), coinName,
                        Format("N0", rule->min_buy_in));
      // The button is offered only away from a table.
      if (!GameMaster::isTableGameScene()) {
        buttonObject->SetActive(true);
        ButtonText->SetText(Lang::GET_UI("ROOM_BUTTON_ENTRY"));
        // The bubble is reused, so the handler of an earlier room must go, or one tap would open
        // both. The new one copies the house and rule, which are local to this call.
        button->Clicked.Clear();
        button->Clicked.Add(this,
                            [this, house = houseAndRule->first, id = houseAndRule->second] { EntryRoom(house, id); });
        // Negative, so it narrows the text to leave room for the button: at a font rate of 0.5 it
        // takes 400.
        addWidth = FontRate * kButtonWidth;
      }
    } else {
      Debug::LogWarning("system chat of a room that is not known: {}", info->data);
    }
  }
  GameUtil::SafeActive(m_chatSticker, false);
  UpdateTextRect(text, addWidth);
  bubbleTextInputField->Object()->SetActive(true);
}

// The text at its own size up to the width, and never lower than the least height.
void ChatBubble::UpdateTextRect(const std::string& chat, float addWidth) {
  if (!bubbleTextInput) return;
  const float limit = m_maximumChatBubble.x / FontRate + addWidth;
  const float least = m_maximumChatBubble.y;
  // The text must be set before it is measured, as the preferred sizes below come from it.
  bubbleTextInputField->SetTextSilently(chat);
  const Ref<Text> text = bubbleTextInputField->TextComponent();
  const Vec2 inset = glm::abs(text->Rectangle()->SizeDelta());
  const float width = std::min(text->PreferredWidth() + inset.x, limit);
  // The height depends on the width chosen above, because a narrower text wraps into more lines.
  // With a text of 900, an inset of 40 and a limit of 600, the bubble is 600 wide and the text
  // wraps at 560. The floor of 1 keeps the wrapping width positive when the inset uses up the
  // limit.
  const float height = std::max(text->PreferredHeight(std::max(width - inset.x, 1.0f)) + inset.y, least);
  bubbleTextInput->SetSize({width, height});
  // The button keeps its width and takes the height of the text beside it.
  buttonRect->SetSize({buttonRect->Size().x, height});
}

void ChatBubble::ChangeTextForceUpdate() { UpdateTextRect(bubbleTextInputField->GetText(), 0); }

void ChatBubble::EntryRoom(int houseSeq, int sid) {
  const Ref<MasterCanvas> lobby = MasterCanvas::Instance();
  // Outside the lobby there is no menu to open, and the tap does nothing.
  if (!lobby || !lobby->mainMenu) return;
  lobby->mainMenu->ShowHoldemPanel({houseSeq, false, sid});
}

std::string ChatBubble::TextShown() const {
  // The field keeps its old text while a sticker is shown, so its visibility decides.
  return bubbleTextInputField->Object()->IsActive() ? bubbleTextInputField->GetText() : "";
}

bool ChatBubble::IsButtonShown() const { return buttonObject->IsActive(); }

// On a phone a long press copies the message.
void ChatBubble::OnUpdate() {
  if (!Config::IsPhone()) return;
  if (!bubbleTextInputField->IsPressed()) {
    // Letting go resets both marks, with -1 for no press running, so the next press is timed
    // afresh.
    m_pressStart = -1;
    m_copied = false;
    return;
  }
  if (m_pressStart < 0) m_pressStart = Time::RealNow();
  // `m_copied` limits a press to one copy, however long it is held.
  if (m_copied || Time::RealNow() - m_pressStart < kCopyPress.value) return;
  m_copied = true;
  Debug::Log("[COPY_LOG] Chat Copy : {}", bubbleTextInputField->GetText());
  Input::SetClipboard(bubbleTextInputField->GetText());
}

}  // namespace quellin
