/*
 * Keeps the player's symbols and frames, and equips them through the server. Permanent ones live
 * both as number lists and as joined strings inside mySymbol, and limited ones in a list of their
 * own with an end time. Init must run first, since it fills all of these before it claims missing
 * free symbols. Equipping changes the worn pair only after the server agrees, then tells the
 * listeners of Equipped.
 */
#include "profile/player_symbol_info.h"

#include "core/debug.h"
#include "core/text/conversions.h"
#include "engine/base/format.h"
#include "net/http/web_executer.h"
#include "profile/player_host.h"
#include "ui/controls/cool_down_ui.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

void StartScreenCoolDown() {
  const Ref<CoolDownUI> coolDowns = CoolDownUI::Shared();
  if (coolDowns && GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_Symbol)) {
    coolDowns->CoolTime(CoolDownUI::CoolDownKind::Symbol);
  }
}

}  // namespace

std::vector<SymbolBuyInfo> PlayerSymbolInfo::GetSymbolBuyInfo(const std::vector<const SymbolScriptData*>& rows) {
  std::vector<SymbolBuyInfo> infos;
  for (const SymbolScriptData* row : rows) infos.push_back({row->kind, row->id});
  return infos;
}

void PlayerSymbolInfo::Init(Symbol symbol, std::vector<LimitedSymbol> limitedSymbols) {
  mySymbol = std::move(symbol);
  ownSymbols = Extension::SplitToIntList(mySymbol.own);
  ownFrames = Extension::SplitToIntList(mySymbol.frameOwn);
  m_ownLimitedSymbols = std::move(limitedSymbols);
  // Started last because it compares against ownSymbols, and not waited for: Init returns before
  // the claim is answered.
  ClaimFreeSymbols().Forget();
}

Task<> PlayerSymbolInfo::ClaimFreeSymbols() {
  auto missing = GetScript<SymbolScript>()->GET_KIND_ALL(SymbolScriptData::Kind::Free);
  // With free rows 1, 2 and 5 and owned symbols 1 and 5, only 2 is left to claim.
  std::erase_if(missing, [&](const SymbolScriptData* row) { return std::ranges::count(ownSymbols, row->id) > 0; });
  if (missing.empty()) co_return;
  const auto reply = co_await PlayerWeb()->Call(SymbolBuy{.symbols = GetSymbolBuyInfo(missing)}, {.wating = true});
  if (!reply) co_return;
  if (!reply->IsDone()) co_return Debug::LogError("SYMBOL_TOTAL_{}", reply->error);
  AddOwnSymbol(reply->symbols);
}

void PlayerSymbolInfo::AddOwnSymbol(int id) {
  ownSymbols.push_back(id);
  // The string is rebuilt from the whole list, so that the two forms stay in step.
  mySymbol.own = Extension::Join(ownSymbols);
}

void PlayerSymbolInfo::AddOwnSymbol(const std::vector<SymbolBuyInfo>& infos) {
  for (const SymbolBuyInfo& info : infos) AddOwnSymbol(info.symbol_id);
}

void PlayerSymbolInfo::AddOwnFrame(int id) {
  ownFrames.push_back(id);
  mySymbol.frameOwn = Extension::Join(ownFrames);
}

void PlayerSymbolInfo::AddOwnLimitedSymbols(int id, std::string_view addTime) {
  const double seconds = Parse<double>(addTime, Culture::Invariant());
  const DateTime now = DateTime::UtcNow();
  const auto entry = std::ranges::find(m_ownLimitedSymbols, id, &LimitedSymbol::id);
  if (entry != m_ownLimitedSymbols.end()) {
    // Time is added to what is left, or to now if it has run out: 40 seconds left plus 60 gives
    // 100 from now, while an expired entry gets 60.
    entry->endTime = std::max(entry->endTime, now).AddSeconds(seconds);
  } else if (!IsOwnSymbol(id)) {
    // Reached only for a symbol that is not owned in either way; one owned for good gets no end
    // time.
    m_ownLimitedSymbols.push_back({id, now.AddSeconds(seconds)});
  }
}

void PlayerSymbolInfo::RemoveLimitedSymbols(int id) {
  const auto entry = std::ranges::find(m_ownLimitedSymbols, id, &LimitedSymbol::id);
  if (entry != m_ownLimitedSymbols.end()) m_ownLimitedSymbols.erase(entry);
}

bool PlayerSymbolInfo::IsOwnSymbol(int id) const {
  return std::ranges::count(ownSymbols, id) > 0 || CheckLimitSymbol(id);
}
bool PlayerSymbolInfo::IsOwnFrame(int id) const { return std::ranges::count(ownFrames, id) > 0; }

const LimitedSymbol* PlayerSymbolInfo::CheckLimitSymbol(int id) const {
  const auto entry = std::ranges::find(m_ownLimitedSymbols, id, &LimitedSymbol::id);
  // Points into the vector, so it must not be held across a call that adds or removes limited
  // symbols.
  return entry == m_ownLimitedSymbols.end() ? nullptr : &*entry;
}

void PlayerSymbolInfo::EquipSymbol(int id, Callback<> successAction, Callback<> failedAction) {
  if (!IsEquipSymbol(id)) RequestEquipSymbol(id, successAction, failedAction).Forget();
}

void PlayerSymbolInfo::EquipFrame(int id, Callback<> successAction, Callback<> failedAction) {
  if (!IsEquipFrame(id)) RequestEquipFrame(id, successAction, failedAction).Forget();
}

Task<> PlayerSymbolInfo::RequestEquipSymbolFrame(int id, int frame, Callback<> successAction, Callback<> failedAction) {
  const auto reply = co_await PlayerWeb()->Call(SymbolEquip{.equip = id, .frameEquip = frame}, {.wating = true});
  // Without a reply neither callback runs and the worn pair stays as it was.
  if (!reply) co_return;
  if (reply->IsDone()) {
    // The pair is stored before the callback and the event, so that whoever they reach already
    // reads the new one.
    mySymbol.icon = id;
    mySymbol.frame = frame;
    successAction();
    StartScreenCoolDown();
    co_return Equipped(id, frame);
  }
  PopupManager::Instance()->ShowPopupError(SymbolEquip::GetRoute(), reply->error);
  // Other errors end with the popup. This one means the symbol is not owned, so its local entry
  // goes and the default is put on.
  if (reply->error != SymbolEquipResponse::ERROR_REQUEST) co_return;
  RemoveLimitedSymbols(id);
  // A refused default symbol would otherwise be asked for without end.
  if (id != kDefaultSymbol) EquipDefaultSymbol();
  failedAction();
}

void PlayerSymbolInfo::CheckEquipSymbolTime() {
  const LimitedSymbol* entry = CheckLimitSymbol(mySymbol.icon);
  // An end time equal to now still counts as running.
  if (!entry || entry->endTime >= DateTime::UtcNow()) return;
  const SymbolScriptData* row = GetScript<SymbolScript>()->Find(mySymbol.icon);
  if (!row || row->duration != 1) return;
  EquipDefaultSymbol();
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::LimitedSymbolEndInUse);
}

}  // namespace quellin
