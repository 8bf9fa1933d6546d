/*
 * Runs the browser build's start as a chain of states over one shared board. Creating the scene
 * component builds the machine, adds three states and enters the preload, which names the title
 * state as its successor; the title state then stops the chain. A state that fails writes an error
 * kind and number on the board and switches to the error state, which reads them back to choose a
 * popup. A state can use `board` and `main` only once the machine has added it, since that is when
 * they are linked.
 */
#include "app/browser/webgl_start_scene.h"

#include "app/client.h"
#include "app/deep_link_manager.h"
#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/reactive/observable.h"
#include "data/json/data_table.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/base/type_name.h"
#include "engine/render/image.h"
#include "fx/sound_manager.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

constexpr int kDefaultHouse = 2;

}  // namespace

REGISTER_COMPONENT(WebGlStartScene);
REGISTER_COMPONENT(WebGlPreLoadServices);

WglBoard::WglBoard() {
  Set<int>(ToInt(WglKey::Level), 1);
  Set<int>(ToInt(WglKey::RoomType), 1);
  Set<int>(ToInt(WglKey::HouseSeq), kDefaultHouse);
}

// The cast is to a reference, so a state that does not derive from `WebGlState` throws
// std::bad_cast here instead of running without a board.
void WebGlStateMachine::AddProcess(ProcessState& state) {
  SequenceStateMachine::AddProcess(state);
  dynamic_cast<WebGlState&>(state).SetLink(main, board);
}

// Both values are stored before the switch, because the error state ignores its parameters and
// reads the board alone.
void WebGlState::ErrorSequence(WglSeqErrorType errorType, int errorNum) {
  board->Set<int>(ToInt(WglKey::WglSeqErrorType), ToInt(errorType));
  board->Set<int>(ToInt(WglKey::WglSeqErrorNum), errorNum);
  SetNextSequence(typeid(WebGlState_ErrorCheck), true);
}

Task<> WebGlState_PreLoad::Enter(StateParameters) {
  // Entered again, the flow starts from a clean slate, as the intro scene would give it.
  if (GameMaster::IsCreateInstance()) {
    // Without a GameMaster the clearing is skipped, together with its two frames of waiting.
    co_await NextFrame();
    Tweens::KillAll();
    SingletonMonoObject::ClearAllSingleton();
    ObservableManager::Instance()->Clear();
    co_await NextFrame();
  }
  // These steps wait for one another: the tables are done before the services start, and the popup
  // manager has finished its own set-up before the overlays are made.
  co_await DataTableManager::PreLoadMetaDataTable();
  co_await WebGlPreLoadServices::Instance()->PreLoadService();
  co_await EndOfFrame();

  UILoading::CreateInstance();
  UIGameWaitPacket::CreateInstance();
  UIGameWaitPacket_Download::CreateInstance();
  UIGameWaitPacket::EndWaitPacket();
  UIGameWaitPacket_Download::EndWaitPacket();
}

const std::type_info* WebGlState_PreLoad::GetNextType() const { return &typeid(WebGlState_CIShow); }

Task<> WebGlState_CIShow::Enter(StateParameters) {
  co_await NextFrame();
  // The link is read before the title screen is pushed, so a token it brings is already in place
  // when that screen opens. A return from the error state comes through here as well and reads the
  // same `Launch` again.
  DeepLinkManager::ReadLink(Service<Launch>());
  GameUIManager::Instance()->FadeOutMask(0.5s);
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_Intro);
  m_isStop = true;  // the title screen goes on from here
}

