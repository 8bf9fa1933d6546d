#pragma once

#include <optional>

#include "core/reactive/reactive_property.h"
#include "data/csv/slot_scripts.h"
#include "data/json/data_table.h"
#include "data/json/slot_event_list.h"

namespace quellin {

class SceneObject;

// Flags of a machine in the lobby. From `LF` on, they are its kinds of ticket.
NAMED_ENUM(eSlotType, None, Maintenance, Jackpot, Hot = 4, New = 8, Open = 16, Comingsoon = 32, LF = 64, MF = 128,
           HF = 256, LB = 512, MB = 1024, HB = 2048, AutoBonus = 4096);

NAMED_ENUM(eSlotWindow, Minimum, Maximum, Maximum_Force);

struct SlotData_Property {
  std::string label;
  int slotIndex = 0;
  std::string imgLobbyIconName;  // empty unless the lobby shows it
  std::string scenePath, atlasPath, hudPath, winpopupPath;

  ReactiveProperty<std::optional<SlotEventListData>> ticket;
  ReactiveProperty<int> ticketIndex;
  ReactiveProperty<bool> ticketRefresh{true};
  int multiIndex = 0;  // its bay on a split screen

  // An instant game has none of the machines' HUD, and plays only on the whole screen.
  bool IsInstantGame() const { return !scenePath.empty() && hudPath.empty(); }

  RECORD_FIELDS(label, slotIndex, imgLobbyIconName, scenePath, atlasPath, hudPath, winpopupPath)
};

// A part of the HUD that follows the mini slot window.
class ISlotMiniMoveObject {
 public:
  virtual ~ISlotMiniMoveObject() = default;
  virtual int SortingOrder() const = 0;
  virtual void MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) = 0;
};

// The small window that plays a machine over another scene.
class IMiniSlot {
 public:
  virtual ~IMiniSlot() = default;
  // False when it holds that scene already.
  virtual Task<bool> LoadSlot(std::string scenePath, Callback<> onUnload) = 0;
  // Unloads the machine and closes the window, whatever the window is doing.
  virtual void Close() = 0;
};

// The manager of a split screen.
class ISlotDivision {
 public:
  virtual ~ISlotDivision() = default;
  virtual void LoadScene(int slotIndex, std::string scenePath, Callback<> done) = 0;
};

// The ways of showing a machine, which the slots connect.
struct SlotWindows {
  Ref<ISlotDivision> division;
  Callback<Task<Ref<IMiniSlot>>()> openMiniSlot;
  Callback<void(std::string scenePath, Callback<> done)> loadMainScene;
};

// The catalogue of machines, with the player's tickets, and the way into each.
class SlotData_Table final : public BaseDataTable<SlotData_Table, SlotData_Property> {
 public:
  // The entry for what all machines share. It has no scene.
  static constexpr std::string_view GetCommonLabel = "Aps-Common";

  static SlotWindows& Windows() { return Service<SlotWindows>(); }

  SlotData_Property* CommonProperty() { return GetProperty(GetCommonLabel); }
  SlotData_Property* GetProperty(std::string_view label);
  SlotData_Property* GetProperty(int index);
  // Throws DataError for an unknown label.
  int GetSlotIndex(std::string_view label) { return Entry(label).slotIndex; }
  // Of the entries with a lobby icon, and of those without a scene.
  std::vector<std::string> GetSlotLabels() const;
  std::vector<std::string> GetCommonLabels() const;
  std::vector<const SlotData_Property*> TestSlotList() const;
  std::vector<std::string> GetLevelupSlotImage(const std::vector<int>& list) const;

  // Drops the listeners and the selection of the machines that have no tickets.
  void ClearTicket();
  // Replaces the machine's tickets, and gives the flags of the kinds that it has.
  eSlotType AddTicketItem(const SlotEventListData& item);
  void AddTicketItem(const SlotTicketScriptData& data, int count);
  // True when the machine had no tickets before.
  bool AddAutoBonusTicket(int slotIndex, int betLevel, Decimal count);

  // Starts the load. `loadCompleted` learns whether the machine shares the screen. Throws DataError for an unknown
  // label.
  void LoadScene(eSlotWindow slotWindow, std::string_view label, Callback<void(bool)> loadCompleted = {});
  bool IsDivision() const { return m_miniSlot || Windows().division; }
  Task<Ref<IMiniSlot>> MakeMiniSlot();
  Ref<IMiniSlot> MiniSlot() const { return m_miniSlot; }
  void ClearMiniSlot() { m_miniSlot = nullptr; }

  void AddMoveObject(Ref<ISlotMiniMoveObject> object) { _moveObjects.push_back(object); }
  void RemoveMoveObject(Ref<ISlotMiniMoveObject> object);
  void ActionMoveObject(Ref<SceneObject> tr, bool isSorting);

  const std::string& LastSlotName() const { return m_lastSlotName; }
  int LastSlotIndex = -1;

 private:
  SlotData_Property& Entry(std::string_view label);
  void LoadMainScene(const SlotData_Property& entry, Callback<void(bool)> loadCompleted);
  Task<> LoadInMiniSlot(std::string scenePath, Callback<void(bool)> loadCompleted);

  std::string m_lastSlotName;
  Ref<IMiniSlot> m_miniSlot;
  std::vector<Ref<ISlotMiniMoveObject>> _moveObjects;
};

}  // namespace quellin
