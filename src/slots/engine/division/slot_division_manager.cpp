/*
 * Runs several machines side by side, each an additively loaded scene that holds one quarter of
 * the screen and one bay on the slot server. Opening goes from a free quarter through the buy-in
 * popup and the server's enter request to the scene load; closing goes from the exit request to
 * the unload and the wallet update. _divisionIndex carries the chosen quarter between these steps,
 * and _sceneInstance maps a slot index to its quarter and scene. Quarters count from 0 and bays
 * from 1. Without a game master the manager builds its own web executer and uses a fixed buy-in
 * limit.
 */
#include "slots/engine/division/slot_division_manager.h"

#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "core/config.h"
#include "core/debug.h"
#include "data/csv/script_data_loader.h"
#include "data/lang.h"
#include "engine/widgets/button.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/token.h"
#include "net/http/web_executer.h"
#include "scenes/resource_manager.h"
#include "slots/engine/division/popup_buy_in_slot.h"
#include "slots/rules/slot_routes.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

// What a buy-in may take without the game master, whose wallet would say.
constexpr int kStandAloneBuyIn = 1'000'000;

Ref<SlotDivisionManager>& Slot() { return Service<Ref<SlotDivisionManager>>(); }

}  // namespace

Ref<SlotDivisionManager> SlotDivisionManager::Instance() { return Slot(); }

REGISTER_COMPONENT(SlotDivisionManager);

void SlotDivisionManager::Describe(Fields& fields) { REQUIRED_FIELDS(addButtons); }

void SlotDivisionManager::OnCreate() {
  Slot() = this;
  SlotData_Table::Windows().division = this;
  _ApplicationQuitting = false;
  // Comes before SetWinLoseAll, whose request goes to the serverURL set here. With a game master
  // this task has nothing to wait for.
  Start(GameMasterWebExecuter());
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    SetWinLoseAll();
    HideProfile(true);
    // The go button's menu brings the profile back while it is open.
    if (master->IsCreateMasterCanvas()) {
      master->masterCanvas()->mainMenu->goButton->OnclickGoButtonAction_Slot.AddOnce(this,
                                                                                     &SlotDivisionManager::HideProfile);
    }
    if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->AddGameUIActionObject(this);
  }
  for (int at = 0; at < std::ssize(addButtons); ++at) {
    // The handler captures its own copy of the position, so each button keeps reporting its own
    // quarter after the loop has moved on.
    addButtons[static_cast<size_t>(at)]->Clicked.Add(this, [this, at] { OnClickDivisionSlot(at); });
  }
}

void SlotDivisionManager::OnDestroy() {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->IsCreateMasterCanvas()) {
    WinLoseAll.RemoveReact({this, &SlotDivisionManager::ShowWinLoseAll});
    MainMenuProfile::Instance()->SetSlotGoldStatus(false, false);
    HideProfile(false);
    master->masterCanvas()->mainMenu->goButton->OnclickGoButtonAction_Slot.Remove(this,
                                                                                  &SlotDivisionManager::HideProfile);
    if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->RemoveGameUIActionObject(this);
  }
  BuyOutAll();
  // Only this object's own registrations are cleared. If another manager was created before this
  // one was destroyed, it has already replaced them and must keep them.
  if (SlotData_Table::Windows().division.Target() == this) SlotData_Table::Windows().division = nullptr;
  if (Slot().Target() == this) Slot() = nullptr;
}

// Shares the game master's web executer if there is one. Otherwise it loads the script data, adds
// an executer to this object and asks for a token, unless one is already held. Until that is done
// webExecuter may be null, which BuyOut and BuyOutAll test for.
Task<> SlotDivisionManager::GameMasterWebExecuter() {
  serverURL = Config::SLOT_WEB_SERVER_SILVER_URL();
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    webExecuter = master->webExecuter;
    co_return;
  }
  co_await ScriptDataLoader::Init();
  // The object may have been destroyed during the wait, so no member may be touched before this
  // test.
  if (!IsAlive()) co_return;
  webExecuter = Object()->AddComponent<WebExecuter>();
  // The same key and vector as the game master's, from the deployment: none is built in.
  m_ownAuthExecuter = IAuthExecuter::Create(false, webExecuter);
  m_ownAuthExecuter->Init(Config::Entry("AUTH_AES_KEY"), Config::Entry("AUTH_AES_IV"));
  // The executer gets a plain pointer, so m_ownAuthExecuter stays a member to keep the object
  // behind it alive.
  webExecuter->Init(serverURL, m_ownAuthExecuter.get(), {this, [] { Debug::LogError("Error"); }});
  if (!WebExecuter::token().GetToken().empty()) co_return;
  const auto issued = co_await webExecuter->Call(JWTIssue{}, {.baseUrl = Config::WEB_SERVER_URL()});
  if (issued && issued->IsDone()) {
    WebExecuter::token().SetToken(issued->token);
  } else {
    Debug::LogError("Error.");
  }
}