Task<> WebGlState_ErrorCheck::Enter(StateParameters) {
  // The machine is held before the popup opens; the popup's buttons move it on through
  // `SetStateCiShow`.
  m_machine->Wait();
  const auto kind = static_cast<WglSeqErrorType>(board->Get<int>(ToInt(WglKey::WglSeqErrorType), 0));
  Debug::Log("Error Type = {}", EnumName(kind));
  switch (kind) {
    case WglSeqErrorType::Error_Network:
      Error_Network();
      break;
    case WglSeqErrorType::Error_BuyInSet:
      Error_BuyInSet();
      break;
    case WglSeqErrorType::Error_RoomNotReadyJoin:
      Error_RoomNotReadyJoin();
      break;
    case WglSeqErrorType::Null_AccountInfo:
      Null_AccountInfo();
      break;
    case WglSeqErrorType::Null_CanJoinRoom:
      Null_CanJoinRoom();
      break;
    default:
      // A kind without a case is only logged and opens no popup.
      Debug::LogError("Not Exist Error Type Method ({})", EnumName(kind));
      break;
  }
  co_return;
}

void WebGlState_ErrorCheck::SetStateCiShow() { SetNextSequence(typeid(WebGlState_CIShow), true); }

void WebGlState_ErrorCheck::Error_Network() {
  const PopupButtonDelegate back{this, [this] { SetStateCiShow(); }};
  PopupManager::GetInstance()->ShowPopup(POPUP_TYPE::NetworkMessage_Error, back, back, back);
}

// The board's number picks the text: 3 asks for `ERROR_BUYIN_SET_3`. The buttons are hooked up
// after the popup is made, so a null popup has to be passed over.
void WebGlState_ErrorCheck::Error_BuyInSet() {
  const int code = board->Get<int>(ToInt(WglKey::WglSeqErrorNum), 0);
  const Ref<PopupMsg> popup =
      PopupManager::GetInstance()->ShowPopupMsg(Lang::GET_UI(fmt::format("ERROR_BUYIN_SET_{}", code)));
  if (popup) popup->OkFunc = popup->NoFunc = popup->CancelFunc = {this, [this] { SetStateCiShow(); }};
}

void WebGlState_ErrorCheck::Error_RoomNotReadyJoin() {
  const PopupButtonDelegate back{this, [this] { SetStateCiShow(); }};
  PopupManager::GetInstance()->ShowPopup(POPUP_TYPE::RoomNotReadyJoin, back, back, back);
}

void WebGlStartScene::Describe(Fields& fields) { REQUIRED_FIELDS(m_mask, m_ci, m_safeAreaBack); }

void WebGlStartScene::OnCreate() {
  // The machine must exist first, as `StartSequence` uses it without a test.
  InitSequence();
  StartSequence();
}

void WebGlStartScene::InitSequence() {
  stateMachine = std::make_unique<WebGlStateMachine>(this, std::make_shared<WglBoard>());
  stateMachine->Add({std::make_shared<WebGlState_PreLoad>(), std::make_shared<WebGlState_CIShow>(),
                     std::make_shared<WebGlState_ErrorCheck>()});
}

void WebGlStartScene::StartSequence() { stateMachine->Change<WebGlState_PreLoad>(); }

// Does nothing while there is no GameMaster, or while it has no executer yet.
void WebGlStartScene::ResetAuth() {
  if (const Ref<GameMaster> master = GameMaster::Instance(); master && master->authExecuter) {
    master->authExecuter->ClearToken();
  }
}

void WebGlStartScene::ShowPopup(POPUP_TYPE type) { PopupManager::GetInstance()->ShowPopup(type); }

std::string WebGlStartScene::CurrentTotken() const { return PlayerPrefs::GetString(PlayerPrefs::Key::AuthToken); }

// The key is the class itself, the same one `Get` searches by. A class that is already listed
// keeps its first entry, because try_emplace does not overwrite.
template <class T>
void WebGlPreLoadServices::AddService() {
  T::CreateInstance();
  singletonObjectServices.try_emplace(typeid(T), T::Instance());
}

Task<> WebGlPreLoadServices::PreLoadService() {
  AddService<GameUIManager>();
  AddService<SoundManager>();
  AddService<PopupManager>();
  AddService<MessageManager>();
  co_await PopupManager::Instance()->InitAsync();
}

// `Get` ends here for a class that was not added and then returns null, so its callers have to
// test what they receive.
void WebGlPreLoadServices::LogMissing(const std::type_info& type) {
  Debug::Log("Error. Not Enroll Service. Type = {}", TypeName(type));
}

}  // namespace quellin
