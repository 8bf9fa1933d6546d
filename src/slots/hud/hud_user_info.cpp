/*
 * Keeps the player's balance at a slot machine in step with the wallet, and shows it along with
 * wins and the jackpot announcement. HudUserInfo holds two amounts: `_coin`, the balance shown so
 * far, and `_userLastCoin`, which can be ahead of it while a prize is still counting up. Replies
 * that change the balance from outside a spin go through AddOutsideCoin to UpdateCoin, which
 * writes the wallet and calls the display callback. HudUserInfoUI listens to the same jackpot
 * reply, but only to play the announcement. The setup methods add the listeners, and the OnDestroy
 * of each class takes them off.
 */
#include "slots/hud/hud_user_info.h"

#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "engine/animation/skeletal_view.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/agent.h"
#include "net/http/routes/mail.h"
#include "net/http/web_executer.h"
#include "net/models/game_kinds.h"
#include "slots/engine/division/slot_division_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/rules/slot_routes.h"
#include "slots/rules/slot_utils.h"
#include "ui/animation_text.h"
#include "ui/popups/popup_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

// The announcement's words come in this much larger and shrink to their size.
constexpr float kAnnouncedLarger = 1.1f;

Ref<WebExecuter> MasterExecuter() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  return master ? master->webExecuter : nullptr;
}

}  // namespace

bool HudUserInfo::IsServer() const { return _virtualServer && _virtualServer->ServerType() == eServerType::Server; }

bool HudUserInfo::IsDivision() const { return static_cast<bool>(SlotData_Table::Windows().division); }

// Both amounts start at the server's last balance, so nothing is unshown at first. A later call
// renews the machine, the callback and the balance but adds no listeners, because `m_listening` is
// already set; a second set would book one reply twice. On a split screen no listeners are added.
void HudUserInfo::SetUserInfo(Ref<SlotMain> slotMain, Callback<void(bool, Decimal)> onUpdate) {
  _slotMain = slotMain;
  _virtualServer = slotMain->virtualServer();
  _updateUserCoin = std::move(onUpdate);
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) _profile = profile;
  _coin = _userLastCoin = _virtualServer->GetLastBalance();
  UpdateCoin(_coin, 0, true, false);
  if (IsDivision() || m_listening) return;
  m_listening = true;
  // These replies come through the game's executer, while the jackpot reply below comes through
  // the one of the machine's server. OnDestroy has to take each listener off the executer it was
  // added to.
  if (const Ref<WebExecuter> executer = _profile ? MasterExecuter() : nullptr) {
    executer->AddNetworkResponse<SlotCoinExchangeData>({this, &HudUserInfo::OnExchange});
    executer->AddNetworkResponse<PresentSlotPointResponse>({this, &HudUserInfo::OnPresent});
    executer->AddNetworkResponse<MessageRewardAllResponse>({this, &HudUserInfo::OnRewardAll});
    executer->AddNetworkResponse<MessageRewardResponse>({this, &HudUserInfo::OnReward});
    executer->AddNetworkResponse<GetCryptoPaybackPointResponse>({this, &HudUserInfo::OnPayback});
    executer->AddNetworkResponse<GetAllCryptoPaybackPointResponse>({this, &HudUserInfo::OnAllPayback});
  }
  if (const Ref<WebExecuter> executer = _virtualServer->Executer()) {
    executer->AddNetworkResponse<SlotMinutesJackpotRewardData>({this, &HudUserInfo::OnMinutesJackpot});
  }
}

// The new balance is `start` plus `add`, whatever `_coin` held before. The wallet is written only
// for an update on a real server connection, while the callback runs in any case and learns from
// its flag whether this was an update. The sound needs a positive `add`.
void HudUserInfo::UpdateCoin(Decimal start, Decimal add, bool isUpdate, bool isSound) {
  if (isSound && add.Sign() > 0 && _slotMain && _slotMain->Resource()) _slotMain->Resource()->PlaySound("bank_roll");
  _coin = start + add;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (isUpdate && IsServer() && master) master->wallet->UpdateValue(kSlotWalletKind, _coin);
  _updateUserCoin(isUpdate, _coin);
}