void SlotDivisionManager::SetWinLoseAll() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->IsCreateMasterCanvas()) return;
  MainMenuProfile::Instance()->SetSlotGoldStatus(true, true);
  // The listener is in place before the request goes out, so the total from the reply reaches the
  // profile through ShowWinLoseAll.
  WinLoseAll.AddReact({this, &SlotDivisionManager::ShowWinLoseAll});
  master->webExecuter->Request(SlotWinLoseAll{},
                               {this,
                                [this](const SlotWinLoseAllResponse& reply) {
                                  if (!reply.IsDone()) return GameMaster::Instance()->NetworkError();
                                  // The total is the first entry less the second: 500 and 800 give
                                  // -300. A list of fewer than two entries leaves the value as it
                                  // was.
                                  if (reply.slotWinLose.size() >= 2) {
                                    WinLoseAll.SetValue(reply.slotWinLose[0] - reply.slotWinLose[1]);
                                  }
                                }},
                               {.baseUrl = serverURL});
}

void SlotDivisionManager::ShowWinLoseAll(Decimal value) {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->IsCreateMasterCanvas()) {
    MainMenuProfile::Instance()->UpdateSlotGoldStatus(value);
  }
}

// Showing the profile also forgets the chosen quarter, and does so before the lobby test, so the
// reset happens even where there is no profile to show. With -1 stored, FreeDivision falls back to
// the first free quarter.
void SlotDivisionManager::HideProfile(bool isHide) {
  if (!isHide) _divisionIndex = -1;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->IsCreateMasterCanvas()) return;
  MainMenuProfile::Instance()->ShowProfile(!isHide);
  const Ref<SidePanel> side = master->masterCanvas()->mainMenu->sidePanel;
  isHide ? side->HideRightPanel() : side->ShowRightPanel();
}

GAME_UI_STATE SlotDivisionManager::GetBlockUIState() const { return GAME_UI_STATE::RightIcon; }

// With the lobby this only remembers the quarter and opens the slot panel; a later LoadScene then
// prefers that quarter. Without the lobby a machine is opened directly.
void SlotDivisionManager::OnClickDivisionSlot(int index) {
  _divisionIndex = index;
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->IsCreateMasterCanvas()) {
    master->masterCanvas()->mainMenu->ShowSlotPanel();
    master->masterCanvas()->mainMenu->goButton->ActiveMenu(false);
    return;
  }
  Start(OpenByQuarter(index));
}

// Without the lobby, a quarter opens the machine whose slot index follows its own.
Task<> SlotDivisionManager::OpenByQuarter(int index) {
  const Ref<SlotData_Table> catalogue = co_await SlotData_Table::GetInstance();
  if (!IsAlive()) co_return;
  // Quarter 0 looks up index 1 and quarter 3 looks up index 4. An index without a row opens
  // nothing.
  if (const SlotData_Property* row = catalogue->GetProperty(index + 1)) LoadScene(row->slotIndex, row->scenePath, {});
}

// Prefers the quarter remembered in _divisionIndex, then the lowest free one, and gives -1 when
// all are taken. A quarter is free while its add button can be pressed: UpdateDivisionView turns
// the button off and UnloadMachine turns it on again. With nothing remembered and only quarter 0
// taken, the result is 1.
int SlotDivisionManager::FreeDivision() const {
  const auto isFree = [this](int at) {
    return at >= 0 && at < std::ssize(addButtons) && addButtons[static_cast<size_t>(at)]->IsInteractable();
  };
  if (isFree(_divisionIndex)) return _divisionIndex;
  for (int at = 0; at < std::ssize(addButtons); ++at) {
    if (isFree(at)) return at;
  }
  return -1;
}

