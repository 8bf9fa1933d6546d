/*
 * Builds the slot lobby's list, shows it by tab and takes the player into a machine, downloading
 * its packages first where needed. Opening the screen presses the first tab, which runs BuildList;
 * the entries in _dictSlotList are then marked by two chained server replies before the grid shows
 * them. The other tabs pick copies out of that map, so they depend on a finished build. A click
 * goes through OpenSlot, either straight into the machine or by way of a question and
 * StartDowndLoad. The package states live in a service that CheckAddressable_Slot fills.
 */
#include "slots/lobby/ui_slot.h"

#include <algorithm>

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "data/assets/persistent_object_manager.h"
#include "data/csv/coin_script.h"
#include "data/csv/slot_scripts.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/slot_lobby.h"
#include "net/http/web_executer.h"
#include "scenes/scene_manager.h"
#include "slots/lobby/slot_list_tab.h"
#include "slots/rules/slot_routes.h"
#include "slots/rules/slot_utils.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/wallet.h"
#include "world/background.h"

namespace quellin {
namespace {

constexpr std::string_view kCommon = SlotData_Table::GetCommonLabel;
// What the cell takes for "done": above any share of the download.
constexpr float kDownloadDone = 3.4028235e38f;

SlotData_Table& Catalogue() { return *SlotData_Table::Instance(); }

// Null while there is no game master; BuildList and UpdateExchangeSlotPoint test for that before
// they send their requests.
Ref<WebExecuter> SlotWeb() {
  const Ref<GameMaster> master = GameMaster::Instance();
  return master ? master->webExecuter : nullptr;
}

RequestOptions SlotRoute(bool wating, Callback<> failed = {}) {
  return {.wating = wating, .failed = std::move(failed), .baseUrl = Config::SLOT_WEB_SERVER_SILVER_URL()};
}

// A label without a recorded state counts as complete, so its machine opens with no download
// question.
SlotDownloadState StateOf(const std::map<std::string, SlotDownloadState>& states, std::string_view label) {
  const auto found = states.find(std::string(label));
  return found == states.end() ? SlotDownloadState::Complete : found->second;
}

// Gives a copy of the list the machines that the lobby shows, the first as the featured jackpot machine in its big
// cell, so that the cells in view take their tiles, marks and texts as they will.
void FillForReadying(Ref<SceneObject> copy) {
  const Ref<SlotListScrollView> list = copy->GetComponent<SlotListScrollView>();
  // Nothing is filled before the catalogue is loaded, because the labels come from its properties.
  if (!list || !SlotData_Table::IsLoaded()) return;
  std::vector<SlotData> machines;
  for (const SlotListScriptData* row : GetScript<SlotListScript>()->GetViewSlotList()) {
    if (const SlotData_Property* property = Catalogue().GetProperty(row->slot))
      machines.push_back({._index = row->id, ._slot = row->slot, ._slotLabel = property->label});
  }
  if (machines.empty()) return;
  machines.front().Add(eSlotType::Jackpot);
  machines.front()._jackpotValues = std::vector{Decimal(0)};
  list->SetData(1, {});
  list->UpdateContents(std::move(machines));
}

// The machine opened last comes first, as SetFavoriteList writes them. An empty result makes
// CheckSlotFavorite show its empty text.
std::vector<std::string> FavoriteLabels() {
  const std::string stored = PlayerPrefs::GetString(PlayerPrefs::Key::SLOT_FAVORITE_LIST);
  return stored.empty() ? std::vector<std::string>() : Split(stored, ',');
}

}  // namespace

REGISTER_COMPONENT(UI_Slot);

void UI_Slot::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(_scrollView, _tab, _favoriteEmptyText, _betLevelPanel, _divisionButton, _slotExchangePoint,
                  _maintenanceText);
  fields.Action("OnClickClose", &UI_Slot::OnClickClose);
  fields.Action("OnClickDivisionSlot", &UI_Slot::OnClickDivisionSlot);
  fields.Action("OnClickExchangeSlotPoint", &UI_Slot::OnClickExchangeSlotPoint);
  fields.Action("OnClickSideMenu", &UI_Slot::OnClickSideMenu);
}

// Kept in a service, so that the states outlast this screen and are there when BuildList reads
// them at the next opening.
std::map<std::string, SlotDownloadState>& UI_Slot::PackageStates() {
  return Service<std::map<std::string, SlotDownloadState>>();
}

