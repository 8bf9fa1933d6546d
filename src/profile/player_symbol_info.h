#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/event.h"
#include "engine/tasks/task.h"
#include "net/http/routes/shop.h"
#include "net/models/player_items.h"

namespace quellin {

// The badges and frames that the player owns, and the pair beside their name.
class PlayerSymbolInfo final : public Tracked {
 public:
  static constexpr int kDefaultSymbol = 1, kDefaultFrame = 0;

  static std::vector<SymbolBuyInfo> GetSymbolBuyInfo(const std::vector<const SymbolScriptData*>& rows);

  // At sign-in. Claims the free symbols that the player lacks.
  void Init(Symbol symbol, std::vector<LimitedSymbol> limitedSymbols);

  void AddOwnSymbol(int id);
  void AddOwnSymbol(const std::vector<SymbolBuyInfo>& infos);
  void AddOwnFrame(int id);
  // Gives or extends it by a number of seconds.
  void AddOwnLimitedSymbols(int id, std::string_view addTime);
  void RemoveLimitedSymbols(int id);

  bool IsOwnSymbol(int id) const;
  bool IsOwnFrame(int id) const;
  bool IsEquipSymbol(int id) const { return mySymbol.icon == id; }
  bool IsEquipFrame(int id) const { return mySymbol.frame == id; }
  // Null for a symbol without an end.
  const LimitedSymbol* CheckLimitSymbol(int id) const;
  const std::vector<LimitedSymbol>& ownLimitedSymbols() const { return m_ownLimitedSymbols; }

  // Nothing happens for what is worn already. `failedAction` runs only when the server says that it is not owned.
  void EquipSymbol(int id, Callback<> successAction = {}, Callback<> failedAction = {});
  void EquipFrame(int id, Callback<> successAction = {}, Callback<> failedAction = {});
  void EquipDefaultSymbol() { EquipSymbol(kDefaultSymbol); }
  void EquipDefaultFrame() { EquipFrame(kDefaultFrame); }
  // These two keep the other half of the pair as it is worn.
  Task<> RequestEquipSymbol(int id, Callback<> successAction, Callback<> failedAction) {
    return RequestEquipSymbolFrame(id, mySymbol.frame, std::move(successAction), std::move(failedAction));
  }
  Task<> RequestEquipFrame(int id, Callback<> successAction, Callback<> failedAction) {
    return RequestEquipSymbolFrame(mySymbol.icon, id, std::move(successAction), std::move(failedAction));
  }
  Task<> RequestEquipSymbolFrame(int id, int frame, Callback<> successAction, Callback<> failedAction);
  // After each scene load: takes off a limited symbol that has run out.
  void CheckEquipSymbolTime();

  // With the symbol and the frame: for the profile bar's `UpdateProfileIcon`.
  Event<int, int> Equipped;

  Symbol mySymbol;
  std::vector<int> ownSymbols, ownFrames;

 private:
  Task<> ClaimFreeSymbols();

  std::vector<LimitedSymbol> m_ownLimitedSymbols;
};

}  // namespace quellin
