/*
 * Writes amounts and multipliers onto the text of a symbol. SetData has to hand over the machine
 * first, since UpdateBetText reaches the virtual server through it to look a value up. The result
 * goes into the shared `_value`, and the overridden SetText formats it onto the label, so an
 * amount passed to SetValue from outside gets the same look.
 */
#include "slots/engine/symbols/symbol_bet_text.h"

#include "core/text/amounts.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"

namespace quellin {
namespace {

Ref<VirtualServer> ServerOf(const Ref<SlotMachine>& machine) {
  if (!machine || !machine->Main()) return nullptr;
  return machine->Main()->virtualServer();
}

}  // namespace

void BaseSymbolBetText::Describe(Fields& fields) { OPTIONAL_FIELDS(_txtValue); }

void BaseSymbolBetText::SetValue(Decimal value) {
  _value = value;
  SetText();
}

// Searched on first use, inactive children included, and then kept; while none is found, each call
// searches again.
Ref<Text> BaseSymbolBetText::TextLabel() {
  if (!_txtValue) _txtValue = GetComponentInChildren<Text>(Inactive::Include);
  return _txtValue;
}

void BaseSymbolBetText::SetText() { TextLabel(); }

void SymbolBetText::SetText() {
  if (const Ref<Text> label = TextLabel()) label->SetText(CalculateLongChips::ConvertChipsToString(_value, true));
}

void SymbolBetText::UpdateBetText(std::string symbolName) { Start(WaitForBet(std::move(symbolName))); }

Task<> SymbolBetText::WaitForBet(std::string symbolName) {
  const Ref<SlotMachine> machine = _machine;
  if (!machine || !machine->Main()) co_return;
  const Ref<SlotMain> main = machine->Main();
  // The prize depends on the bet, which may still be zero at this point. Losing `main` also ends
  // the wait, so it is tested again below.
  co_await Until([&] { return !main || main->BetMoney > 0; }, DestroyToken());
  const Ref<VirtualServer> server = ServerOf(machine);
  if (!main || !server) co_return;
  // Without a pay row the value stays as it was.
  if (const auto prizes = server->Configuration().GetSymbolPaytablePrize(symbolName, main->BetMoney);
      prizes && !prizes->empty()) {
    _value = prizes->front();
    SetText();
  }
}

Decimal SymbolBetMultiplier::UnitTotalbet() const {
  const Ref<VirtualServer> server = ServerOf(_machine);
  return server ? server->Configuration().GetUnitTotalbet() : Decimal();
}

// A value of 500 at a unit of 200 gives 2.5. A unit of zero, as without a server, gives zero
// instead of a division by zero.
Decimal SymbolBetMultiplier::ShowValue() const {
  const Decimal unit = UnitTotalbet();
  return unit == 0 ? Decimal() : _value / unit;
}

void SymbolBetMultiplier::SetText() {
  if (const Ref<Text> label = TextLabel()) label->SetText("x" + Format("#,##0.#", ShowValue()));
}

void SymbolBetMultiplier::UpdateBetText(std::string symbolName) {
  const Ref<VirtualServer> server = ServerOf(_machine);
  _value = server ? server->Configuration().GetSymbolValue(symbolName) : Decimal();
  SetText();
}

// Turns the multiple into an amount before adding: 2 more at a unit of 200 takes 500 to 900, shown
// as x4.5.
void SymbolBetMultiplier::AddBetText(Decimal addValue) {
  _value = _value + addValue * UnitTotalbet();
  SetText();
}

void SymbolBetTotalText::SetText() {
  if (const Ref<Text> label = TextLabel()) {
    label->SetText(_value > 0 ? CalculateLongChips::ConvertChipsToString(_value, true) : std::string());
  }
}

void SymbolBetTotalText::UpdateBetText(std::string /*symbolName*/) {
  _value = Decimal();
  SetText();
}

REGISTER_COMPONENT(SymbolBetText);
REGISTER_COMPONENT(SymbolBetMultiplier);
REGISTER_COMPONENT(SymbolBetTotalText);

}  // namespace quellin