void UI_Slot::StartGameSequence(const Parameters&) {
  // Comes first because StartDowndLoad gives up when there is no source to take a token from.
  m_cancellationTokenSource.emplace();
  _betLevelPanel->DirectClosePanel();
  if (const Ref<MainMenu> menu = MainMenu::Instance()) {
    // The list covers the lobby, so the panel beside it goes; closing the list brings it back.
    menu->sidePanel->CloseCurrentPanel();
    GameUtil::SafeActive(menu->sightStick, false);
  }
  _scrollView->Object()->SetActive(false);
  _tab->SetData({this, &UI_Slot::OnClickTab}, {this, &UI_Slot::OnClickSubTab},
                {PlayerPrefs::GetInt(PlayerPrefs::Key::SLOT_LOW_BETLEVEL, 1),
                 PlayerPrefs::GetInt(PlayerPrefs::Key::SLOT_HIGH_BETLEVEL, 5)});
  // Comes after SetData, since this press calls back into OnClickTab and so starts the build of
  // the list.
  _tab->OnClickButton(0);
  CheckCommonDownload();
  UpdateExchangeSlotPoint();
}

void UI_Slot::EndGameSequence(Ref<GameUISequence>) {
  const Ref<GameMaster> master = GameMaster::Instance();
  const Ref<MainMenu> menu = MainMenu::Instance();
  // The stick comes back only over the street background; with another one it stays hidden, as
  // StartGameSequence left it.
  if (menu && master->background && master->background->gameType == Background::GameType::Street) {
    GameUtil::SafeActive(menu->sightStick, true);
  }
  // With TabIndex at -1, the press on tab 0 at the next opening counts as a new one. Left at 0, it
  // would return early and no list would be built.
  _tab->ResetTab();
  // A download still running finds the source gone after its wait and stops before it changes the
  // package states or the grid.
  m_cancellationTokenSource.reset();
}

void UI_Slot::OnDestroy() {
  m_cancellationTokenSource.reset();
  // The list and the downloads are the only ones that cover the screen with this kind, and what would lift it goes
  // with the lobby: its replies and routines end with it, as when a scene's start takes the lobby away.
  UIGameWaitPacket_Download::EndWaitPacket();
  GameUISequence::OnDestroy();
}

// The back key's way out, as the back arrow's.
void UI_Slot::Close() {
  // A download in progress keeps the screen.
  if (!UIGameWaitPacket_Download::IsReceivePacket()) return;
  GameUISequence::Close();
  ShowHomePanel();
}

void UI_Slot::OnClickClose() {
  GameMaster::CompleteScreenTweens();
  GameUIManager::Instance()->PopSequence(GAME_UI_MODE::UI_Main);
  ShowHomePanel();
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->goButton->DeactiveAllSelectedIcon(false);
}

// Home shows its first panel again, as the list found it.
void UI_Slot::ShowHomePanel() {
  const Ref<MainMenu> menu = MainMenu::Instance();
  if (menu && SceneManager::Instance()->CurrentSceneType() == SceneType::Home && !Config::BRINDLE_BUILD()) {
    menu->sidePanel->OnClickSideMenu(SidePanelType::SupportGamePanel);
  }
}

void UI_Slot::OnClickDivisionSlot() {
  if (SlotData_Table::Windows().division) return;
  // Enters under the common label, as no single machine is chosen, and in the maximum window where
  // SceneToSlot uses the minimum one.
  GameMaster::Instance()->SceneToSlot(std::string(kCommon), eSlotWindow::Maximum);
}

void UI_Slot::CheckCommonDownload() { _divisionButton->SetActive(false); }

void UI_Slot::OnClickTab() {
  // The two bet-level tabs need nothing here: SlotListTab has already called OnClickSubTab through
  // ClickBetLevel when it reports the press.
  switch (_tab->TabIndex) {
    case 0:
      return CheckSlotAddressable(m_checkaddressableList, true);
    case 1:
      return CheckSlotFavorite();
    default:
      return;
  }
}

// Covers the screen until the build ends; ReceiveFeatured or ListFailed lifts the cover. With
// isView false the entries are renewed but not handed to the grid, which is how a finished
// download brings the states up to date.
void UI_Slot::CheckSlotAddressable(std::vector<SlotData> list, bool isView) {
  UIGameWaitPacket_Download::StartWaitPakcet();
  Start(BuildList(std::move(list), isView));
}

