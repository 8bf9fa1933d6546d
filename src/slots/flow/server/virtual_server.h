#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/scene/component.h"
#include "slots/rules/client_logic.h"
#include "slots/rules/slot_routes.h"

namespace quellin {

class IAuthExecuter;
class WebExecuter;

// What the result source asks of the scene root that it serves, which implements it.
class ISlotServerHost {
 public:
  // The spin under way: its bet, the balance now shown and what the spin took off it.
  struct Stake {
    int betLevel = 0;
    int lineBet = 1;
    Decimal betMoney;  // betList[betLevel] x unitTotalbet
    Decimal balance;
    Decimal taken;  // nothing on a ticket
    int bay = 0;    // of a split screen; 0 on a full one
  };

  virtual Stake CurrentStake() const = 0;
  // The reels land on their error strips, and the balance shown becomes this.
  virtual void DoSpinError(Decimal lastBalance) = 0;
  // The current reel window goes to its error state.
  virtual void EnterErrorState() = 0;
  // Raises the maintenance mark for code 1 and the error mark otherwise, and shows the machine's error popup: `text`,
  // or the text "ERROR_SLOT_NETWORK_{code}". Closing it leaves the machine when `toLobby` is set.
  virtual void ShowSlotError(int code, std::string text, bool toLobby) = 0;
  // The configuration was loaded anew in another mode: the HUD shows this balance and every window reads its strips
  // again.
  virtual void OnConfigurationChanged(Decimal lastBalance) = 0;

 protected:
  ~ISlotServerHost() = default;
};

// Where a slot scene's outcomes come from: the slot server's routes, or, in test mode, the machine's own rules. It
// holds the machine's configuration and answers the questions about it.
class VirtualServer final : public Component {
 public:
  static constexpr int MAX_RETRY_COUNT = 2;
  // What the scene shows in test mode without the game master, whatever `TestTotalCoin` holds.
  static constexpr int64_t kStandAloneBalance = 500'000'000'000;

  VirtualServer();
  ~VirtualServer() override;

  void Describe(Fields& fields) override;

  // Without the game master, loads the data tables that a scene on its own needs.
  static Task<> InitScriptDataLoader();
  // Chooses the mode (`None`: by the game master, else as set on the scene object), connects, loads the configuration
  // and calls `onInit` with the outcome; `onValue` learns the player's totals won and lost. `host` is the scene root,
  // an `ISlotServerHost`.
  void OnInitialize(Ref<Component> host, int slotIdx, eServerType serverType, Callback<void(bool)> onInit,
                    Callback<void(Decimal, Decimal)> onValue, Callback<> onFailed = {});
  // Switches between server and test mode and loads the configuration again; `onChanged` learns whether it worked,
  // and goes uncalled when the mode is that already. A failure keeps the old mode.
  void ChangeInitialize(eServerType serverType, Callback<void(bool)> onChanged);
  // Obtains one bet reply, checked against the configuration, and hands it over. Whatever fails ends as a spin error
  // that gives back what the spin took.
  Routine RecvBetData(int slotIdx, Callback<void(SlotBetData)> callback);
  void RecvBonusBetData(Callback<void(SlotBonusBetData)> callback);
  // Nothing in test mode without the game master, and nothing after a transport failure.
  void RecvJackpotData(int slotIdx, int betLevel, Callback<void(std::optional<SlotJackpotData>)> callback);
  void RecvMinutesJackpotData(Callback<void(std::optional<SlotMinutesJackpotData>)> callback);
  void RecvMinutesJackpotRewardData(Callback<void(std::optional<SlotMinutesJackpotRewardData>)> callback);
  void RecvWinLoseAll(Callback<void(Decimal, Decimal)> callback);
  void RecvUserBalance();

  // The machine's ticket for the next spin, taken from its list; after the last turn the selection moves on.
  eFreeEvent UpdateFreeEvent();
  void EndUpdateFreeEvent();
  eFreeEvent CurFreeEvent() const { return _freeEvent; }

  eServerType ServerType() const { return _serverType; }
  // Test mode without the game master: the scene plays on its own with test coins.
  bool TestCoin() const;
  Decimal GetLastBalance() const;
  ClientLogic* Logic() const { return _clientLogic.get(); }
  // The slot server's client; none in test mode.
  Ref<WebExecuter> Executer() const { return webExecuter; }
  const SlotConfiguration& Configuration() const { return _slotInitData; }
  // Rows from the top, as the file holds them.
  const Strips& GetStartStrips() const { return m_startRows; }
  const Strips& GetSpinStrips(int sid) const { return _slotInitData.GetSpinStrips(sid); }
  ePayType GetPayType(int sid) const { return _slotInitData.GetPayType(sid); }
  const std::vector<Decimal>& GetBetList() const { return _slotInitData.GetBetList(); }
  Decimal GetUserBetMoney(int level) const { return _slotInitData.GetUserBetMoney(level); }
  Decimal GetSymbolPrize(std::string_view symbolName, int count) const;
  const MiniGameList* GetMiniGame(int idx) const { return _slotInitData.GetMiniGame(idx); }
  int GetWidth() const { return _slotInitData.GetWidth(); }
  int GetHeight() const { return _slotInitData.GetHeight(); }

  // Set on the scene object.
  eServerType _serverType = eServerType::None;
  Decimal TestTotalCoin = 500'000'000;
  eCheat _cheat = eCheat::Normal;
  // The machine's files: configuration, rules settings, start window (rows from the top) and replies to replay.
  AssetRef<TextAsset> _txtInitData;
  AssetRef<TextAsset> _txtRules;
  AssetRef<TextAsset> _txtStartStrips;
  AssetRef<TextAsset> _txtSpinBetData;
  bool _isTest = false;
  int _testIndex = -1;

 private:
  ISlotServerHost& Host() const;
  void InitWebExecuter();
  Task<> Connect(Callback<void(bool)> onInit, Callback<void(Decimal, Decimal)> onValue, Callback<> onFailed);
  enum class Loading { Loaded, Lost, Refused };
  Task<Loading> RecvInitData();
  void TestRecvInitData();
  void MakeLogic();
  Task<> SendBet(int slotIdx, Callback<void(SlotBetData)> callback);
  Task<> SendBonusBet(Callback<void(SlotBonusBetData)> callback);
  // The retry rule: a request lost in transport goes again a second later, at most `MAX_RETRY_COUNT` times more, and a
  // spin's (`isGoLobby` false) no longer once its machine is left. Empty where no answer came; a refusal that the
  // client has shown (maintenance, an expired token, an unreadable reply) throws `Cancelled`.
  template <class Request>
  Task<std::optional<typename Request::Response>> Retried(Request request, bool isGoLobby);
  // Gives the figures back or, for a code other than 0, handles it and gives nothing.
  template <class Request>
  Task<std::optional<typename Request::Response>> Figures(Request request);
  void FailSpin(int code);
  void NetworkErrorMsg(bool isRefund, int code, std::optional<Decimal> money = {}, std::string agentMsg = {});
  void NetworkErrorPopup(int code, std::string agentMsg, bool isGoLobby);

  Ref<Component> _slotMain;
  Callback<void(Decimal, Decimal)> m_onValue;
  int _slotIdx = 0;
  bool _isConnectServer = false;
  SlotConfiguration _slotInitData;
  Strips m_startRows;
  std::unique_ptr<ClientLogic> _clientLogic;
  Ref<WebExecuter> webExecuter;
  std::unique_ptr<IAuthExecuter> m_ownAuthExecuter;
  eFreeEvent _freeEvent = eFreeEvent::Normal;
};

}  // namespace quellin
