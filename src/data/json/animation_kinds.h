/*
 * Numbers the state machines, player states and kinds of clip by which the animation tables are
 * searched. AnimationStateMachineType chooses the table for a clip, and the enumerations of
 * animation kinds give the rows of those tables their TYPE. Member names matter, because dealer
 * clip names are parsed into them. Order matters too: the player's state table is indexed by
 * value, and the blackjack hands are found by adding offsets. Many names recur with other values,
 * so a number means something only together with its own enumeration.
 */
#pragma once

#include "engine/base/enum.h"

// The kinds of animation that players, dealers and card rigs have.
namespace quellin {

// RowWithClip maps these to tables. Both baccara dealers share one table, while None and the two
// Player_World members lead to no table, so a question about a clip there gets an empty span or
// false.
NAMED_ENUM(AnimationStateMachineType, None = -1, Player, Player_World, Player_World_Man, Dealer_Holdem,
           Dealer_BlackJack, Dealer_Baccara, Dealer_Baccara_Man, Baccara_Card, Holdem_Card, BlackJack_Card);

// The values index PLAYER_STATE_TABLE, as rows for the old state and as columns for the new one,
// so a new or moved member needs the same change in that table. Max is the number of states, 6,
// and sets the column count; it has to stay last. None, at -1, is what a row's AnimState starts
// as. A row with None or Max has no place in the table, and the change is then allowed.
NAMED_ENUM(GamePlayerAnimState, None = -1, Sit, Ready, InGame, EndGame, Result, Exit, Max);

// Kept in the rows of the holdem and baccara card rigs. The field is optional there and starts as
// Dealer, so a row that leaves it out follows the dealer.
NAMED_ENUM(CardControlSpeed_Type, Dealer, Player);

// Both the game table and the world table use these kinds for their rows. Counting resumes at 100,
// so Idle is 101 and Sit is 102, and a value-initialized TYPE of 0 equals no member: a row that
// never got its kind cannot be mistaken for a real one. Idle is the one kind for which
// GetIdleBlend gives a position. Inserting a member before others shifts all values after it.
NAMED_ENUM(GamePlayerAnimType, None = -1, InPlay = 100, Idle, Sit, Act, Bring, Check, Squeeze, Turn, Fold, Tie, AllIn,
           Pickup, Drop, Win, Lose, Exit, Table_Bring_0, Table_CardBring_Baccara, Table_CardReturn_Baccara_0,
           Table_Squeeze_0, Table_Squeeze_Baccara_0, Table_Squeeze_Baccara_1, Table_Squeeze_Baccara_2,
           Table_Squeeze_Baccara_3, Table_CardReturn_Baccara_1, M_Drop, M_Pickup, Table_SqueezeFirst_Baccara_0,
           Table_SqueezeReadyFirst_Baccara_0, Table_SqueezeReadySecond_Baccara_0, Table_SqueezeReadySecond_Baccara_1,
           Table_SqueezeReadySecond_Baccara_2, Table_SqueezeSecond_Baccara_0, Table_SqueezeThird_Baccara_0, Set,
           Table_SqueezeReadyOnemore_Baccara_0, Table_OpenTheCard_Baccara, M_Bring, M_Set, Table_SqueezeSetOpen_Baccara,
           Table_HitTheTable_Baccara_0, Table_CardReturn_Baccara_2, Default, Table_Exit, Table_Sit,
           Table_SqueezeReadySecond_Baccara_0_0, Table_SqueezeReadySecond_Baccara_1_0,
           Table_SqueezeReadySecond_Baccara_2_0, Table_SqueezeReadyAgain_Baccara, Table_SqueezeCardChange_Baccara,
           Table_CardReturn_Baccara_3, Table_CardReturn_Baccara_4, Table_IdleAct, Table_Split_Blackjack_0,
           Table_Hit_Blackjack_0, Table_Stand_Blackjack_0, BlackjackBring, Table_Surrender_Blackjack_0,
           Table_Squeeze_Holdem_6, Table_Emot_Bad_Angry_0, Table_Emot_Bad_Angry_1, Table_Emot_Bad_Angry_2,
           Table_Emot_Good_Ceremony_0, Table_Emot_Good_Ceremony_1, Table_Emot_Good_Ceremony_2, Table_Emot_Good_Cheer_0,
           Table_Emot_Bad_Fail_0, Table_Emot_Good_Laugh_0, Table_Emot_Hurry_0, Table_Emot_Yawn_0, Table_Emot_Bad_Fail_1,
           Table_Emot_Concentration_0, Table_Exit_3, Table_Sit_3, Table_Bet_All_4_0, Table_Bet_All_4_1,
           Table_Bet_All_5_0, Table_Bet_All_5_1, Table_Emot_Good_Laugh_1, Table_Emot_Good_Thumb_0,
           Table_Emot_Good_Ceremony_4, Table_Emot_Stretch_0, Slot_Idle_0, Table_CardBring_Holdem_1,
           Table_CardBring_Holdem_2, Table_Time_Chip_0, Table_Monthlyranking_1, Table_Weeklyranking_1,
           Table_Monthlyranking_2, IdleAction, LobbyIdle_0, MoveState, Mount, MountExit, WorldAct, Champion_0,
           WorldIdle, Table_Special_Win, Table_Special_Signature, Table_Special_Lose, Table_Special_Idle);

// GetAnimTypeFromString turns hyphens into underscores before it looks for a member, so
// "DealTheCards-Flop-0" gives DealTheCards_Flop_0. Renaming a member therefore breaks the clips
// that spell it. A name without a member throws DataError instead of giving None.
NAMED_ENUM(Holdem_DealerAnimType, None = -1, Idle, BaccaraIdle_0, BaccaraStart_0, CardsShuffle_0, DealTheCards,
           DealTheCardsIdle_0, Idle_0, Bring, Set, TakeOut, Drop, DealTheCards_Flop_0, DealTheCards_River_0,
           DealTheCards_Turn_0, BaccaraBetStart_0, BaccaraCards, HoldemAction);

// Shares many names with the holdem dealer but not their values: Idle is 0 there and 9 here.
// Convert between the two by name, not by number. There is no None, so a value-initialized kind is
// BaccaraBetStart_0, a real one.
NAMED_ENUM(Baccara_DealerAnimType, BaccaraBetStart_0, BaccaraCards, BaccaraCards_3_Single, BaccaraCards_4,
           BaccaraCards_5, Bring, Set, TakeOut, Drop, Idle, Idle_0, BaccaraIdle_0, CardsShuffle_0, BaccaraStart_0,
           DealTheCardsIdle_0, DealTheCards, DealTheCards_Flop_0, DealTheCards_River_0, DealTheCards_Turn_0);

// BlackjackAnimKinds computes members by offset, so the three DoubleDownCards members and the
// fifteen from Player1Cards to Player5SplitLCards must stay unbroken and in the order unsplit,
// right, left. Seat index 2, split, right hand gives Player1Cards + 2 * 3 + 1, which is
// Player3SplitRCards. The lettered members allow no such sums: A_0_0 is followed by A_0_2, the A_1
// run starts at 1, and the DD members run backwards from E_2_DD to A_0_DD. Those can be reached by
// name.
NAMED_ENUM(BlackJack_DealerAnimType, Idle, BaccaraIdle_0, BaccaraStart_0, CardsShuffle_0, Idle_0, Bring, Set, TakeOut,
           Drop, Discard_0, Discard_1, Discard, Split, CardsDeal_3, Start_0, DoubleDownCards, SplitRDoubleDownCards,
           SplitLDoubleDownCards, Player1Cards, Player1SplitRCards, Player1SplitLCards, Player2Cards,
           Player2SplitRCards, Player2SplitLCards, Player3Cards, Player3SplitRCards, Player3SplitLCards, Player4Cards,
           Player4SplitRCards, Player4SplitLCards, Player5Cards, Player5SplitRCards, Player5SplitLCards, A_0_0, A_0_2,
           A_0_3, A_0_4, A_0_5, A_0_6, A_0_7, A_0_8, A_1_1, A_1_2, A_1_3, A_1_4, A_1_5, A_1_6, A_1_7, A_1_8, A_2_1,
           A_2_2, A_2_3, A_2_4, A_2_5, A_2_6, A_2_7, A_2_8, B_0_0, B_0_2, B_0_3, B_0_4, B_0_5, B_0_6, B_0_7, B_0_8,
           B_1_1, B_1_2, B_1_3, B_1_4, B_1_5, B_1_6, B_1_7, B_1_8, B_2_1, B_2_2, B_2_3, B_2_4, B_2_5, B_2_6, B_2_7,
           B_2_8, C_0_0, C_0_2, C_0_3, C_0_4, C_0_5, C_0_6, C_0_7, C_0_8, C_1_1, C_1_2, C_1_3, C_1_4, C_1_5, C_1_6,
           C_1_7, C_1_8, C_2_1, C_2_2, C_2_3, C_2_4, C_2_5, C_2_6, C_2_7, C_2_8, D_0_0, D_0_2, D_0_3, D_0_4, D_0_5,
           D_0_6, D_0_7, D_0_8, D_1_1, D_1_2, D_1_3, D_1_4, D_1_5, D_1_6, D_1_7, D_1_8, D_2_1, D_2_2, D_2_3, D_2_4,
           D_2_5, D_2_6, D_2_7, D_2_8, E_0_0, E_0_2, E_0_3, E_0_4, E_0_5, E_0_6, E_0_7, E_0_8, E_1_1, E_1_2, E_1_3,
           E_1_4, E_1_5, E_1_6, E_1_7, E_1_8, E_2_1, E_2_2, E_2_3, E_2_4, E_2_5, E_2_6, E_2_7, E_2_8, E_2_DD, E_1_DD,
           E_0_DD, D_2_DD, D_1_DD, D_0_DD, C_2_DD, C_1_DD, C_0_DD, B_2_DD, B_1_DD, B_0_DD, A_2_DD, A_1_DD, A_0_DD,
           Cardcheck, DD_Drop, DD_Drop_R, Split_DD_Drop, Split_DD_Drop_R);

// The card tables lack the dealers' conversion from hyphens, so their rows are found by the member
// itself or by the exact text of a clip's name. Zero is CardsShuffle, so a row whose TYPE was
// never set would pass for that kind.
NAMED_ENUM(CardControl_Holdem_AnimType, CardsShuffle, DealTheCards_5, DealTheCards_Flop, DealTheCards_River_0,
           DealTheCards_Turn_0, Table_CardBring_Holdem, Table_Fold_Close, Table_Fold_Open, Table_Squeeze_Holdem,
           Table_Squeeze_Holdem_1, Table_Squeeze_Holdem_2, Table_Squeeze_Holdem_3, Table_Squeeze_Holdem_4,
           Table_Squeeze_Holdem_5, Table_Squeeze_Holdem_6, Table_TurnCard);

// The members stand in the order of their spelling, not of the numbers in their names:
// BaccaraCards_10_0 is 5, while BaccaraCards_2_0 is 19. Don't compute a member from a card or step
// number.
NAMED_ENUM(CardControl_Baccara_AnimType, BaccaraCards_0_0, BaccaraCards_0_1, BaccaraCards_0_2, BaccaraCards_0_3,
           BaccaraCards_1_0, BaccaraCards_10_0, BaccaraCards_10_1, BaccaraCards_11_0, BaccaraCards_11_1,
           BaccaraCards_12_0, BaccaraCards_13_0, BaccaraCards_14_0, BaccaraCards_15_0, BaccaraCards_17_0,
           BaccaraCards_17_1, BaccaraCards_17_2, BaccaraCards_17_3, BaccaraCards_18_0, BaccaraCards_18_1,
           BaccaraCards_2_0, BaccaraCards_3, BaccaraCards_4_0, BaccaraCards_4_1, BaccaraCards_5_0, BaccaraCards_5_1,
           BaccaraCards_6_0, BaccaraCards_6_1, BaccaraCards_7_0, BaccaraCards_7_1, BaccaraCards_8_0, BaccaraCards_9_0,
           CardBring_Baccara, CardReturn_Baccara, DealTheCards_5_0, DealTheCards_5_1, DealTheCards_5_2,
           DealTheCards_Flop_0, DealTheCards_Flop_1, DealTheCards_Flop_2, DealTheCards_River_0, DealTheCards_Turn_0,
           Drag_Baccara, SetOpen_Baccara, Squeeze_Baccara_0, Squeeze_Baccara_1, SqueezeFirst_Baccara,
           SqueezeReadyOnemore_Baccara_0, SqueezeReadySecond_Baccara, SqueezeReadyFirst_Baccara, SqueezeSecond_Baccara,
           SqueezeThird_Baccara_0, Table_Squeeze_Holdem_0_0, Table_Squeeze_Holdem_0_1, Table_SqueezeCardChange_Baccara,
           Table_SqueezeReadyAgain_Baccara_0);

// Must keep the same runs as BlackJack_DealerAnimType, three members from DoubleDownCards and
// fifteen from Player1Cards, since the same template computes both. Where a run starts may differ:
// Player1Cards is 9 here and 18 for the dealer, and the offsets are added to each enumeration's
// own member. Unlike the rows of the other two card rigs, the rows of this kind carry no
// SpeedType.
NAMED_ENUM(CardControl_BlackJack_AnimType, Dealer_Hand, Dealer_Action, Dealer_0, Dealer_1, Dealer_2_to_8, NextCards,
           DoubleDownCards, SplitRDoubleDownCards, SplitLDoubleDownCards, Player1Cards, Player1SplitRCards,
           Player1SplitLCards, Player2Cards, Player2SplitRCards, Player2SplitLCards, Player3Cards, Player3SplitRCards,
           Player3SplitLCards, Player4Cards, Player4SplitRCards, Player4SplitLCards, Player5Cards, Player5SplitRCards,
           Player5SplitLCards, BaccaraCards_0, BaccaraCards_1_0, BaccaraCards_2_0, BaccaraCards_3, BaccaraCards_4,
           BaccaraCards_5, BaccaraCards_6, BaccaraCards_7, BaccaraCards_8_0, BaccaraCards_9_0, BaccaraCards_10,
           BaccaraCards_11, BaccaraCards_12_0, BaccaraCards_13_0, BaccaraCards_14_0, BaccaraCards_15_0, BaccaraCards_17,
           BaccaraCards_18, CardBring_Baccara_0_0, CardBring_Baccara_0_1, CardBring_Baccara_1_0, CardBring_Baccara_1_1,
           CardBring_Baccara_2_0, CardBring_Baccara_3_0, Cardcheck_0, Cardcheck_1, CardReturn_Baccara_0,
           CardReturn_Baccara_0_0, CardReturn_Baccara_0_1, CardReturn_Baccara_1, CardReturn_Baccara_2,
           CardReturn_Baccara_3, CardReturn_Baccara_3_0, CardReturn_Baccara_3_1, CardReturn_Baccara_4, DealTheCards_5_0,
           DealTheCards_5_1, DealTheCards_5_2, DealTheCards_Flop_0, DealTheCards_Flop_1, DealTheCards_Flop_2,
           DealTheCards_River_0, DealTheCards_Turn_0, Discard_0, Discard_1, Discard_A_0, Discard_B_0, Discard_C_0,
           Discard_D_0, Discard_E_0, Discard_A_1, Discard_B_1, Discard_C_1, Discard_D_1, Discard_E_1, Discard_A_2,
           Discard_B_2, Discard_C_2, Discard_D_2, Discard_E_2, Split_1, Split_2, Start_0, Squeeze_Baccara_0_0,
           Squeeze_Baccara_0_1, Squeeze_Baccara_0_2, Squeeze_Baccara_1_0, Squeeze_Baccara_1_1, Squeeze_Baccara_1_2,
           SqueezeFirst_Baccara_0, SqueezeFirst_Baccara_1, SqueezeReadyFirst_Baccara_0, SqueezeReadyFirst_Baccara_1,
           SqueezeReadyOnemore_Baccara_0, SqueezeReadySecond_Baccara_0, SqueezeReadySecond_Baccara_0_0,
           SqueezeReadySecond_Baccara_1, SqueezeReadySecond_Baccara_2, SqueezeReadySecond_Baccara_2_0,
           SqueezeReadySecond_Baccara_3, SqueezeReadySecond_Baccara_3_0, SqueezeSecond_Baccara_0,
           SqueezeSecond_Baccara_1, SqueezeThird_Baccara_0, Table_Squeeze_Holdem_0_0, Table_Squeeze_Holdem_0_1,
           Table_SqueezeCardChange_Baccara_0_0, Table_SqueezeCardChange_Baccara_0_1,
           Table_SqueezeCardChange_Baccara_1_1, Table_SqueezeCardChange_Baccara_2_0,
           Table_SqueezeCardChange_Baccara_4_0, Table_SqueezeCardChange_Baccara_4_1,
           Table_SqueezeCardChange_Baccara_5_1, Table_SqueezeCardChange_Baccara_6_0,
           Table_SqueezeReadyAgain_Baccara_0_1, Table_SqueezeReadyAgain_Baccara_0_2, Drag_Baccara_0, Drag_Baccara_0_0,
           Drag_Baccara_0_1, Drag_Baccara_0_2, SetOpen_Baccara_0, SetOpen_Baccara_1, SetOpen_Baccara_2,
           SetOpen_Baccara_3, SetOpen_Baccara_4, SetOpen_Baccara_5, SetOpen_Baccara_6, SetOpen_Baccara_7);

}  // namespace quellin