Task<> UI_Slot::BuildList(std::vector<SlotData> list, bool isView) {
  co_await SlotData_Table::GetInstance();
  if (!IsAlive()) co_return;
  // The first build gets a copy of the still empty member, so both are filled from the catalogue's
  // labels. Later builds start from the kept list.
  if (m_checkaddressableList.empty()) {
    for (const std::string& label : Catalogue().GetSlotLabels())
      m_checkaddressableList.push_back({._slotLabel = label});
    list = m_checkaddressableList;
  }
  _favoriteEmptyText->SetActive(false);
  _maintenanceText->Object()->SetActive(false);
  // Rebuilt from the service's states, which a download or a new check may have changed; OpenSlot
  // decides by this map.
  m_needfordownloadList.clear();

  const auto& states = PackageStates();
  const std::vector<std::string> commons = Catalogue().GetCommonLabels();
  // The common packages need a state for OpenSlot but are not machines, so they are recorded here
  // and then taken out of both lists.
  for (const std::string& label : commons) m_needfordownloadList[label] = StateOf(states, label);
  std::erase_if(m_checkaddressableList,
                [&](const SlotData& entry) { return std::ranges::count(commons, entry._slotLabel) > 0; });
  std::erase_if(list, [&](const SlotData& entry) { return std::ranges::count(commons, entry._slotLabel) > 0; });
  for (SlotData& entry : list) {
    entry.isDownload = StateOf(states, entry._slotLabel);
    m_needfordownloadList[entry._slotLabel] = entry.isDownload;
  }

  _dictSlotList.clear();
  const auto* rules = GetScript<SlotBetRuleScript>();
  // Joins the table's rows to the labels by slot index. A row whose machine is not in the list
  // gets no entry, and of two rows with the same slot the later one stays.
  for (const SlotListScriptData* row : GetScript<SlotListScript>()->GetViewSlotList()) {
    for (const SlotData& listed : list) {
      const SlotData_Property* property = Catalogue().GetProperty(listed._slotLabel);
      if (!property || property->slotIndex != row->slot) continue;
      SlotData entry{._index = row->id, ._slot = row->slot, ._slotLabel = listed._slotLabel, ._level = row->openLevel};
      using Open = SlotListScriptData::eOpenType;
      // New and Comingsoon carry over as they are; every other open type counts as Open.
      entry._state = row->openType == Open::New          ? eSlotType::New
                     : row->openType == Open::Comingsoon ? eSlotType::Comingsoon
                                                         : eSlotType::Open;
      try {
        const auto [least, most] = rules->Get_MinMaxBet_FromBetCase(row->betCase);
        entry._minBet = least;
        entry._maxBet = most;
      } catch (const DataError&) {
        // A game without bet rules shows no bets.
      }
      entry.isDownload = listed.isDownload;
      // The new entry takes over the listed one's callback holder in place of its own, so a cell
      // already following a download goes on following it.
      entry.UpdateDownloadProgress = listed.UpdateDownloadProgress;
      _dictSlotList[entry._slot] = std::move(entry);
    }
  }
  // The cells of the entries kept, so that a download still shows in them.
  for (const auto& [slot, entry] : _dictSlotList) {
    for (SlotData& kept : m_checkaddressableList) {
      if (kept._slotLabel == entry._slotLabel) kept.UpdateDownloadProgress = entry.UpdateDownloadProgress;
    }
  }

  const Ref<WebExecuter> web = SlotWeb();
  if (!web) co_return ListFailed();
  // Sent only once the map is filled, because both replies look up their machines there.
  // ReceiveEvents sends the second request.
  web->Request(SlotEventList{},
               {this, [this, isView](const SlotEventListResponse& reply) { ReceiveEvents(reply, isView); }},
               SlotRoute(true, {this, &UI_Slot::ListFailed}));
}

void UI_Slot::ListFailed() {
  // Goes through OnClickClose, which has no download check as Close does, because the cover is
  // still up at this point.
  OnClickClose();
  UIGameWaitPacket_Download::EndWaitPacket();
}

