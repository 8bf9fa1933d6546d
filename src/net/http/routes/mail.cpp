/*
 * Works out which wallet a mail reward goes to and how much. GetWallet decides by reward kind, and
 * for points hands over to PointCredit, which decides by mail kind. The house number is then a
 * constant, a field of the JSON in data, or plain text in data or kindValue. Kinds without a case
 * give an empty MailCredit.
 */
#include "net/http/routes/mail.h"

#include "data/csv/coin_script.h"
#include "engine/base/format.h"
#include "net/models/coins.h"

namespace quellin {
namespace {

// JSON that does not parse falls back to a default Payload, so the result is the default houseSeq
// and not an error.
template <class Payload>
int HouseIn(std::string_view json) {
  return TryFromJson<Payload>(json).value_or(Payload()).houseSeq;
}

// Text that is not a number gives 0.
int HouseNumber(std::string_view text) { return TryParse<int32_t>(text, Culture::Invariant()).value_or(0); }

MailCredit PointCredit(const MessageRewardResponse& mail) {
  using enum Message::Kind;
  const Decimal amount = mail.rewardValue;
  switch (mail.kind) {
    case Admin:
      return {HouseIn<Message::MessageSystemData>(mail.data), amount};
    case BigWheel:
    case Lotto:
    case LottoMachine:
      return {Houses::kGold, amount, true};
    case Tournament:
    case TournamentMatchCanceled:
    case TournamentCancel:
      return {HouseIn<Message::MessageTournamentData>(mail.data), amount, true};
    case Product:
    case VirtualCurrencyDeposit:
    case VirtualCurrencyWithdrawalFail:
    case VirtualCurrencyWithdrawalCancel:
    case CryptoGive:
      return {HouseNumber(mail.data), amount};
    case HoldemBuyIn:
      return {HouseNumber(mail.kindValue), amount, true};
    case HouseKick:
    case QRCodeReward:
      return {HouseNumber(mail.kindValue), amount};
    case SlotPointPresent:
      return {Houses::kSlotPoint, amount};
    default:
      return {};
  }
}

}  // namespace

MailCredit MessageRewardResponse::GetWallet() const {
  switch (RewardKind{rewardKind}) {
    case RewardKind::Gold:
      return {Houses::kGold, rewardValue};
    case RewardKind::Diamond:
      return {Houses::kDiamond, rewardValue};
    case RewardKind::USDT:
      return {DefaultCoinSeq(), rewardValue};
    case RewardKind::KXP: {
      // Without a default coin row the house is 0, but the amount is still filled in.
      const CoinMultipleScriptData* coin = DefaultCoinRow();
      return {coin ? coin->subCoin : 0, rewardValue};
    }
    case RewardKind::Point:
      return PointCredit(*this);
    default:
      return {};
  }
}

}  // namespace quellin
