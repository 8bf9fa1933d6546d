/*
 * Names the screens, panels, buttons and red-dot categories as separate enums with their own
 * numbering. Several names occur in more than one of them with different numbers, so a value has
 * to be carried across by name and not by a cast.
 */
#pragma once

#include "engine/base/enum.h"

// The kinds by which tables speak of screens and of the lobby's controls.
namespace quellin {

// Numbers run on from the last one given, so a member inserted in the middle shifts those after it
// up to the next explicit number. `UI_Main` is 0, `UI_DailySpin` 102 and `UI_TPHistory` 1003.
// `MAX` is therefore 1004, a bound and not a count.
NAMED_ENUM(GAME_UI_MODE, None = -1, UI_Main, UI_Intro, UI_TableGameList, UI_TableGameList_NEW, UI_ClosetMount, UI_Quest,
           UI_Slot, UI_CheckAddressable, UI_Machine, UI_Ticket, UI_Friends, UI_Tournament, UI_Profile_KX, UI_Support,
           UI_CardPick, UI_Purchase, UI_Club, UI_Symbol, UI_Admin, UI_EventPage, UI_History, UI_Information,
           UI_BigWheel, UI_Lotto, UI_NewSlot, UI_777, UI_Register, UI_HouseRuleGameList, UI_MatchHoldem_KX, UI_Mail,
           UI_Agent, UI_TournamentScheduler, UI_Reality_Check_History, UI_Ranking_V3, UI_LeaderBoard, UI_MatchSitAndGo,
           ChatPanel, EmotionPanel, HistoryPanel, LottoPanel, SNSPanel, NoticePanel, SettingPanel, AutoMovePanel,
           ChannelPanel, SideMainMenuPanel, ExtraContentsPanel, UI_PigBank, UI_RBB, UI_CoinWalletManage,
           SupportGamePanel, ChatPanel_KX, UI_Attendance = 101, UI_DailySpin, UI_EventNotice, UI_SlotEventPage = 106,
           UI_StreetCanvas = 1000, UI_HoldemPubCanvas, UI_RankingReward, UI_TPHistory, MAX);

// Numbered apart from the screen modes: `Quest` is 2 here, while `UI_Quest` is 5 there.
NAMED_ENUM(MAIN_UI_TYPE, None = -1, TableGameList, ClosetMount, Quest, Slot, Ranking, Friends, Tournament,
           TournamentDetail, Profile, Support, Purchase, Club, Symbol, Admin, EventPage, History, Notice, Setting,
           Emotion, PopupSupport, PopupTerms, SupportTerms, SupportFAQ, SNS, NoticePatch, NoticeDetail, Mail, NewSlot,
           ExtraContents, EventNotice, SlotEventPage, ClubDetail);

// The names are part of settings keys.
NAMED_ENUM(ReddotCategory, None, ChrismasEvent, SevenEvent, QuestDaily, QuestAchievement, QuestEvent, Notice, Patch,
           TwentyOneAttendanceEvent, FriendAddRequ, Mail, Inquiry, SlotBanner, FreeAdReward, PigBank, SlotEventReward,
           InviteHoldemRoom, FirstEnterCloset);

// A button of the go-button bar.
NAMED_ENUM(GoButtonMenuType, NONE, TOURNAMENT, HOLDEM, BLACKJACK, BACCARA, SLOT, WORLD, EXIT, HOME, WHELL, LOTTO,
           TICKET, CLUB);

// A button of the side panel. The name also finds the screen mode and the template of what it opens.
NAMED_ENUM(SidePanelType, ChatPanel = 100, EmotionPanel, GuidePanel, ChangeNameGenderPanel, UI_PigBank,
           QuestPanel = 200, HistoryPanel, LottoPanel, SNSPanel, NoticePanel, SupportPanel, SettingPanel, AutoMovePanel,
           ChannelPanel, PurchasePanel, AdminPanel, SideMainMenuPanel, ExtraContentsPanel, BigWheelMachinePanel,
           LottoMachinePanel, WatchAd, TimeEvent, Item, DashBoard, CoinWalletManageDeposit, Agent, SupportGamePanel,
           CoinWalletManageWithdraw, Home, Exit, FreeTicket, GoIndoor, GoIndoorTournament, ToggleSideButton, SlotButton,
           Ranking, ObserveButton, ChatPanel_KX);

}  // namespace quellin
