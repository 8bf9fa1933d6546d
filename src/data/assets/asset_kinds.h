/*
 * Defines the enums that serve as keys for assets and effects, with no behaviour of their own. An
 * entry without an explicit value is one more than the entry before it, so after None = -1 the
 * first real entry is 0. Inserting or removing an entry therefore shifts those behind it, up to
 * the next explicit value, and a number kept outside the code would then mean another entry.
 * ResourceType also marks its sections by position: Scriptable_ is 85, Scriptable_End 86, Atlas 87
 * and Atlas_End 101, so a new atlas belongs before Atlas_End.
 */
#pragma once

#include "engine/base/enum.h"

// The kinds by which templates, popups, sounds and voices find their rows.
namespace quellin {

// Templates, then from `Scriptable_` data assets, then from `Atlas` sprite atlases, then more templates.
NAMED_ENUM(ResourceType, None = -1, UILoading, GameUIManager, PopupManager, SoundManager, GameMaster, GameMaster_WebGl,
           WorldCanvasManager, LocalCanvasManager, MessageManager, WaitForPacket, CharacterParts, CharacterAccs,
           MountObject, TrophyObject, FX_Character_Apperence, CharacterParts_Owner, CharacterParts_Normal, MasterCanvas,
           CharacterAssembler, WinResult, LevelUpUI, LevelUpUI_Mini, CharacterHUD, BuyINsetting, TableGameBet,
           TableGameBettingUI, QuestPanel, ChatPanel, HistoryPanel, EmotionPanel, LottoPanel, Navipanel, SettingPanel,
           NoticePanel, TournamentIngameUI, TournamentWinUI, HoldemWinsPanel, ActionIcon, DevelopmentNotice, TableHUD,
           BaccaraWinsPanel, BlackjackWinsPanel, SideMainMenuPanel, BaccaraIngameMiniChart, CardAnimation_Baccara,
           CardAnimation_BlackJack, CardAnimation_Holdem, CardObject, DealerAnimation_BaccaraMan,
           DealerAnimation_Baccara, DealerAnimation_Blackjack, DealerAnimation_Holdem, AnimationEffect_BadAngry2,
           Orl_Chip, Orl_WinsTrophy, Mount_Animation, Mount_Animation_Asset, Effect_Board, AnimationEffect_Idle10,
           AutoMovePanel, ChannelPanel, SNSPanel, MainHUD, BlackjackBettingUI, HoldemBettingUI, WaitCardShuffle,
           TableGameTopUI, AnimationEffect_Idle14, TournamentWinsPanel, MiniMapPanel, TableGameHUD,
           BlackjackMultiManager, BlackjackCanvas, PublicCardPanel, HoldemMultiManager, HoldemCanvas, EmotionBuyItem,
           DailyBonus, EventBanner, PopupCleaningRoom, PBTObject, Shadow_Material, PopupMsg, UIClosetMount,
           UIStreetCanvas, Scriptable_, Scriptable_End, Atlas, Atlas_Items, Atlas_Icons, Atlas_Emotions, Atlas_Symbols,
           Atlas_Default, Atlas_Emblems, Atlas_ChatStickers, Atlas_BlockchainIcon, Atlas_Ticket, Atlas_SlotThumbnail,
           Atlas_UI_Icons, Atlas_Panel, Atlas_Package, Atlas_End, FX_DisAppearChip, ADManager, UITab, TournamentTicket,
           RecordChart, NewSlotBanner, StreetClubHUD, HoldemResultPanel, HoldemShowdownPanel, HoldemHighlightShowdown,
           BaccaraResultPanel, BlackjackResultPanel, FX_HoldemWinEffect, ChatSticker, EmotionTableProps,
           SlotListDefaultItem, SlotListBigItem, MainMenu_RQ, MainMenu_KX, SupportGamePanel, ClickPrefab,
           TournamentWinner, TournamentWinner_Web, TournamentEnter, TournamentFlags, InteractionSettingTagItem,
           OpenTournamentNotice, ChatPanel_KX, SpecialItem_0, SpecialItem_1, SpecialItem_2, SpecialItem_3);

// None lies outside the list at -1, so a variable that is merely zeroed holds PopupBaseOK, not
// None. To keep the existing numbers, add new entries after PopupDisableCoin: one put between
// GameEnd (5) and ReturnLobby (6) would take 6 and push ReturnLobby to 7, with everything behind
// it. Some entries differ only in style or in a suffix and are still separate keys, such as
// TOURNAMENT_NOT_EXIST and TournamentNotExist, or NetworkMessage_Error and NetworkMessage_Error2.
// The compiler accepts either one, so check which of them a caller means.
NAMED_ENUM(
    POPUP_TYPE, None = -1, PopupBaseOK, PopupBaseYesNo, PopupBaseInput, PopupBaseOK_UIText, DownloadCheck_UIText,
    GameEnd, ReturnLobby, IntroSupport, LoginError, DevelopmentError, CommingSoon, NickNameError, NickNameError2,
    NickNameError3, NickNameError4, CanNotJoin, RoomJoinQuestion, RoomAlreadyFull, RoomNotExist, RoomNotReadyJoin,
    MoveTimeoutWarning, MoveTimeout, ItemBuyQ, ReturnLobbyForQuest, ReturnLobbyForQuestLotto, ReceiveReward,
    ReceivedAlready, ReceiveTimeEventReward, AnotherDeviceLogin, AskDownloadingSlot, DownloadComplete, PlayerChargeCoin,
    ReturnIndoorNomoney, FAIL_REPLAY, WAITING_REPLAY, TOURNAMENT_ERROR_TIMEOUT, TOURNAMENT_ERROR_NOJOIN, TOURNAMENT_WIN,
    TOURNAMENT_NOT_EXIST, LottoTicketBuyQ, BigWheelTicketBuyQ, LottoMachineTicketBuyQ, SelectionGenderError,
    SeatReserve, ShoppingBag, HoldemAllInCheckBox, SlotBetWarning, Option, OptionExtension, BuyIn, NoticeBoard,
    NoticeBoardDetail, SelectionLanguage, TournamentJoinFree, TournamentJoin, TournamentEntranceDisable,
    TournamentReentry, TournamentJoinCancel, TournamentNotExist, TouranemntNotJoin, BlackjackEvenmoney,
    BlackjackInsurance, TournamentCheck, UI_Purchase, FailLoadPurchase, Popup_Camera, Guide, HandRanking, NetDeposit,
    WithdrawalLimits, Not_Available_BackKey, NetworkMessage_Error, NetworkMessage_Error2, NetworkMessage_Error_Intro,
    Network_NotReachable, MetaChannelMax, MetaChannelMaxChange, ServerErrorCode, PopupMsg_NotAvailableBackKey,
    FriendInvite, FriendInvite_Warning, FriendInvite_Refuse, FriendDelete, WalletEmpty, Mile2SeedQ, TERMS,
    AdultCertNeed, AdultCertFail, QuestionAdult, PurchaseSuccess, PurchaseFail, PurchaseCancel, PurchaseAlreadyItem,
    PurchaseStopSale, PurchaseCountExceed, PurchasePaymentLimitExceeded, WithdrawCancel, ClubCreateMoveScene,
    ClubSignUp, ClubMoveScene, ClubSignUpCancel, ClubWithdraw, ClubNameError, ClubDescError, ClubInitialError,
    ClubInitialError_2, ClubVendorCheck, AdminPresentPoint, AdminPresentPointFail, AdminBuyPointQ, BuySymbolQ,
    FriendPresentSeed, FriendPresentSeedFail, FriendPresentSeedCount, FriendPresentGiveCount, CreateRoomLevelLimit,
    MailGetProductItemQ, FriendPresentSeedSuccess, SeatReservFail, WebView, LoginTokenExpired, ReplayGame,
    ClosedContents, NotPlayerInvaild, NotSufficientLevel, NotContainHouseMember, DisableJoinHouseAdmin,
    LossLimitOverAtJoinRoom, AskDownloadingWorldMap, AskDownloadContents, AskDownloadContentsCancel, ExitGame,
    NotEnterIntroWhileDownloading, NicknameChange, NicknameChangeSuccess, ChangeNameGender, ChangeNameGenderSuccess,
    GenderChange, GenderChangeSuccess, ContentsDownloadCompleteMove, ContentsDownloadComplete, ClubTableSettingRevertQ,
    ClubTableSettingSaveQ, ClubTableSettingSaveComplete, ClubJoinOrRequest, ClubInfoEmpty, ClubWithdrawComplete,
    ContentDevelopment, ClubInfoSeveQ, ClubInfoSeveComplete, AdminPresentPointComplete, TableGameExit,
    ClubCreateAgreeTerms, NewSlotEvent_MoveSlotList, ClubSignUpComplete, ClubSignUpCancelComplete, AppLovinADLoadError,
    VendorKeyGenerate, VendorKeyRegenerateQ, ClubInfoRevertQ, VendorKeyGenerateComplete, VendorKeyCopyComplete,
    ClubImpossibleWithdraw, AdminVendorChildRequestQ, AdminWithdrawMemberQ, AdminWithdrawMember,
    AdminVendorRemoveParentQ, AdminVendorRemoveParent, AdminVendorRemoveChildQ, AdminVendorRemoveChild,
    AdminVendorCancelParentQ, AdminVendorCancelParent, AdminVendorAcceptParent, AdminVendorRefuseParent,
    AdminVendorInvalidRequest, AdminOperationChangeKindQ, AdminOperationChangeKindComplete,
    AdminOperationDeepLinkCopyComplete, ClubAfterJoin, ClubKickMember, AdminVendorChangeMatchRuleQ,
    AdminVendorChangeMatchRule, SuccessWatchAD, BankruptcyGrants, UI_PigBank, FailLoadPigBank, PigBankGetProductItemQ,
    SuccessWatchAD_First, PigBankUpgradeQ, FailUpgradePigBank, AdminVendorCountryQ, AdminVendorCountry, HouseBuyIn,
    LimitedSymbolEndInUse, TableGameExitQ, UnableCreateTableGame, CanNotSlotTicket, CoinWalletCreateAccount,
    CoinWalletSucessCreate, CoinWalletConfirmWithdraw, CoinWalletSuccessWithdraw, PinNumberErrorCount,
    PinNumberErrorNotCorrect, PinNumberErrorNotCorrectVerify, PinNumberErrorContainsOthers, PinNumberSuccessCreate,
    PinNumberSuccessAuthenticate, PinNumberSuccessChange, PinNumberSuccessSendEmail, UI_ClosetMountLimitEquipEmotion,
    PinNumber, ChangeProfile, AgentPresentCoinComplete, ProfileTicket, BuyTicket, TicketPurchaseSuccess,
    AgentPresentCoinQ, ProfileWalletStatus, AgentUnavailableContent, RegisterDuplicateIDConfirm, RegisterDuplicateID,
    VerfErrorMsg, NicknameChangeOnlyFree, TournamentReentryQ, TournamentReentryOver, TournamentOutPlayer,
    TournamentErrorSameDevice, PopupErrorBase, PopupTournamentEliminate, PopupTournamentWin, PopupTournamentChipEnough,
    TournamentTicketNotEnough, TournamentCancelFail_1, PopupReservationAgent, TournamentTimeChipError,
    TournamentRejoinQ, PopupHoldBtnBase, PopupRealityCheck, RegisterNextStepError, PopupErrorSelfExclusionText,
    PopupErrorSelfExclusionPast, BetCustomConfirmError, BetCustomConfirmOK, ResetPinNumberQ, DepositLimitDuration,
    SpendingLimitDuration, LossLimitDuration, DepositHistoryPopup, BuyInSlot, MiniSlot, ExchangeSlotPoint,
    DisableReserveCancel, HUDInteraction, UpdateTagInfoComplete, SettingContentsSaveQ, MatchRoomContinueQ, QRSCanner,
    PopupSendSlotPoint, MaintenanceSlot, BuyPackage, PurchaseSuccess_KX, ObserveRoomList, EmailShareAgreeQ,
    InviteFriends, InviteFriends_Error, AddFriendRequest_Error, DailyLimitOfLoss, MonthLimitOfPayment, BuyDiamond,
    PopupMonthlyPaymentHistory, PopupLimitOverCoinForRoom, PopupLimitOverCoin, TOURNAMENT_ERROR_OVER_PLAYER,
    PopupReserveMoveRoom, PopupNotFindFriend, PopupImpossibleWhisper, PopupOfflineFriendWhisper,
    PopupReserveEntryDeveloping, PopupReserveEntryComplete, PopupReserveEntryDisableEnter,
    PopupReserveEntryOtherReserve, PopupDisableReserveEntrySameLevel, HoldemEntryFailed, PopupWithdrawalMemoCheck,
    PopupTournamentResult, PopupDisableSignupSitAndGoIngame, PopupDisableCoin);

// The number at the end of a name is part of the name and not the value. Tournament_0 is 3 and
// Tournament_1 is 4, while Move_0 is 7 and Move_1 is 8. A second variant added beside its first,
// say after Home_0 (6), would move Move_0 and those after it up by one; added after Ticket_0 (11)
// it would take 12 and leave the rest alone. Zero is Cancel_0, so an unset icon must be given None
// explicitly.
NAMED_ENUM(POPUP_ICON, None = -1, Cancel_0, Complete_0, Warning_0, Tournament_0, Tournament_1, Continue_0, Home_0,
           Move_0, Move_1, QuestionMark_0, Reentry_0, Ticket_0);

// The BGM_ entries come first, from BGM_Indoor at 0 to BGM_Intro_Brindle at 9, and the FX_ entries
// follow without a gap, from FX_ChipsClick at 10 to FX_Timechip at 39. One more BGM_ entry at the
// end of its block would take 10 and raise every FX_ value by one. A new FX_ entry at the very end
// takes 40 and moves nothing. The dealer card sounds stand in two runs of three, 33 to 35 and then
// 36 to 38 for the _Open ones, so each _Open value is its partner's plus 3.
NAMED_ENUM(SOUND_TYPE, None = -1, BGM_Indoor, BGM_OutSide, BGM_Home, BGM_Intro, BGM_Table, BGM_TournamentStart,
           BGM_TournamentChampion, BGM_RankingView, BGM_Home_Brindle, BGM_Intro_Brindle, FX_ChipsClick, FX_EffectNumber,
           FX_BigwheelSpin, FX_CoinUpdate, FX_DefaultClick, FX_PresentButtonClick, FX_LevelUp, FX_GameWin, FX_DailySpin,
           FX_DailySpinClick, FX_SpawnMount, FX_DeSpawnMount, FX_Showdown, FX_DropCard, FX_SlideHUD, FX_GetCoin,
           FX_Hammer, FX_FreeTicket, FX_SpecialTicket, FX_MyTurn, FX_ShowdownCrown, FX_HighlightShowdown, FX_FanFare,
           FX_DealerCard_3, FX_DealerCard_4, FX_DealerCard_5, FX_DealerCard_3_Open, FX_DealerCard_4_Open,
           FX_DealerCard_5_Open, FX_Timechip);

// Explicit values start new blocks at 50, 100 and 200, so a block can grow without moving the
// next. DEALER_W_0 to DEALER_W_8 are 0 to 8; a DEALER_W_9 after them would take 9, and 49 is the
// last number before DEALER_M_0. Going past that would give two names the same value, which C++
// allows without an error. The numbers between the blocks have no name, so a loop from 0 to
// PLAYER_W_0 would meet many values that are no entry.
NAMED_ENUM(VOICE_TYPE, None = -1, DEALER_W_0, DEALER_W_1, DEALER_W_2, DEALER_W_3, DEALER_W_4, DEALER_W_5, DEALER_W_6,
           DEALER_W_7, DEALER_W_8, DEALER_M_0 = 50, PLAYER_M_0 = 100, PLAYER_W_0 = 200);

// Unlike the other enums here, None is 0 and not -1, so a zeroed variable already holds None and
// the real effects run from DragonEye_L at 1 to SpaceHM at 11. A test for a negative value, which
// finds None in the others, does not find it here; compare with None itself. The left and right
// eyes are separate entries, so showing both takes two values.
NAMED_ENUM(AniamtionEffectType, None, DragonEye_L, DragonEye_R, DragonFireBreath, DragonSmoke, FootBallSmoke,
           FootBallSparkle, TigerShout, TigerEye_L, TigerEye_R, TigerGiddy, SpaceHM);

}  // namespace quellin
