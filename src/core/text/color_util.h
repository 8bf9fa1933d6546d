/*
 * Names fixed colours as compile-time constants, and declares the one function that reads a colour
 * from text at run time. Several names hold the same value but are independent, so a new value for
 * one leaves its twins as they were. The tables at the end are read by position, which makes their
 * order part of their meaning. In the table of 28 item colours, hue h and shade s, both from 0,
 * are at 4 * h + s: the third hue's second shade, 0x6C00AB, is entry 9.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/base/math.h"

// The colours that code gives to texts and buttons by name.
namespace quellin::ColorUtil {

// Reads "#RRGGBB" or "#RRGGBBAA". Anything else is logged and gives white.
Color HexColor(std::string_view hexCode);

// Two hex digits each for red, green and blue: 0xECECEC is 236 in all three, a light grey rather
// than white.
inline constexpr Color NORMAL = Color::FromRgb(0xECECEC);
inline constexpr Color YELLOW = Color::FromRgb(0xFFB100);
inline constexpr Color GRAY = Color::FromRgb(0xB4B4B4);
// The same value as `WALLET_INC`, as `DEC_COLOR` is the same as `WALLET_DEC`. Change both of a
// pair to keep them alike.
inline constexpr Color INC_COLOR = Color::FromRgb(0x88F000);
inline constexpr Color DEC_COLOR = Color::FromRgb(0xCB4B4B);
inline constexpr Color COMP_COLOR = Color::FromRgb(0xDEEFFD);
inline constexpr Color CASH_COLOR = Color::FromRgb(0xDE9700);
// The five button texts have a shadow constant of the same name further down; a new text colour
// calls for a look at its shadow.
inline constexpr Color GREEN_BUTTON_TEXT = Color::FromRgb(0x73A100);
inline constexpr Color YELLOW_BUTTON_TEXT = Color::FromRgb(0xDD7200);
inline constexpr Color GRAY_BUTTON_TEXT = Color::FromRgb(0x969696);
// White, whatever the name suggests.
inline constexpr Color PINK_BUTTON_TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color BLUE_BUTTON_TEXT = Color::FromRgb(0x2183CF);
// In four of the five pairs the shadow is lighter than its text: here 0xCCFF90 goes with 0x73A100.
inline constexpr Color GREEN_BUTTON_TEXT_SHADOW = Color::FromRgb(0xCCFF90);
inline constexpr Color YELLOW_BUTTON_TEXT_SHADOW = Color::FromRgb(0xFFEE9A);
inline constexpr Color GRAY_BUTTON_TEXT_SHADOW = Color::FromRgb(0xE1DFD1);
// Equal to its text colour, so this shadow does not stand out from the letters.
inline constexpr Color PINK_BUTTON_TEXT_SHADOW = Color::FromRgb(0xFFFFFF);
inline constexpr Color BLUE_BUTTON_TEXT_SHADOW = Color::FromRgb(0x46DFFF);
inline constexpr Color CHAT_TEXT = Color::FromRgb(0x2D152B);
inline constexpr Color OTHER_CHAT_TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color BUYIN_VALUE_TEXT = Color::FromRgb(0xFA49AD);
inline constexpr Color MACHINE_BET_HEADER = Color::FromRgb(0x446386);
inline constexpr Color CHAT_CHANNEL_CHECK = Color::FromRgb(0x2D6789);
inline constexpr Color CHAT_CHANNEL_NON_CHECK = Color::FromRgb(0xE7E7E7);
// The HUD colours of the three games repeat one palette: this green is also `BLACKJACK_HUD_HIT`,
// the yellow also marks a split and the baccara player, and the red also marks a stay and the
// banker.
inline constexpr Color HOLDEM_HUD_GREEN = Color::FromRgb(0xB2F71E);
inline constexpr Color HOLDEM_HUD_YELLOW = Color::FromRgb(0xFFD91E);
inline constexpr Color HOLDEM_HUD_RED = Color::FromRgb(0xF84646);
inline constexpr Color BLACKJACK_HUD_HIT = Color::FromRgb(0xB2F71E);
inline constexpr Color BLACKJACK_HUD_STAY = Color::FromRgb(0xF84646);
inline constexpr Color BLACKJACK_HUD_SURRENDER = Color::FromRgb(0xBEBEBE);
inline constexpr Color BLACKJACK_HUD_SPLIT = Color::FromRgb(0xFFD91E);
// The one HUD colour that no other HUD constant repeats.
inline constexpr Color BLACKJACK_HUD_DOUBLE = Color::FromRgb(0xCD56FF);
inline constexpr Color BACCARA_HUD_PLAYER = Color::FromRgb(0xFFD91E);
inline constexpr Color BACCARA_HUD_BANKER = Color::FromRgb(0xF84646);
inline constexpr Color BACCARA_HUD_SIDE_BET = Color::FromRgb(0xBEBEBE);
inline constexpr Color EMOTION_DESELECT = Color::FromRgb(0x341735);
inline constexpr Color EMOTION_SELECT = Color::FromRgb(0xFFFFFF);
// Gold and silver have the same dark grey, so the text colour alone does not tell these prices
// apart.
inline constexpr Color PRICE_GOLD = Color::FromRgb(0x323232);
inline constexpr Color PRICE_SILVER = Color::FromRgb(0x323232);
inline constexpr Color PRICE_DISCOUNT = Color::FromRgb(0xFFFFFF);
inline constexpr Color BUTTON_0_TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color BUTTON_1_TEXT = Color::FromRgb(0x36930A);
inline constexpr Color BUTTON_2_TEXT = Color::FromRgb(0x36930A);
inline constexpr Color BUTTON_3_TEXT = Color::FromRgb(0x73705A);
inline constexpr Color BUTTON_4_TEXT = Color::FromRgb(0xABABAB);
// Equal to `BUTTON_4_TEXT`, while the active form below is plain black.
inline constexpr Color QUEST_BUTTON_GO_DEACTIVE = Color::FromRgb(0xABABAB);
inline constexpr Color QUEST_BUTTON_GO = Color::FromRgb(0x000000);
inline constexpr Color MAIN_MENU_TOGGLE_SELECTED = Color::FromRgb(0x391928);
inline constexpr Color MAIN_MENU_TOGGLE_NONSELECTED = Color::FromRgb(0x7985CC);
inline constexpr Color EMOTION_BUTTON_SELECTED = Color::FromRgb(0xFFFFFF);
inline constexpr Color EMOTION_BUTTON_NONSELECTED = Color::FromRgb(0xBDC7EE);
inline constexpr Color RANK_NOTDATA = Color::FromRgb(0xFFDE3B);
inline constexpr Color RANK_DEFAULT = Color::FromRgb(0xFFFFFF);
inline constexpr Color RANK_MY = Color::FromRgb(0x002F54);
inline constexpr Color AUTO_MOVE_DESELECT = Color::FromRgb(0xC7D0E7);
inline constexpr Color AUTO_MOVE_SELECT = Color::FromRgb(0xF2BA42);
// The second argument is the opacity from 0 to 1: 0xC8 is 200, and 200 / 255 is about 0.78. The
// `f` matters, since a division of whole numbers would give 0.
inline constexpr Color BLACKJACK_DEALER_SCORE_COLOR = Color::FromRgb(0xFFFFFF, 0xC8 / 255.f);
// Fully transparent, yet still white underneath: raising the opacity alone brings up white, not
// black.
inline constexpr Color COLOR_ALPHA = Color::FromRgb(0xFFFFFF, 0x00 / 255.f);
inline constexpr Color WALLET_INC = Color::FromRgb(0x88F000);
inline constexpr Color WALLET_DEC = Color::FromRgb(0xCB4B4B);
inline constexpr Color WALLET_RESULT = Color::FromRgb(0xFFFA64);
inline constexpr Color SEAT_CHANGE_UNSELECT = Color::FromRgb(0xCFDCE9);
// Repeats `GREEN_BUTTON_TEXT`, and the selected seat below repeats `YELLOW_BUTTON_TEXT`.
inline constexpr Color SEAT_CHANGE_POSSIBLE = Color::FromRgb(0x73A100);
inline constexpr Color SEAT_CHANGE_SELECT = Color::FromRgb(0xDD7200);
inline constexpr Color TAB_SELECT = Color::FromRgb(0xFFFFFF);
inline constexpr Color TAB_DESELECT = Color::FromRgb(0xA2B5C0);
inline constexpr Color REGISTER_RULE_MATCH = Color::FromRgb(0xDAE8F2);
inline constexpr Color REGISTER_RULE_MISMATCH = Color::FromRgb(0xB50000);
inline constexpr Color REGISTER_RULE_DEFAULT = Color::FromRgb(0x191E22);
// A pale blue-grey, not the full white of `TAB_SELECT`; `REGISTER_RULE_MATCH` has the same value.
inline constexpr Color KX_WHITE = Color::FromRgb(0xDAE8F2);
inline constexpr Color KX_GRAY = Color::FromRgb(0x566772);
inline constexpr Color KX_BLACK = Color::FromRgb(0x0A0A0F);
inline constexpr Color KX_BRIGHT_GRAY = Color::FromRgb(0x809CAE);
inline constexpr Color KX_ORANGE = Color::FromRgb(0xE49328);
// Leans to green, with 253 of green against 156 of red, so it cannot stand in for `YELLOW`, which
// has 255 of red and 177 of green.
inline constexpr Color KX_YELLOW = Color::FromRgb(0x9CFD00);
inline constexpr Color KX_RED = Color::FromRgb(0xDD1935);
inline constexpr Color KX_BLINK_RED = Color::FromRgb(0xFF001F);
inline constexpr Color KX_BLUE = Color::FromRgb(0x0058BA);
inline constexpr Color KX_GREEN = Color::FromRgb(0x4DA300);
inline constexpr Color KX_CHAT_TAB_OFF = Color::FromRgb(0x5888A6);
inline constexpr Color KX_BRIGHT_GREEN = Color::FromRgb(0x1FF5B6);
// The number in the name is the opacity out of 255: 0xB2 is 178, about 0.70, and 0xF0 below is
// 240, about 0.94. Name and value have to change together.
inline constexpr Color KX_BLACK_ALPHA_178 = Color::FromRgb(0x000000, 0xB2 / 255.f);
inline constexpr Color KX_BLACK_ALPHA_240 = Color::FromRgb(0x000000, 0xF0 / 255.f);
// The rank colours are separate constants, not a table, so a rank has to be matched to its name.
inline constexpr Color KX_TOP1_RANKCOLOR = Color::FromRgb(0xF8C100);
inline constexpr Color KX_TOP2_RANKCOLOR = Color::FromRgb(0x9DBED9);
inline constexpr Color KX_TOP3_RANKCOLOR = Color::FromRgb(0x89713E);
inline constexpr Color KX_OTHER_RANKCOLOR = Color::FromRgb(0x708DA9);
inline constexpr Color KX_STATE_TOURNAMENTCOLOR = Color::FromRgb(0xFA4F76);
inline constexpr Color KX_STATE_TABLEGAMECOLOR = Color::FromRgb(0x3AA6F8);
inline constexpr Color KX_TP_UP = Color::FromRgb(0xEFE5D1);
inline constexpr Color KX_TP_DOWN = Color::FromRgb(0x918868);
inline constexpr Color KX_BET_CUSTOM_ENABLE = Color::FromRgb(0x27282E);
inline constexpr Color KX_BET_CUSTOM_DISABLE = Color::FromRgb(0x404040);
inline constexpr Color KX_RANK_POINT_UP = Color::FromRgb(0x97AECA);
inline constexpr Color KX_RANK_POINT_DOWN = Color::FromRgb(0xA5A4AE);

// Green, yellow and red at 0, 1 and 2. The size comes from the list, so an index of 3 is out of
// bounds; a colour added at the end leaves the existing positions alone.
inline constexpr std::array CHANNEL_STATUS{Color::FromRgb(0x9EEF00), Color::FromRgb(0xFFF934),
                                           Color::FromRgb(0xB02F17)};

// Runs parallel to the next table: one index selects white, purple or gold here and its duller
// form there, such as 0xBA00FF and 0x913EB0 at 1.
inline constexpr std::array PLAYER_NAME_UI_COLOR{Color::FromRgb(0xFFFFFF), Color::FromRgb(0xBA00FF),
                                                 Color::FromRgb(0xFFD200)};

// Must keep the length and order of the table above for a shared index to fit both.
inline constexpr std::array OTHER_PLAYER_NAME_UI_COLOR{Color::FromRgb(0xD8D8D8), Color::FromRgb(0x913EB0),
                                                       Color::FromRgb(0xC7AA23)};

// Seven hues, each in four shades from light to dark.
inline constexpr std::array CHARACTER_ITEM_COLOR{
    Color::FromRgb(0xFFB000), Color::FromRgb(0xBC7300), Color::FromRgb(0x855100), Color::FromRgb(0x523300),
    Color::FromRgb(0xFF1E0E), Color::FromRgb(0xB30C00), Color::FromRgb(0x7E0900), Color::FromRgb(0x500600),
    Color::FromRgb(0x9700F1), Color::FromRgb(0x6C00AB), Color::FromRgb(0x470072), Color::FromRgb(0x2B0044),
    Color::FromRgb(0x6500E9), Color::FromRgb(0x4F00B7), Color::FromRgb(0x380080), Color::FromRgb(0x240052),
    Color::FromRgb(0x006CE0), Color::FromRgb(0x004FA4), Color::FromRgb(0x003874), Color::FromRgb(0x002449),
    Color::FromRgb(0x8DD700), Color::FromRgb(0x6EA600), Color::FromRgb(0x4C7400), Color::FromRgb(0x273A00),
    Color::FromRgb(0xFFFFFF), Color::FromRgb(0xA9A9A9), Color::FromRgb(0x636363), Color::FromRgb(0x2C2C2C)};

}  // namespace quellin::ColorUtil
