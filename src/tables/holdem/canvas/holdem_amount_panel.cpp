#include "tables/holdem/canvas/holdem_amount_panel.h"

#include "app/game_data.h"
#include "engine/base/clock.h"
#include "engine/text/text.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

namespace {

constexpr Seconds kRollPerCharacter = 0.1s;

}  // namespace

std::string HoldemAmountPanel::MoneyText(Decimal value) {
  if (value <= 0) return "0";
  return ClientCoinManager::ConvertCoinToString(value, GameData::Instance()->PlayTournament(), "#,0.#####", 5);
}

std::string HoldemAmountPanel::BlindText(Decimal value, Decimal bigBlind) {
  if (value <= 0) return "0 BB";
  return ClientCoinManager::ConvertCoinToBBString(value / (bigBlind > 0 ? bigBlind : Decimal(1)), 2, false);
}

Routine HoldemAmountPanel::CoChangeAmountText(Ref<Text> label, std::string amount) {
  if (label->GetText() == amount) co_return;
  std::string built;
  for (auto character = amount.rbegin(); character != amount.rend(); ++character) {
    if (*character != ',') {
      int digit = 0;
      for (const double start = Time::Now(); Time::Now() - start < kRollPerCharacter.value; digit = (digit + 1) % 10) {
        label->SetText(std::to_string(digit) + built);
        co_await NextFrame();
      }
    }
    built.insert(built.begin(), *character);
    label->SetText(built);
  }
  label->SetText(amount);
}

}  // namespace quellin
