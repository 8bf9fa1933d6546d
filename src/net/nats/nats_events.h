#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "net/nats/messages.h"

namespace quellin {

struct House;
struct TournamentTicketData;

// What the bus's messages ask of the layers above it, which connect themselves at start-up. Each comment says all that
// its listener has to do.
struct NatsEvents {
  static NatsEvents& Get();

  // Chat.

  // Every line, this player's own too: `MainMenu::UpdateChatText`.
  Event<const PlayerChat&> ChatReceived;
  // After a whisper from someone else: `FriendEtcInfoData::InsertChatTarget` with a `FriendInfo` of that nickname
  // alone.
  Event<const std::string&> WhisperedBy;
  // `ChatManager::AddAgentChat`.
  Event<const NatsRecords::AgentMessageSendData&> AgentMessageReceived;

  // Friends and mail.

  // To a room other than the player's own. Raise the red dot `InviteHoldemRoom` (count -1), call
  // `GameData::AddInviteRoom(Channel, sender)`, and show the popup `FriendInvite`, only one at a time, with the sender
  // as {0} of its text. Its OK calls `ForceInviteRoom` where the current screen is `UI_MatchHoldem_KX`, and otherwise
  // opens the main menu's hold'em panel with (walletKind, true).
  Event<const NatsRecords::FriendInvite&> InviteReceived;
  // Show the popup `InviteFriends` with the text "POPUP_INVITE_CUSTOMROOM", this nickname as {0}.
  Event<const std::string&> InviteSent;
  // That friend was invited less than a minute ago: show the popup `InviteFriends_Error`.
  Event<> InviteTooSoon;
  // `FriendEtcInfoData::ReceiveFriendState`.
  Event<const NatsRecords::FriendListInfo&> FriendStateReceived;
  // Once the UI manager exists: `GameMaster::Get_RequestList`, and the red dot `FriendAddRequ` (count -1).
  Event<> FriendRequestNoticed;
  // For the game master's `Get_ReceiveRequestList`, `Get_SendRequestList`, `Get_RequestList` and `Get_FriendsInfoList`.
  Event<> ReceivedRequestsChanged, SentRequestsChanged, AllRequestsChanged, FriendsChanged;
  // Raise the red dot `Mail` with this count.
  Event<int> MailNoticed;

  // The end of the session; the bus has stopped already. Each goes home with `SceneToHome(true, onLoad, true)`, and
  // shows a popup in `onLoad`.

  // The popup `AnotherDeviceLogin`, whose cancel button quits.
  Event<> SignedInElsewhere;
  // The error-message popup with this finished text; OK, cancel and no all quit.
  Event<const std::string&> SignedOutByOperator;

  // Notices.

  // `MessageManager::RepeatRollingMessage(key, message, time)`.
  Event<int, const std::string&, float> RollingNoticeStarted;
  // `MessageManager::StopRepeat(key)`.
  Event<int> RollingNoticeStopped;

  // Money, clubs and agents.

  // `GameMaster::Send_PlayerUpdateWallet`.
  Event<> WalletChanged;
  // `NeedUpdate` of `PlayerLimitDepositInfo`, and of `PlayerLimitWithdrawInfo`.
  Event<> DepositLimitsChanged, WithdrawLimitsChanged;
  // The game master's `SetMyClub(name)`, `SetMyClub(seq)` and `UpdateWalletValue(seq, 0, false, -1)`.
  Event<const House&> ClubPurchased;
  // The club whose pub the player is in has a new text for its tables: store it in `GameMaster::clubPRMessage`, then
  // `MessageManager::UpdateClubPR`.
  Event<const std::string&> ClubTableContentsChanged;
  // Store it, as an `AgentState`, in `GameMaster::agentState`; then `SidePanel::InitSideMenu` with its current type.
  Event<int> AgentStateChanged;

  // Tournaments.

  // `GameMaster::SetTournamentTicket`.
  Event<const std::vector<TournamentTicketData>&> TicketsReceived;
  // `GameMaster::AddTournament(t, t.IsSitAndGo())`.
  Event<const TournamentData&> TournamentCreated;
  // Where the main menu is `MainMenu_KX`: `SetTournamentNotice(type, tournament)`. Null clears that notice.
  Event<TournamentData::TOURNAMENT_TYPE, const TournamentData*> TournamentNoticeChanged;
  // A request that a command led to came back with this route and code: `PopupManager::ShowPopupError`.
  Event<const std::string&, int> RequestFailed;
};

}  // namespace quellin