// Raises both amounts by the same value, so what is still unshown stays as it was: with 1200 shown
// and 1500 due, adding 100 gives 1300 and 1600, still 300 apart. A negative value lowers both.
void HudUserInfo::AddOutsideCoin(Decimal value, bool isSound) {
  if (!IsServer()) return;
  _virtualServer->RecvUserBalance();
  _userLastCoin += value;
  // The balance counts to it at once: one that grows longer has its new sizes painted here, not in a frame that counts.
  _slotMain->ReadyToCountTo(_coin + value, _slotMain->WinLoseAll.Value());
  UpdateCoin(_coin, value, true, isSound);
  // The held reply's balance moves by the same amount, so that what it pays at the end of a feature is not paid twice.
  if (_slotMain->slotBetData) _slotMain->slotBetData->lastBalance += value;
}

// The reply names neither the coin paid to nor the amount paid from; the exchange popup has booked both in the wallet
// by now, so the change is what the wallet holds beyond the machine's balance.
void HudUserInfo::OnExchange(const SlotCoinExchangeData& response) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!response.IsDone() || !master) return;
  // With the machine at 1000 and the wallet now at 1500, 500 is added; with the wallet at 700, the
  // change is -300. Afterwards `_coin` equals the wallet again.
  AddOutsideCoin(master->wallet->GetWalletCoin(kSlotWalletKind) - _coin, false);
}

void HudUserInfo::OnPresent(const PresentSlotPointResponse& response) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!response.IsDone() || !master) return;
  // Reckoned from the wallet as in OnExchange, so it too relies on the wallet holding the change
  // before this handler runs.
  AddOutsideCoin(master->wallet->GetWalletCoin(kSlotWalletKind) - _coin, false);
}

void HudUserInfo::OnRewardAll(const MessageRewardAllResponse& response) {
  if (!response.IsDone()) return;
  Decimal sum;
  for (const MessageRewardWalletData& each : response.walletList) {
    // One reply can carry rewards for several wallets, and more than one for the same wallet.
    // Those of the slot wallet are summed and booked in a single step.
    if (each.houseSeq == kSlotWalletKind) sum += each.gainPoint;
  }
  AddOutsideCoin(sum, false);
}

void HudUserInfo::OnReward(const MessageRewardResponse& response) {
  if (response.IsDone() && response.rewardKind == 18) AddOutsideCoin(response.rewardValue, false);
}

void HudUserInfo::OnPayback(const GetCryptoPaybackPointResponse& response) {
  if (response.IsDone()) AddOutsideCoin(response.payback, false);
}

void HudUserInfo::OnAllPayback(const GetAllCryptoPaybackPointResponse& response) {
  if (!response.IsDone()) return;
  for (const GetPaybackToCoinInfo& each : response.list) {
    // Unlike the mail rewards, the search ends at the first entry of the slot wallet, and an
    // amount of zero or less there books nothing.
    if (each.houseSeq != kSlotWalletKind) continue;
    if (each.point.Sign() > 0) AddOutsideCoin(each.point, false);
    return;
  }
}

void HudUserInfo::OnMinutesJackpot(const SlotMinutesJackpotRewardData& response) {
  // The one outside payment that plays the sound; the others pass false.
  if (response.IsDone() && response.rewardMoney.Sign() > 0) AddOutsideCoin(response.rewardMoney, true);
}

void HudUserInfo::OnDestroy() {
  if (m_listening) {
    // The executer is null when the game master is no longer available, and there is then nothing
    // to take the listeners off.
    if (const Ref<WebExecuter> executer = MasterExecuter()) {
      executer->RemoveNetworkResponse<SlotCoinExchangeData>({this, &HudUserInfo::OnExchange});
      executer->RemoveNetworkResponse<PresentSlotPointResponse>({this, &HudUserInfo::OnPresent});
      executer->RemoveNetworkResponse<MessageRewardAllResponse>({this, &HudUserInfo::OnRewardAll});
      executer->RemoveNetworkResponse<MessageRewardResponse>({this, &HudUserInfo::OnReward});
      executer->RemoveNetworkResponse<GetCryptoPaybackPointResponse>({this, &HudUserInfo::OnPayback});
      executer->RemoveNetworkResponse<GetAllCryptoPaybackPointResponse>({this, &HudUserInfo::OnAllPayback});
    }
    if (const Ref<WebExecuter> executer = _virtualServer ? _virtualServer->Executer() : nullptr) {
      executer->RemoveNetworkResponse<SlotMinutesJackpotRewardData>({this, &HudUserInfo::OnMinutesJackpot});
    }
  }
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  // Checked only after the listeners are gone, since their removal must not depend on a machine
  // having been set. The bookings below need both.
  if (!master || !_slotMain) return;
  // What the display has not shown yet: a prize still counting up when the player leaves.
  const Decimal unshown = _userLastCoin - _coin;
  // Writes the full amount due, not the one on display: leaving with 1200 shown and 1500 due
  // stores 1500. On a split screen the wallet is not written here.
  if (!IsDivision() && IsServer()) master->wallet->UpdateValue(kSlotWalletKind, _userLastCoin);
  // On a split screen the machines keep one result together, and it takes what this one had still to show.
  if (const Ref<SlotDivisionManager> division = IsDivision() ? SlotDivisionManager::Instance() : nullptr) {
    division->WinLoseAll.SetValue(division->WinLoseAll.Value() + unshown);
  }
  // The loss-limit record counts a loss as positive, in the slot points played.
  if (master->playerGoldStatusInfo) master->playerGoldStatusInfo->UpdateGoldStatus(-unshown, kSlotWalletKind);
}