void UI_Slot::ReceiveEvents(const SlotEventListResponse& reply, bool isView) {
  // A refused list ends as a lost one: the screen would otherwise stay covered.
  if (!reply.IsDone()) return ListFailed();
  // Tickets of an earlier build go first, since the reply's are added to the catalogue one by one.
  Catalogue().ClearTicket();
  for (const SlotEventListData& tickets : reply.slotEventList) {
    const auto found = _dictSlotList.find(tickets.slotIdx);
    if (found == _dictSlotList.end()) continue;
    // AddTicketItem takes the tickets into the catalogue and gives back the flags that the entry
    // is marked with.
    found->second.Add(Catalogue().AddTicketItem(tickets));
  }
  SlotWeb()->Request(SlotListInfo{},
                     {this, [this, isView](const SlotListInfoResponse& info) { ReceiveFeatured(info, isView); }},
                     SlotRoute(true, {this, &UI_Slot::ListFailed}));
}

void UI_Slot::ReceiveFeatured(const SlotListInfoResponse& reply, bool isView) {
  if (!reply.IsDone()) return ListFailed();
  _maintenanceText->Object()->SetActive(reply.maintenance > 0);
  // Maintenance of the whole lobby ends the build here, without a grid. A value of 2, for example,
  // takes the text SLOT_LIST_MAINTENANCE_2.
  if (reply.maintenance > 0) {
    _maintenanceText->SetText(Lang::GET_UI(fmt::format("SLOT_LIST_MAINTENANCE_{}", reply.maintenance)));
    _scrollView->Object()->SetActive(false);
    _tab->SetButtonInteractable(false);
    UIGameWaitPacket_Download::EndWaitPacket();
    return;
  }
  std::vector<SlotListInfoResponseItem> featured = reply.featuredSlotList;
  // State -1 comes first, so a machine removed by it is no longer found for a later item with
  // state 0 or 1. The sort is stable, so among items with state 0 the first listed machine in the
  // reply gets the big cell.
  std::ranges::stable_sort(featured, {}, &SlotListInfoResponseItem::state);
  bool hasBig = false;
  for (const SlotListInfoResponseItem& item : featured) {
    const auto found = _dictSlotList.find(item.slotIdx);
    if (found == _dictSlotList.end()) continue;
    SlotData& entry = found->second;
    switch (item.state) {
      case -1:
        // Code 1 keeps the machine in the list with a maintenance mark; with another code it
        // leaves the list.
        if (item.maintenanceCode == 1) {
          entry.Add(eSlotType::Maintenance);
          entry.maintenanceCode = item.maintenanceCode;
        } else {
          // `entry` refers into the map and must not be used after this.
          _dictSlotList.erase(found);
        }
        break;
      case 0:
        // Only the first one is flagged for the big cell. A second machine with state 0 gets its
        // jackpot values but not the flag.
        if (!hasBig) entry.Add(eSlotType::Jackpot);
        entry._jackpotValues = item.jackpotMoney;
        hasBig = true;
        break;
      case 1:
        entry.Add(eSlotType::Hot);
        break;
      default:
        break;
    }
  }
  if (isView) {
    std::vector<SlotData> sorted;
    // The sort works on copies, since the map stays the source from which the other tabs take
    // their entries.
    for (const auto& [slot, entry] : _dictSlotList) sorted.push_back(entry);
    // Compare puts the flagged jackpot entry in front, which is where the grid places its big
    // cell. Without one the count is 0 and the rows are all normal.
    std::ranges::stable_sort(sorted, [](const SlotData& a, const SlotData& b) { return Compare(a, b) < 0; });
    ShowList(std::move(sorted), hasBig ? 1 : 0);
  }
  UIGameWaitPacket_Download::EndWaitPacket();
}

void UI_Slot::ReadyToDrawItsCells() {
  if (!Screen::ShowsFrames()) return;
  // Works from the screen's template, so it does not need the list to have been opened.
  const GameUIModeData* row = PersistentObjectManager::Instance()->GetGameUIModeData(GAME_UI_MODE::UI_Slot);
  const Ref<SceneObject> screen = row ? row->GetTemplate() : nullptr;
  const Ref<SlotListScrollView> list =
      screen ? screen->GetComponentInChildren<SlotListScrollView>(Inactive::Include) : nullptr;
  if (list) ReadyToDrawCopiesOf(list->Object(), {list->Object(), &FillForReadying});
}