// The result is a quarter counted from 0, or -1 for a machine that is not open. Its bay number is
// one higher.
int SlotDivisionManager::DivisionOf(int slotIndex) const {
  const auto found = _sceneInstance.find(slotIndex);
  return found == _sceneInstance.end() ? -1 : found->second.first;
}

void SlotDivisionManager::LoadScene(int slotIndex, std::string scenePath, Callback<> done) {
  Start(OpenMachine(slotIndex, std::move(scenePath), std::move(done)));
}

Task<> SlotDivisionManager::OpenMachine(int slotIndex, std::string scenePath, Callback<> done) {
  _divisionIndex = FreeDivision();
  if (_divisionIndex < 0) {
    PopupManager::Instance()->ShowPopupMsg(Lang::GET_UI("SLOT_DIVISION_FULL"));
    co_return;
  }
  // The scene load starts from BuyIn's callback, after the server has accepted the amount, so a
  // refused amount loads nothing. The bay is the quarter plus one: quarter 2 pays into bay 3.
  co_await BuyIn(_divisionIndex + 1, slotIndex, {this, [this, slotIndex, scenePath, done](Decimal) {
                                                   Start(LoadMachine(slotIndex, scenePath, done));
                                                 }});
}

// The task ends once the popup has been set up; the outcome arrives later through onComplete. For
// a machine that is already open it ends at once without calling onComplete, while a slotIndex of
// -1 skips that test.
Task<> SlotDivisionManager::BuyIn(int divisionIndex, int slotIndex, Callback<void(Decimal)> onComplete) {
  if (slotIndex != -1 && IsLoaded(slotIndex)) co_return;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  // With a game master the upper bound is what the wallet holds, so the player cannot choose more
  // than that.
  const Decimal most = master ? master->wallet->GetWalletCoin(walletKind) : Decimal(kStandAloneBuyIn);
  const auto enter = [this, divisionIndex, onComplete](const Parameters& parameters) {
    const Decimal amount = ParameterAt<Decimal>(parameters).value_or(Decimal());
    // The wait overlay started here is ended by the reply and by the failure handler alike, or a
    // failed request would leave it on screen.
    UIGameWaitPacket_Download::StartWaitPakcet();
    webExecuter->Request(ReqSlotDivisionEnterData{.kind = walletKind, .slotBayNumber = divisionIndex, .value = amount},
                         {this,
                          [this, onComplete](const SlotDivisionData& reply) {
                            UIGameWaitPacket_Download::EndWaitPacket();
                            if (!reply.IsDone()) return;
                            // The callback gets the amount the server now holds in the bay. The
                            // wallet takes its new balance from the same reply and is not reduced
                            // locally.
                            onComplete(reply.valueSlotBay);
                            if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
                              master->wallet->UpdateValue(walletKind, reply.valueWallet);
                            }
                          }},
                         {.failed = {this, [] { UIGameWaitPacket_Download::EndWaitPacket(); }}, .baseUrl = serverURL});
  };
  const auto popup = PopupManager::Instance()->ShowPopup<PopupBuyInSlot>(POPUP_TYPE::BuyInSlot, {this, enter});
  if (popup) popup->InitBetRule(0, most);
}

// Calls done only after the scene has been activated; a failed load ends without it. A machine
// that is already recorded skips the load and goes straight to activation.
Routine SlotDivisionManager::LoadMachine(int slotIndex, std::string scenePath, Callback<> done) {
  UIGameWaitPacket_Download::StartWaitPakcet();
  if (!IsLoaded(slotIndex)) {
    SceneLoad load(scenePath, LoadMode::Additive, Activation::Deferred);
    co_await Until([&] { return load.IsDone(); });
    if (!load.Succeeded()) {
      UIGameWaitPacket_Download::EndWaitPacket();
      Debug::LogError("the machine {} could not be loaded", scenePath);
      // What was brought into the bay goes back to the wallet at once, as no machine plays it.
      BuyOut(slotIndex, _divisionIndex + 1,
             {this, [this](Decimal valueWallet) {
                if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
                  master->wallet->UpdateValue(walletKind, valueWallet);
                }
              }});
      co_return;
    }
    // Recorded before activation, so that IsLoaded and DivisionOf already know the machine when
    // its scene starts to run.
    _sceneInstance.insert_or_assign(slotIndex, std::pair{_divisionIndex, load});
  }
  co_await _sceneInstance.at(slotIndex).second.Activate();
  UIGameWaitPacket_Download::EndWaitPacket();
  if (done) done();
}