// The bindings come before MakeGetAnimation, which looks up the parts it animates and builds
// nothing when one is missing. The announcement's group starts at alpha 0 and stays unseen until a
// jackpot plays the sequence.
void HudUserInfoUI::Init() {
  Bind<BaseAnimationText, AnimationTexts>();
  Bind<Text, Texts>();
  Bind<SkeletalView, SkeletonViews>();
  Bind<CanvasGroup, CanvasGroups>();
  Bind<Button, Buttons>();
  if (const Ref<CanvasGroup> get = Get<CanvasGroup>(ToInt(CanvasGroups::CanvasGet))) get->SetAlpha(0);
  MakeGetAnimation();
}

void HudUserInfoUI::SetUserInfoUI(Ref<SlotMain> slotMain, Decimal coin, Callback<> actionMoveObject) {
  _slotMain = slotMain;
  _virtualServer = slotMain->virtualServer();
  onMoveObject = std::move(actionMoveObject);
  if (!SlotData_Table::Windows().division) {
    if (const Ref<WebExecuter> executer = _virtualServer->Executer()) {
      executer->AddNetworkResponse<SlotMinutesJackpotRewardData>({this, &HudUserInfoUI::OnMinutesJackpot});
    }
  }
  UpdateCoinUI(coin, 1);
  // Registered so that MoveObjects is called on this object; OnDestroy takes it off the list
  // again.
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->AddMoveObject(this);
  if (!GameMaster::IsCreateInstance()) return;
  if (const Ref<Button> buyIn = GetButton(Buttons::ButtonDivisionBuyIn)) {
    buyIn->Clicked.Clear();
    buyIn->Clicked.Add(this, &HudUserInfoUI::OnClickExchange);
  }
  const Ref<Text> name = GetText(Texts::DivisionName);
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance(); name && profile && profile->playerName) {
    name->SetText(profile->playerName->GetText());
  }
}

// A press does nothing unless the server type is Server and the current machine is idle, so the
// exchange popup cannot be opened from here in the middle of a spin.
void HudUserInfoUI::OnClickExchange() {
  if (!_virtualServer || _virtualServer->ServerType() != eServerType::Server) return;
  if (!_slotMain->curMachine || _slotMain->curMachine->GetCurrState() != eState::Idle) return;
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::ExchangeSlotPoint);
}

void HudUserInfoUI::UpdateCoinUI(Decimal coin, Decimal duration) {
  if (const Ref<BaseAnimationText> text = Get<BaseAnimationText>(ToInt(AnimationTexts::DivisionUserCoin))) {
    text->OnUpdate(coin, {.duration = duration, .format = std::string(SlotUtils::BalanceFormat)});
  }
}

// Passes the call on only when sorting is not overridden; the object given is not used.
void HudUserInfoUI::MoveObjects(Ref<SceneObject>, bool isOverrideSorting) {
  if (!isOverrideSorting) onMoveObject();
}