// Goes through the masks by rank and lets the first difference decide; -1 puts `a` in front. A hot
// machine with index 9 comes before a new one with index 1, because Hot is tested before New. LF,
// MB and HB form one rank, so between two machines that differ only in these the row id decides.
int UI_Slot::Compare(const SlotData& a, const SlotData& b) {
  constexpr eSlotType kOrder[] = {eSlotType::Jackpot, eSlotType::Hot, eSlotType::New,
                                  eSlotType{ToInt(eSlotType::LF) | ToInt(eSlotType::MB) | ToInt(eSlotType::HB)}};
  for (const eSlotType mask : kOrder) {
    const bool inA = a.Has(mask), inB = b.Has(mask);
    if (inA != inB) return inA ? -1 : 1;
  }
  return a._index < b._index ? -1 : a._index > b._index ? 1 : 0;
}

void UI_Slot::ShowList(std::vector<SlotData> list, int bigCount) {
  // The count goes in before the contents, so that the new entries are laid out by this tab's
  // count and not by the last one's.
  _scrollView->SetData(bigCount, {this, &UI_Slot::OnClickSlot});
  _scrollView->UpdateContents(std::move(list));
}

void UI_Slot::CheckSlotFavorite() {
  const std::vector<std::string> labels = FavoriteLabels();
  _favoriteEmptyText->SetActive(labels.empty());
  std::vector<SlotData> copies;
  for (const std::string& label : labels) {
    for (const auto& [slot, entry] : _dictSlotList) {
      // The entry sits elsewhere in this tab than in the full list, so its layout record from
      // there must not come along.
      if (entry._slotLabel == label) copies.push_back(entry.Copy());
    }
  }
  ShowList(std::move(copies), 0);
}

void UI_Slot::SetFavoriteList(const std::string& label) {
  std::vector<std::string> labels = FavoriteLabels();
  // Erasing before inserting moves a known label to the front without doubling it: opening c turns
  // a,b,c into c,a,b. Past kFavoriteCount the label opened longest ago falls off the end.
  std::erase(labels, label);
  labels.insert(labels.begin(), label);
  if (labels.size() > kFavoriteCount) labels.resize(kFavoriteCount);
  PlayerPrefs::SetString(PlayerPrefs::Key::SLOT_FAVORITE_LIST, Join(labels, ","));
}

void UI_Slot::OnClickSubTab(int betLevel) {
  _favoriteEmptyText->SetActive(false);
  std::vector<SlotData> copies;
  // Walks the table, so this tab keeps the order of the rows and is not sorted by Compare. The
  // lookup leaves out machines that ReceiveFeatured removed from the map.
  for (const SlotListScriptData* row : GetScript<SlotListScript>()->GetViewSlotList()) {
    if (row->betCase != betLevel) continue;
    if (const auto found = _dictSlotList.find(row->slot); found != _dictSlotList.end()) {
      copies.push_back(found->second.Copy());
    }
  }
  ShowList(std::move(copies), 0);
}

void UI_Slot::SceneToSlot(const SlotData& entry) {
  // A machine whose slot equals LastSlotIndex is not entered again, and the favourites stay as
  // they are.
  if (Catalogue().LastSlotIndex == entry._slot) return;
  SetFavoriteList(entry._slotLabel);
  GameMaster::Instance()->SceneToSlot(entry._slotLabel, eSlotWindow::Minimum);
}

// OpenSlot takes the entry by value, so it keeps its own copy even if the grid's items are
// replaced while it waits.
void UI_Slot::OnClickSlot(const SlotData& entry) { Start(OpenSlot(entry)); }

Task<> UI_Slot::OpenSlot(SlotData entry) {
  const SlotDownloadState needcommon = StateOf(m_needfordownloadList, kCommon);
  const SlotDownloadState needslot = StateOf(m_needfordownloadList, entry._slotLabel);
  // Both packages have to be complete: a machine that is itself present still asks for a download
  // while the common one is lacking.
  if (needcommon == SlotDownloadState::Complete && needslot == SlotDownloadState::Complete) {
    SceneToSlot(entry);
    co_return;
  }
  const auto [common, machine, total] = co_await GetDownLoadSize(entry, needcommon, needslot);
  if (!IsAlive()) co_return;
  // Runs when the question is answered with yes. It holds its own copies, because this routine has
  // ended by then.
  const auto download = [this, entry, needcommon, needslot] { Start(StartDowndLoad(entry, needcommon, needslot)); };
  const auto popup = PopupManager::Instance()->ShowPopup<PopupMsgBase>(POPUP_TYPE::PopupBaseYesNo, {this, download});
  if (!popup) co_return;
  // The second text also serves when the machine is complete and only the common package is
  // lacking.
  const std::string_view key =
      needslot == SlotDownloadState::NeedAll ? "POPUP_CHECK_DOWNLOAD_SLOT" : "POPUP_CHECK_ALEADY_DOWNLOAD_SLOT";
  popup->SetMsgText(FormatText(Lang::GET_UI(key), Downloads::FormatBytes(total)));
}

