#pragma once

#include <string>

#include "engine/base/decimal.h"
#include "engine/scene/component.h"

namespace quellin {

class SlotMachine;
class Text;

// A value written on a symbol, or on an effect that stands in for one: a coin's amount, a multiplier, a collected
// total. The label is the first text below the object unless one is set.
class BaseSymbolBetText : public Component {
 public:
  void Describe(Fields& fields) override;

  Decimal Value() const { return _value; }
  void SetValue(Decimal value);

  virtual void SetData(Ref<SlotMachine> machine) { _machine = machine; }
  // Writes the value; the kinds differ in how.
  virtual void SetText();
  // The value that belongs to a symbol of that name.
  virtual void UpdateBetText(std::string symbolName) = 0;
  Ref<Text> TextLabel();

 protected:
  Ref<SlotMachine> _machine;
  Decimal _value;
  Ref<Text> _txtValue;
};

// The symbol's pay at the bet, shown short; written once the scene knows its bet.
class SymbolBetText final : public BaseSymbolBetText {
 public:
  void SetText() override;
  void UpdateBetText(std::string symbolName) override;

 private:
  Task<> WaitForBet(std::string symbolName);
};

// A multiple of the unit total bet, as "x2.5".
class SymbolBetMultiplier final : public BaseSymbolBetText {
 public:
  void SetText() override;
  void UpdateBetText(std::string symbolName) override;
  Decimal ShowValue() const;
  // `addValue` in multiples of the unit total bet.
  void AddBetText(Decimal addValue);

 private:
  Decimal UnitTotalbet() const;
};

// A total collected during play: empty until there is one.
class SymbolBetTotalText final : public BaseSymbolBetText {
 public:
  void SetText() override;
  void UpdateBetText(std::string symbolName) override;
};

}  // namespace quellin