void HudUserInfoUI::MakeGetAnimation() {
  const Ref<CanvasGroup> get = Get<CanvasGroup>(ToInt(CanvasGroups::CanvasGet));
  const Ref<Text> title = GetText(Texts::TextGetTitle);
  const Ref<Text> value = GetText(Texts::TextGetValue);
  if (!get || !title || !value) return;
  // Built once and replayed by OnMinutesJackpot. Joined tweens start together, so a run lasts
  // about 2.57 s: 0.25 to fade in, 1.5 to stand, 0.15 for the words to fade out and 0.6667 before
  // the group is hidden. The last step also brings back the left menu icon that OnMinutesJackpot
  // hid.
  _sequenceGet = SlotTween::Sequence(this, false, true)
                     .AppendCallback(this,
                                     [this] {
                                       if (const Ref<SkeletalView> view =
                                               Get<SkeletalView>(ToInt(SkeletonViews::SkeletonViewGet))) {
                                         view->SetSkin("default");
                                         view->Play("animation");
                                       }
                                     })
                     .Join(FadeTo(get, 1, 0.25s))
                     .Join(ScaleTo(title, kAnnouncedLarger, 0.1s).From())
                     .Join(FadeTo(title, 1, 0.1s))
                     .Join(ScaleTo(value, kAnnouncedLarger, 0.1s).From())
                     .Join(FadeTo(value, 1, 0.1s))
                     .AppendInterval(1.5s)
                     .Append(FadeTo(title, 0, 0.15s))
                     .Join(FadeTo(value, 0, 0.15s))
                     .AppendInterval(0.6667s)
                     .AppendCallback(this, [this, get] {
                       if (_slotMain) _slotMain->ShowMenuLeftIcon(true);
                       get->SetAlpha(0);
                     });
}

void HudUserInfoUI::ReadyToDrawItsAnnouncement() const {
  // From their own size to the larger one, wherever the tween that brings them in has left them (it stands them at the
  // larger one as it is made).
  for (const Texts words : {Texts::TextGetTitle, Texts::TextGetValue}) {
    const Ref<Text> text = GetText(words);
    // The factors are relative to the present scale. Words standing at 1.1 need 1 / 1.1, about
    // 0.91, up to 1; words standing at 1 need 1 up to 1.1. A missing text or a scale of zero is
    // skipped, which also avoids dividing by zero.
    const float standing = text ? text->Object()->LocalScale().x : 0;
    if (standing > 0) ReadyToDrawGlyphsOf(text, "", 1 / standing, kAnnouncedLarger / standing);
  }
  if (const Ref<SkeletalView> rays = Get<SkeletalView>(ToInt(SkeletonViews::SkeletonViewGet))) {
    ReadyToDrawScaled(rays->Object(), 1, 1);
  }
}

// Uses the same conditions as HudUserInfo::OnMinutesJackpot, so the announcement plays only for a
// reply that pays something. A further jackpot during a run starts the sequence again from the
// beginning.
void HudUserInfoUI::OnMinutesJackpot(const SlotMinutesJackpotRewardData& response) {
  if (!response.IsDone() || response.rewardMoney.Sign() <= 0) return;
  if (_slotMain) _slotMain->ShowMenuLeftIcon(false);
  _sequenceGet.Restart();
}

void HudUserInfoUI::OnDestroy() {
  if (const Ref<WebExecuter> executer = _virtualServer ? _virtualServer->Executer() : nullptr) {
    executer->RemoveNetworkResponse<SlotMinutesJackpotRewardData>({this, &HudUserInfoUI::OnMinutesJackpot});
  }
  // The table may already be unloaded by now, so it is asked for only while it is loaded.
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->RemoveMoveObject(this);
}

void HudWinCoin::Init() { Bind<BaseAnimationText, Objects>(); }

// The target is stored even in a layout without the text. Zero is set with duration 0, so a
// cleared counter does not count down; any other value counts with duration 1.
void HudWinCoin::UpdateWinCoin(Decimal value, eHudState) {
  m_target = value;
  if (const Ref<BaseAnimationText> text = Get<BaseAnimationText>(ToInt(Objects::TextWinCoin))) {
    text->OnUpdate(value, {.duration = value.Sign() == 0 ? Decimal(0) : Decimal(1),
                           .format = std::string(SlotUtils::BalanceFormat)});
  }
}

// Gives the object of the text itself, so a layout without that text has no place to offer and
// returns null.
Ref<SceneObject> HudWinCoin::TransWinCoin() const {
  const Ref<BaseAnimationText> text = Get<BaseAnimationText>(ToInt(Objects::TextWinCoin));
  return text ? text->Object() : nullptr;
}

void HudPaylines::Describe(Fields& fields) { OPTIONAL_FIELDS(root, text); }

// An empty text hides the whole root, so no empty frame is left standing.
void HudPaylines::SetText(std::string_view txt) {
  GameUtil::SafeActive(root, !txt.empty());
  GameUtil::SafeText(text, txt);
}

REGISTER_COMPONENT(HudUserInfo);
REGISTER_COMPONENT(HudUserInfoUI);
REGISTER_COMPONENT(HudWinCoin);
REGISTER_COMPONENT(HudPaylines);
REGISTER_COMPONENT(HudPurchase);

}  // namespace quellin