Task<DownloadList> UI_Slot::CheckSlotAddressable(std::string label) {
  // While the screen is open its own source supplies the token; otherwise the object's destroy
  // token does. A query without a result counts as an empty list.
  const CancelToken token = m_cancellationTokenSource ? m_cancellationTokenSource->Token() : DestroyToken();
  co_return (co_await Downloads::GetDownloadRequiredFilesAsync(token, label, true)).value_or(DownloadList());
}

Task<std::tuple<int64_t, int64_t, int64_t>> UI_Slot::GetDownLoadSize(SlotData slotdata, SlotDownloadState needcommon,
                                                                     SlotDownloadState needslot) {
  const DownloadList common = co_await CheckSlotAddressable(std::string(kCommon));
  const DownloadList machine = co_await CheckSlotAddressable(slotdata._slotLabel);
  // A complete package counts as 0 whatever its list holds. With 30 bytes for the common package
  // and 70 for the machine the result is 30, 70 and 100; with the common one complete it is 0, 70
  // and 70.
  const int64_t commonBytes = needcommon != SlotDownloadState::Complete ? Downloads::SizeOf(common) : 0;
  const int64_t machineBytes = needslot != SlotDownloadState::Complete ? Downloads::SizeOf(machine) : 0;
  co_return std::tuple{commonBytes, machineBytes, commonBytes + machineBytes};
}

Task<> UI_Slot::StartDowndLoad(SlotData slotdata, SlotDownloadState needcommon, SlotDownloadState needslot) {
  if (!m_cancellationTokenSource) co_return;
  const CancelToken token = m_cancellationTokenSource->Token();
  slotdata.SetDownLoadProgress(0);
  UIGameWaitPacket_Download::StartWaitPakcet();
  const auto common = std::make_shared<DownloadList>(co_await CheckSlotAddressable(std::string(kCommon)));
  const auto machine = std::make_shared<DownloadList>(co_await CheckSlotAddressable(slotdata._slotLabel));
  const auto [commonBytes, machineBytes, total] = co_await GetDownLoadSize(slotdata, needcommon, needslot);
  // Above 0, so that the cell moves its bar and does not begin the display a second time.
  slotdata.SetDownLoadProgress(0.001f);
  // Both downloads fill one bar: with 30 common bytes and 70 for the machine, 35 machine bytes
  // done give (35 + 30) / 100 = 0.65. A total of 0 counts as finished, which also keeps it from
  // being a divisor.
  const auto share = [total](int64_t done) {
    return total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 1.f;
  };
  bool isWhole = true;
  if (needcommon != SlotDownloadState::Complete) {
    isWhole =
        co_await Downloads::DownloadFiles(
            common, {}, {this, [slotdata, share](int64_t done, int64_t) { slotdata.SetDownLoadProgress(share(done)); }},
            token) &&
        isWhole;
  }
  if (needslot != SlotDownloadState::Complete) {
    // The awaited download stands left of the &&, so the machine's files are fetched even when the
    // common ones failed, and success here does not hide that failure.
    isWhole = co_await Downloads::DownloadFiles(
                  machine, {},
                  {this, [slotdata, share, commonBytes](
                             int64_t done, int64_t) { slotdata.SetDownLoadProgress(share(done + commonBytes)); }},
                  token) &&
              isWhole;
  }
  co_await Delay(0.1s);
  // EndGameSequence may have dropped the source during the download. The cover still has to go,
  // but the states and the grid are left alone.
  if (!m_cancellationTokenSource || token.IsCancelled()) {
    UIGameWaitPacket_Download::EndWaitPacket();
    co_return;
  }
  UIGameWaitPacket_Download::EndWaitPacket();
  if (!isWhole) {
    // The packages stay as they were, and so does the cell, drawn again from its entry in the list that is shown.
    slotdata.SetDownLoadProgress(kDownloadDone);
    _scrollView->UpdateContents(std::vector<SlotData>(_scrollView->Items()));
    co_return;
  }
  slotdata.SetDownLoadProgress(kDownloadDone);
  auto& states = PackageStates();
  for (const std::string& label : {std::string(kCommon), slotdata._slotLabel}) {
    // Labels without a state are passed over, as StateOf already reads them as complete.
    if (states.contains(label)) states[label] = SlotDownloadState::Complete;
  }
  // The grid's entries were made before the download: a cell drawn again from one, once the list has been scrolled
  // away from it and back, would ask for the download once more.
  std::vector<SlotData> shown = _scrollView->Items();
  for (SlotData& entry : shown) {
    if (entry._slotLabel == slotdata._slotLabel) entry.isDownload = SlotDownloadState::Complete;
  }
  _scrollView->UpdateContents(std::move(shown));
  // Renews _dictSlotList and m_needfordownloadList, so that the next click on the machine finds it
  // complete and goes straight in.
  CheckSlotAddressable(m_checkaddressableList, false);
}