// Claims the remembered quarter by turning off its add button and returns the bay and the
// rectangle to draw in. With _divisionIndex at 2 that is bay 3 and the lower left quarter. Without
// a valid quarter the result is a default one, whose index of 0 is not a bay.
DivisionInfo SlotDivisionManager::UpdateDivisionView() {
  if (_divisionIndex < 0 || _divisionIndex >= kDivisions) return {};
  if (_divisionIndex < std::ssize(addButtons)) addButtons[static_cast<size_t>(_divisionIndex)]->SetInteractable(false);
  return {.index = _divisionIndex + 1, .rect = kDivisionRects[static_cast<size_t>(_divisionIndex)]};
}

// The server comes first: the scene is unloaded only after the exit request succeeds, so a refused
// or failed request leaves the machine open.
void SlotDivisionManager::UnLoadScene(int index, int divisionIndex) {
  BuyOut(index, divisionIndex,
         {this, [this, index](Decimal valueWallet) { Start(UnloadMachine(index, valueWallet)); }});
}

// Calls onComplete only on a successful reply, with the wallet's new balance. Nothing is sent
// while there is no web executer, and then onComplete does not run either.
void SlotDivisionManager::BuyOut(int slotIndex, int divisionIndex, Callback<void(Decimal)> onComplete) {
  if (_ApplicationQuitting || !webExecuter) return;
  webExecuter->Request(ReqSlotDivisionExitData{.kind = walletKind, .slotBayNumber = divisionIndex},
                       {this,
                        [slotIndex, onComplete](const SlotDivisionData& reply) {
                          if (!reply.IsDone()) return;
                          if (SlotData_Table::IsLoaded()) {
                            if (SlotData_Property* row = SlotData_Table::Instance()->GetProperty(slotIndex)) {
                              row->multiIndex = 0;
                            }
                          }
                          onComplete(reply.valueWallet);
                        }},
                       {.baseUrl = serverURL});
}

Routine SlotDivisionManager::UnloadMachine(int slotIndex, Decimal valueWallet) {
  const auto found = _sceneInstance.find(slotIndex);
  if (found == _sceneInstance.end()) co_return;
  // These are copies, because the entry may be gone from the map once the unload has finished. For
  // the same reason the entry is erased by its key and not through the iterator.
  const auto [division, load] = found->second;
  co_await load.Unload();
  // The quarter is offered again only after the unload, so that a new machine is not placed over
  // one that is still there.
  if (division >= 0 && division < std::ssize(addButtons))
    addButtons[static_cast<size_t>(division)]->SetInteractable(true);
  _sceneInstance.erase(slotIndex);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting())
    master->wallet->UpdateValue(walletKind, valueWallet);
  const SlotData_Property* row =
      SlotData_Table::IsLoaded() ? SlotData_Table::Instance()->GetProperty(slotIndex) : nullptr;
  // Comes after the unload, when the scene no longer needs the cached atlas.
  if (row && ResourceManager::Instance()) ResourceManager::Instance()->ClearCache(row->atlasPath);
}

// Empties all bays with one request and leaves the scenes loaded. OnDestroy uses it for whatever
// is still open.
void SlotDivisionManager::BuyOutAll() {
  if (_ApplicationQuitting || !webExecuter) return;
  if (SlotData_Table::IsLoaded()) {
    for (const auto& [slotIndex, entry] : _sceneInstance) {
      // The rows are reset before the request, unlike in BuyOut, because _sceneInstance may no
      // longer exist when the reply arrives.
      if (SlotData_Property* row = SlotData_Table::Instance()->GetProperty(slotIndex)) row->multiIndex = 0;
    }
  }
  webExecuter->Request(ReqSlotDivisionExitAllData{.kind = walletKind},
                       {this,
                        [](const SlotDivisionData& reply) {
                          if (!reply.IsDone()) return;
                          if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
                            master->wallet->UpdateValue(kSlotWalletKind, reply.valueWallet);
                          }
                        }},
                       {.baseUrl = serverURL});
}

}  // namespace quellin
