#pragma once

#include <map>
#include <memory>
#include <optional>
#include <typeindex>

#include "core/black_board.h"
#include "core/singleton.h"
#include "core/state_machine.h"
#include "data/assets/asset_kinds.h"
#include "engine/scene/component.h"

// The browser build's own start: its boot scene hands the asset rows over, and its start scene prepares the client
// in a sequence of states and then gives the title screen the rest.
namespace quellin {

class Image;
class WebGlStartScene;

// The addresses of the browser build's two scenes.
inline constexpr std::string_view kBrowserBootScene = "Assets/A-Orl-Client/Scenes/WebGlAwake.scene";
inline constexpr std::string_view kBrowserStartScene = "Assets/A-Orl-Client/Scenes/WebGlStart.scene";

NAMED_ENUM(WglKey, Level, RoomType, HouseSeq, WglSeqErrorType, WglSeqErrorNum);
NAMED_ENUM(WglSeqErrorType, None, Error_Network, Error_BuyInSet, Error_RoomNotReadyJoin, Null_AccountInfo,
           Null_CanJoinRoom);

// What the states share: the quick seat's level, room type and coin (1, 1 and 2 to begin with), its choices, and the
// error that is handed to `WebGlState_ErrorCheck`.
class WglBoard final : public BlackBoard {
 public:
  WglBoard();

  // The quick seat's room, buy-in and rule (webgl_quick_seat.h).
  std::shared_ptr<struct QuickSeat> quickSeat;
};

class WebGlStateMachine final : public SequenceStateMachine {
 public:
  WebGlStateMachine(Ref<WebGlStartScene> main, std::shared_ptr<WglBoard> board) : main(main), board(std::move(board)) {}

  Ref<WebGlStartScene> main;
  std::shared_ptr<WglBoard> board;

 protected:
  void AddProcess(ProcessState& state) override;
};

class WebGlState : public SequenceState {
 public:
  void SetLink(Ref<WebGlStartScene> p_main, std::shared_ptr<WglBoard> p_board) {
    main = p_main;
    board = std::move(p_board);
  }

 protected:
  // Hands the failure to `WebGlState_ErrorCheck`.
  void ErrorSequence(WglSeqErrorType errorType, int errorNum);

  Ref<WebGlStartScene> main;
  std::shared_ptr<WglBoard> board;
};

// Content store, tables, the interface's managers and the wait overlays.
class WebGlState_PreLoad final : public WebGlState {
 public:
  Task<> Enter(StateParameters parameters) override;
  const std::type_info* GetNextType() const override;
};

// Reads the link of the page, and opens the title screen, which takes over.
class WebGlState_CIShow final : public WebGlState {
 public:
  Task<> Enter(StateParameters parameters) override;
};

// Tells the player what went wrong, and returns to the title screen on any button.
class WebGlState_ErrorCheck final : public WebGlState {
 public:
  Task<> Enter(StateParameters parameters) override;

  void Error_Network();
  void Error_BuyInSet();
  void Error_RoomNotReadyJoin();
  void Null_AccountInfo() {}
  void Null_CanJoinRoom() {}
  void SetStateCiShow();
};

class WebGlStartScene final : public Component {
 public:
  void Describe(Fields& fields) override;

  void InitSequence();
  void StartSequence();
  void ResetAuth();
  void ShowPopup(POPUP_TYPE type);
  void Init() {}

  Ref<Image> MastImage() const { return m_mask; }
  Ref<SceneObject> CiObject() const { return m_ci; }
  Ref<SceneObject> SafeAreaBackObject() const { return m_safeAreaBack; }
  // The identity token stored by an earlier sign-in.
  std::string CurrentTotken() const;
  Ref<WebGlStateMachine> Machine() const { return stateMachine.get(); }

 private:
  void OnCreate() override;

  Ref<Image> m_mask;
  Ref<SceneObject> m_ci, m_safeAreaBack;
  std::unique_ptr<WebGlStateMachine> stateMachine;
};

// The interface's managers, made once for the browser build and found by their class.
class WebGlPreLoadServices final : public SingletonMono<WebGlPreLoadServices> {
 public:
  Task<> PreLoadService();
  template <class T>
  Ref<T> Get() const {
    const auto found = singletonObjectServices.find(typeid(T));
    if (found == singletonObjectServices.end()) return LogMissing(typeid(T)), nullptr;
    return found->second.template As<T>();
  }

 private:
  template <class T>
  void AddService();
  static void LogMissing(const std::type_info& type);

  std::map<std::type_index, Ref<Component>> singletonObjectServices;
};

}  // namespace quellin
