#pragma once

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/reactive/reactive_property.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "ui/stack/chrome.h"

namespace quellin {

class Button;
class WebExecuter;

// Where a machine of the split screen draws: its bay (1-4) and its quarter of the screen.
struct DivisionInfo {
  int index = 0;
  Rect rect;
};

// The split screen: up to four machines at once, one in each quarter, each with a bay of its own on the slot server
// into which the player brings an amount. A free quarter shows its add button.
class SlotDivisionManager final : public Component, public ISlotDivision, public IGameUIAction {
 public:
  static constexpr int kDivisions = 4;
  // In shares of the screen, from the bottom left: upper left, upper right, lower left, lower right.
  static constexpr std::array<Rect, kDivisions> kDivisionRects = {
      Rect{{0, 0.5f}, {0.5f, 0.5f}}, Rect{{0.5f, 0.5f}, {0.5f, 0.5f}}, Rect{{0, 0}, {0.5f, 0.5f}},
      Rect{{0.5f, 0}, {0.5f, 0.5f}}};

  static Ref<SlotDivisionManager> Instance();

  void Describe(Fields& fields) override;

  void OnClickDivisionSlot(int index);
  void LoadScene(int slotIndex, std::string scenePath, Callback<> done) override;
  Task<> BuyIn(int divisionIndex, int slotIndex, Callback<void(Decimal)> onComplete);
  void UnLoadScene(int index, int divisionIndex);
  void BuyOut(int slotIndex, int divisionIndex, Callback<void(Decimal)> onComplete);
  void BuyOutAll();
  // For the machine that takes its place.
  DivisionInfo UpdateDivisionView();
  void SetWinLoseAll();
  void HideProfile(bool isHide);
  GAME_UI_STATE GetBlockUIState() const override;

  bool IsLoaded(int slotIndex) const { return _sceneInstance.contains(slotIndex); }
  int DivisionOf(int slotIndex) const;
  Ref<WebExecuter> Executer() const { return webExecuter; }

  ReactiveProperty<Decimal> WinLoseAll;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  Task<> GameMasterWebExecuter();
  Task<> OpenByQuarter(int index);
  Task<> OpenMachine(int slotIndex, std::string scenePath, Callback<> done);
  Routine LoadMachine(int slotIndex, std::string scenePath, Callback<> done);
  Routine UnloadMachine(int slotIndex, Decimal valueWallet);
  int FreeDivision() const;
  void ShowWinLoseAll(Decimal value);

  bool _ApplicationQuitting = false;
  Ref<WebExecuter> webExecuter;
  int walletKind = 6;
  std::string serverURL;
  int _divisionIndex = -1;
  std::map<int, std::pair<int, SceneLoad>> _sceneInstance;
  std::vector<Ref<Button>> addButtons;
  std::unique_ptr<class IAuthExecuter> m_ownAuthExecuter;
};

}  // namespace quellin
