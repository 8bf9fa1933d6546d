#pragma once

#include "engine/base/enum.h"

// What the lobby's screens are started with. Their classes alias these.
namespace quellin {

// The one parameter of `UI_TableGameList_NEW` and `UI_Slot`.
NAMED_ENUM(LobbyGameType, Baccara, BlackJack, Holdem, Slot);

// The closet's parameters: the avatar, where it is opened from, whether at the emotions, and a tab.
NAMED_ENUM(GAME_UI_TYPE, MAIN_MENU, PROFILE, SHOP);
NAMED_ENUM(ClosetMountTab, MakeUp, Head, Clothes, Etc, Ride, Emotion, Package, VoicePack, Goods, DiamondShop);

// What the profile bar shows.
NAMED_ENUM(ProfileState, None, Profile, BuyIn);

}  // namespace quellin
