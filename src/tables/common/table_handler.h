#pragma once

#include <optional>
#include <vector>

#include "data/csv/emotion_scripts.h"
#include "net/nats/messages.h"
#include "net/socket/packets/table.h"
#include "net/socket/socket_handlers.h"
#include "scenes/scene_type.h"
#include "tables/common/camera_state.h"

// What the controllers of all card tables share, one concern to a layer. A controller derives from the last,
// `InGameHandler_DealerAction`, and its hooks call those that they override.
namespace quellin {

class BasePlayer;
class GameMaster;
struct PlayerItemResponse;

// The table's socket, and what happens when it is lost.
class GameNetworkHandlerBase : public Component {
 public:
  static Ref<GameMaster> gameMaster();

  Ref<InGameSocketHandler> socketHandler;

 protected:
  void OnCreate() override { InitSocketHandler(); }
  void OnEnable() override;
  void OnDisable() override;

  // Sets `socketHandler`, and adds the controller's own handlers to it.
  virtual void InitSocketHandler() = 0;
  virtual void OnCloseActionInGameSocket();
  static void GoToNetworkError();
};

// Sending, and what the other seats say over the message bus.
class InGameNetworkHandler : public GameNetworkHandlerBase {
 public:
  static constexpr int kNoEmotion = 999999;

  template <class T>
  void Send(const T& packet) {
    socketHandler->SendPack(packet);
  }
  // Only from a table scene.
  template <class T>
  void SendSocket(const T& packet) {
    if (IsAtTable()) Send(packet);
  }
  // `kind` is that of the emotion that goes with the action, or `kNoEmotion`.
  void Send_UserActionCmd(int action, int kind);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Any player can send these, so their seats may not exist.
  virtual void RecvEmotionHandler(const NatsRecords::PlayerEmotionInfo& emotion) = 0;
  virtual void RecvChatStickerHandler(const PlayerChat& chat) = 0;
  virtual void RecvAutoFoldHandler(const HoldemAutoFoldMessage& message) = 0;

 private:
  static bool IsAtTable();
  void OnEmotionChange(EmotionScriptData::Kind kind, const std::string& v);
};

// The commands that every table has: chat, and changes of clothes.
class InGameNetworkHandler_CommonPacket : public InGameNetworkHandler {
 public:
  // The player's own seat; -1 without one.
  virtual int GetPosIndex() const = 0;
  // Both are empty for a seat that does not exist, and the second for a free one.
  virtual Ref<BasePlayer> GetPlayer(int index) const = 0;
  virtual User* GetUser(int index) = 0;

 protected:
  void OnCreate() override;

  virtual void Receive_Chat(CHAT& cmd);
  virtual void Receive_WebItemChange(const PlayerItemResponse& response);
  virtual void Receive_ItemChange(ITEMCHANGE& cmd);

  static void SetVoicePack(BasePlayer& seat, int voice);
};

// The view that the player has chosen.
class InGameHandler_Common : public InGameNetworkHandler_CommonPacket {
 public:
  HUD_CAMERA_STATE CurrentCameraIndex() const { return m_camera_state; }
  // Anything outside the table's views becomes the first of them, so adding 1 cycles.
  void SetCameraIndex(int index);

 protected:
  // The first view, and the one past the last.
  HUD_CAMERA_STATE m_reset_camera = HUD_CAMERA_STATE::SURROUND_VIEW, m_last_camera = HUD_CAMERA_STATE::MAX;

 private:
  HUD_CAMERA_STATE m_camera_state = HUD_CAMERA_STATE::SURROUND_VIEW;
};

// The part of `InGameHandler_DealerAction` that does not depend on the dealer's kind.
class InGameHandler_Table : public InGameHandler_Common {
 public:
  // Where leaving leads: unless set, back to where the table was entered from.
  SceneType moveSceneType();
  void SetMoveSceneType(SceneType type) { m_moveSceneType = type; }

  // Throws when the scene has no dealer.
  Ref<SceneObject> DealerObject();

  // `Control` is a card control. The cards of a list are hidden.
  template <class Control>
  static Ref<Control> GetCardObjectAsync(Ref<SceneObject> cardroot) {
    return NewCardObject(cardroot)->template AddComponent<Control>();
  }
  template <class Control>
  static std::vector<Ref<Control>> InitCardListAsync(int maxcount, Ref<SceneObject> cardroot) {
    std::vector<Ref<Control>> cards;
    for (int i = 0; i < maxcount; ++i) cards.emplace_back(GetCardObjectAsync<Control>(cardroot))->SetActive(false);
    return cards;
  }

 private:
  static Ref<SceneObject> NewCardObject(Ref<SceneObject> cardroot);

  std::optional<SceneType> m_moveSceneType;
  Ref<SceneObject> m_dealerObject;
};

// The dealer, who is a `DealerAction` of the table's kind.
template <class T>
class InGameHandler_DealerAction : public InGameHandler_Table {
 public:
  Ref<T> Dealer() {
    if (!m_Dealer) m_Dealer = DealerObject()->template AddComponent<T>();
    return m_Dealer;
  }

  // Until the dealer's action has reached that marker, or its end.
  Wait IsFinishedLastAnimation_Dealer(int index) {
    return Until([dealer = Dealer(), index] { return dealer->IsFinishedLastAnimation(index); });
  }

 private:
  Ref<T> m_Dealer;
};

}  // namespace quellin