// Sets each label's state by comparing its missing files with all its files. Of 5 files, none
// missing gives Complete, 5 missing NeedAll and 2 missing NeedPart; a package without files is
// Complete. Only partly present packages go into the returned patch, while wholly missing ones are
// left to a click in the lobby.
Task<std::optional<DownloadList>> UI_Slot::CheckAddressable_Slot(CancelToken token) {
  co_await SlotData_Table::GetInstance();
  DownloadList patch;
  // stays valid: a service, which outlives every task
  auto& states = PackageStates();
  states.clear();
  // stays valid: the loop keeps the list of labels that it was given
  for (const std::string& label : Catalogue().GetSlotLabels()) {
    const DownloadList total =
        (co_await Downloads::GetDownloadRequiredFilesAsync(token, label, false)).value_or(DownloadList());
    DownloadList need;
    for (const auto& [key, size] : total) {
      if (const int64_t missing = co_await Downloads::CheckGetDownLoadSizeAsync(key, token); missing > 0) {
        need[key] = missing;
      }
    }
    SlotDownloadState state = SlotDownloadState::Complete;
    if (!need.empty() && need.size() == total.size()) state = SlotDownloadState::NeedAll;
    if (!need.empty() && need.size() < total.size()) {
      state = SlotDownloadState::NeedPart;
      // An existing key stays as it is, so a file that two packages share is listed once.
      for (const auto& entry : need) patch.insert(entry);
    }
    states[label] = state;
    // A cancelled check gives no patch, though the states recorded so far stay. StartUpPatches
    // turns that into an empty list.
    if (token.IsCancelled()) co_return std::nullopt;
  }
  co_return patch;
}

Task<DownloadList> UI_Slot::StartUpPatches(CancelToken token) {
  co_return (co_await CheckAddressable_Slot(token)).value_or(DownloadList());
}

void UI_Slot::UpdateExchangeSlotPoint() {
  // In a slot scene or with a mini slot the wallet's value is shown without asking the server.
  if (SceneManager::Instance()->CurrentSceneType() == SceneType::Slot || Catalogue().MiniSlot()) {
    return UpdateSlotPointText();
  }
  // Blank until the reply is in; a refused one leaves it blank.
  _slotExchangePoint->SetText("");
  const Ref<WebExecuter> web = SlotWeb();
  if (!web) return;
  web->Request(ReqSlotUpdateBalance{},
               {this,
                [this](const ResponseSlotUpdateBalance& reply) {
                  if (!reply.IsDone()) return;
                  // The wallet comes first, because UpdateSlotPointText reads the points from
                  // there and not from the reply.
                  GameMaster::Instance()->wallet->UpdateValue(Houses::kSlotPoint, reply.balance);
                  UpdateSlotPointText();
                }},
               SlotRoute(false));
}

void UI_Slot::UpdateSlotPointText() {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (!master) return;
  const Decimal points = master->wallet->GetWalletCoin(WalletKind::Slot);
  _slotExchangePoint->SetText(Format(SlotUtils::BalanceFormat, points));
}

void UI_Slot::OnClickExchangeSlotPoint() {
  const auto popup = PopupManager::Instance()->ShowPopup(POPUP_TYPE::ExchangeSlotPoint);
  // The text does not follow the wallet by itself, so it is read again after the popup's OK.
  if (popup) popup->OkFunc = {this, [this](const Parameters&) { UpdateSlotPointText(); }};
}

}  // namespace quellin
