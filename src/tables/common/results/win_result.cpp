/*
 * Shows a won amount as a row of digit images that roll up to their values. DigitRow turns a
 * number into slots, separators and rolling steps, and both panels use it. WinResult counts the
 * amount, holds it, fades and destroys itself, crediting the wallet on the way if asked to; a
 * click on skip shortens each of these stages, and m_clickCount tells which one is running.
 * TableGameWinsPanel is shown and closed repeatedly instead, and starts its count when
 * FinishFadeInAnim is called.
 */
#include "tables/common/results/win_result.h"

#include <algorithm>

#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "engine/audio/audio_source.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "fx/sound_manager.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/models/hand_rewards.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

// Has to be a multiple of 10, or Roll would not end on the digit asked for.
constexpr int kExtraRolls = 20;
constexpr Seconds kDigitGap = 0.05s;

// Gives null for an index outside the list, which lets callers leave an image as it is when a
// sprite or slot is missing.
template <class T>
const T* At(const std::vector<T>& items, int index) {
  return index >= 0 && index < std::ssize(items) ? &items[index] : nullptr;
}

}  // namespace

REGISTER_COMPONENT(WinResult);
REGISTER_COMPONENT(TableGameWinsPanel);

// DigitRow

DigitRow::Layout DigitRow::Lay(std::string_view digits, int slotCount) {
  // Works from the last character, so the number is aligned to the right end of the row. With 10
  // slots, "12345" puts 5 in slot 9 and 1 in slot 5, and has one separator.
  Layout layout;
  int counter = 0;
  const int length = static_cast<int>(digits.size());
  for (int i = 0; i < length; ++i) {
    // A separator is counted only when a fourth character follows a group of three, so "123456"
    // has one and "1234567" has two.
    if (counter == 3) {
      ++layout.separators;
      counter = 1;
    } else {
      ++counter;
    }
    const char character = digits[length - 1 - i];
    // A number longer than the row yields negative slots, which Write ignores.
    if (character >= '0' && character <= '9') layout.digits.push_back({slotCount - 1 - i, character - '0'});
  }
  return layout;
}

std::vector<int> DigitRow::Roll(int digit) {
  std::vector<int> steps;
  // For 3 the steps run from 0 to 23, shown modulo 10: two full turns, then 0, 1, 2, 3.
  for (int step = 0; step <= digit + kExtraRolls; ++step) steps.push_back(step % 10);
  return steps;
}

void DigitRow::Hide(const std::vector<Ref<Image>>& digits, const std::vector<Ref<Image>>& separators) {
  for (const Ref<Image>& slot : digits) slot->Object()->SetActive(false);
  for (const Ref<Image>& slot : separators) slot->Object()->SetActive(false);
}

void DigitRow::ShowSeparators(const std::vector<Ref<Image>>& separators, int count,
                              const std::vector<AssetRef<Sprite>>& sprites) {
  // Separators light up from entry 0, so 1234 shows that one alone and the list has to begin at
  // the thousands.
  for (int s = 0; s < count && s < std::ssize(separators); ++s) {
    separators[s]->Object()->SetActive(true);
    if (sprites.size() > 1) separators[s]->SetSprite(sprites[1]);
  }
}

void DigitRow::Write(const std::vector<Ref<Image>>& digits, int slot, int digit,
                     const std::vector<AssetRef<Sprite>>& sprites) {
  if (const auto* image = At(digits, slot)) {
    (*image)->Object()->SetActive(true);
    if (const auto* sprite = At(sprites, digit)) (*image)->SetSprite(*sprite);
  }
}

std::string DigitRow::Shown(const std::vector<Ref<Image>>& digits) {
  std::string shown;
  for (const Ref<Image>& slot : digits) {
    // One mark for each lit slot: the result tells how many digits are up, not which ones.
    if (slot->Object()->IsActive()) shown += '#';
  }
  return shown;
}

// WinResult

void WinResult::Describe(Fields& fields) {
  REQUIRED_FIELDS(numberObjs, number0to9CompSprites, number0to9CashSprites);
  OPTIONAL_FIELDS(m_background, rewardObj, rewardIcon, rewardWhiteIcon, rewardSprites, rewardWhiteSprites, coinIcon,
                  coinSprites, commaObjs, commaSprs);
  fields.Action("OnClickSkip", &WinResult::OnClickSkip);
}

void WinResult::OnCreate() { canvasGroup = Object()->GetOrAddComponent<CanvasGroup>(); }

WinResult::CHIP_KIND WinResult::Resolve(CHIP_KIND kind) {
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  // NONE stands for the wallet chosen in the profile. Without a profile it stays NONE, and
  // CoEffectNumber then draws no digits.
  return kind != CHIP_KIND::NONE || !profile ? kind : CHIP_KIND{ToInt(profile->walletKind)};
}

void WinResult::ActiveCountingChips(CHIP_KIND kind, int64_t number, REWARD_TYPE type) {
  if (GameUIManager::Instance()) GameUIManager::Instance()->PushTopArae(Object());
  kind = Resolve(kind);
  GameUtil::SafeActive(m_background, true);
  // The final true makes the amount go to the wallet when the panel ends; ActiveWinResultCounting
  // passes false and only displays it.
  m_effectNumberCrt = Start(CoActiveNumber(kind, number, type, true));
}

void WinResult::ActiveWinResultCounting(CHIP_KIND kind, int64_t value) {
  kind = Resolve(kind);
  GameUtil::SafeActive(m_background, false);
  m_effectNumberCrt = Start(CoActiveNumber(kind, value, REWARD_TYPE::NONE, false));
}

// Runs inside the caller's routine and never reaches CoDestroy, so the panel stays up with its
// number and nothing is credited.
Routine WinResult::ActiveInformationValueCounting(CHIP_KIND kind, int64_t value, Callback<> afterAction) {
  Object()->SetActive(true);
  ResetNumber();
  co_await Delay(0.45s);
  canvasGroup->SetAlpha(0);
  co_await FadeTo(canvasGroup, 1, 0.2s);
  kind = Resolve(kind);
  GameUtil::SafeActive(m_background, false);
  SoundManager::Instance()->PlayFXCallBack({this, &WinResult::KeepCountingSound}, SOUND_TYPE::FX_EffectNumber);
  SetCoinIcon(kind);
  m_useChipKind = kind;
  m_targetNum = value;
  // The panel may have been switched off during the waits above, in which case the count and
  // afterAction are both skipped.
  if (Object()->IsActive()) co_await SetEffectNumberImmediately(kind, value, false, afterAction);
}

void WinResult::SetRewardIcon(REWARD_TYPE type) {
  GameUtil::SafeActive(rewardObj, true);
  // Sprite lists start at enum value 1, so value 0 gives index -1 and leaves the icon's image
  // alone.
  const int index = ToInt(type) - 1;
  if (const auto* sprite = At(rewardSprites, index); sprite && rewardIcon) rewardIcon->SetSprite(*sprite);
  if (const auto* sprite = At(rewardWhiteSprites, index); sprite && rewardWhiteIcon)
    rewardWhiteIcon->SetSprite(*sprite);
}

void WinResult::SetCoinIcon(CHIP_KIND kind) {
  if (!coinIcon) return;
  coinIcon->Object()->SetActive(kind != CHIP_KIND::NONE);
  if (const auto* sprite = At(coinSprites, ToInt(kind) - 1)) coinIcon->SetSprite(*sprite);
}

void WinResult::ResetNumber() { DigitRow::Hide(numberObjs, commaObjs); }

Routine WinResult::CoActiveNumber(CHIP_KIND kind, int64_t number, REWARD_TYPE type, bool isConnectFloatingValue) {
  ResetNumber();
  if (SoundManager::IsCreateInstance())
    SoundManager::Instance()->PlayFXCallBack({this, &WinResult::KeepCountingSound}, SOUND_TYPE::FX_EffectNumber, true);
  if (type != REWARD_TYPE::NONE) SetRewardIcon(type);
  SetCoinIcon(kind);
  // Kept in fields because OnClickSkip and Credit need them after this routine has been stopped or
  // has ended.
  m_useChipKind = kind;
  m_targetNum = number;
  m_isConnectFloating = isConnectFloatingValue;
  co_await SetEffectNumberImmediately(kind, number, false, {});
  m_destroyCrt = Start(CoDestroy(kind, isConnectFloatingValue));
}

Routine WinResult::SetEffectNumberImmediately(CHIP_KIND kind, int64_t targetNum, bool isImmediately,
                                              Callback<> afterAction) {
  const DigitRow::Layout layout = DigitRow::Lay(std::to_string(targetNum), static_cast<int>(numberObjs.size()));
  DigitRow::ShowSeparators(commaObjs, layout.separators, commaSprs);
  for (const auto& [slot, digit] : layout.digits) {
    if (isImmediately) {
      DigitRow::Write(numberObjs, slot, digit, number0to9CashSprites);
      co_await NextFrame();
    } else {
      // Each digit rolls in a routine of its own, started from the right 0.05 seconds apart, so
      // neighbouring digits turn at the same time.
      m_effectNumberSeparatelyCrt = Start(CoEffectNumber(kind, slot, digit));
      co_await Delay(kDigitGap);
    }
  }
  // Counted from the last digit's start and its gap, not from the end of its roll. Five digits
  // take 5 x 0.05 + 0.25 = 0.5 seconds until afterAction is called.
  co_await Delay(0.25s);
  if (afterAction) afterAction();
  StopCountingSound();
}

Routine WinResult::CoEffectNumber(CHIP_KIND kind, int index, int digit) {
  // stays valid: this panel's own sprites, whose routines stop with it
  const std::vector<AssetRef<Sprite>>* sprites = kind == CHIP_KIND::SILVER ? &number0to9CompSprites
                                                 : kind == CHIP_KIND::GOLD || kind == CHIP_KIND::CLUB
                                                     ? &number0to9CashSprites
                                                     : nullptr;
  // stays valid: the loop keeps the steps that it was given
  for (const int step : DigitRow::Roll(digit)) {
    if (sprites) DigitRow::Write(numberObjs, index, step, *sprites);
    co_await Delay(numChangeCooltime);
  }
}

Routine WinResult::CoDestroy(CHIP_KIND, bool isConnectFloatingValue) {
  StopCountingSound();
  // Marks the count as over, so that the next click on skip ends the panel instead of completing
  // the number.
  ++m_clickCount;
  co_await Delay(1s);
  m_fadeTween = FadeTo(canvasGroup, 0, 0.5s);
  // Covers the half-second fade and another half second after it; the panel goes 2 seconds after
  // the count ended.
  co_await Delay(1s);
  if (isConnectFloatingValue) Credit();
  Object()->Destroy();
}

void WinResult::Credit() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  // Both the timed end and a skip can come here, and the flag lets the amount be added once only.
  // Without a GameMaster the flag stays unset.
  if (m_credited || !master) return;
  m_credited = true;
  const int kind = ToInt(m_useChipKind);
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance())
    profile->FloatingCoin(Decimal(m_targetNum), kind);
  // A kind, not a coin: the club's kind is the house coin's.
  master->wallet->AddValue(WalletKind{kind}, Decimal(m_targetNum));
}

void WinResult::KeepCountingSound(Ref<AudioSource> source) {
  // A source that arrives while another is held replaces it, so the earlier one is stopped rather
  // than left playing with no reference to it.
  StopCountingSound();
  m_audioSource = source;
}

void WinResult::StopCountingSound() {
  if (m_audioSource) m_audioSource->Stop();
  m_audioSource = {};
}

void WinResult::OnClickSkip() {
  if (m_clickCount == 0) {
    // Also keeps CoActiveNumber from reaching its own CoDestroy, which would run beside the one
    // started below.
    m_effectNumberCrt.Stop();
    m_effectNumberSeparatelyCrt.Stop();
    Start(SetEffectNumberImmediately(m_useChipKind, m_targetNum, true, {}));
    m_destroyCrt = Start(CoDestroy(m_useChipKind, m_isConnectFloating));
  } else if (m_clickCount == 1) {
    // From 2 on, neither branch applies and further clicks do nothing.
    ++m_clickCount;
    m_destroyCrt.Stop();
    m_fadeTween.Kill();
    // The stopped CoDestroy would have credited the amount after its waits, so it has to be done
    // here before the panel goes.
    if (m_isConnectFloating) Credit();
    Object()->Destroy();
  }
}

// Takes the panel's alpha to 0 in a quarter of a second; the object itself remains.
void WinResult::FadeIN() { FadeTo(canvasGroup, 0, 0.25s); }

std::string WinResult::ShownDigits() const { return DigitRow::Shown(numberObjs); }

// TableGameWinsPanel

void TableGameWinsPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(numberObjs, number0to9CashSprites);
  OPTIONAL_FIELDS(m_resultCoinIcon, m_mileageObj, m_mileageText, commaObjs, number0to9CompSprites, commaSprs,
                  m_coinSprs);
  fields.Action("FinishFadeInAnim", &TableGameWinsPanel::FinishFadeInAnim);
}

void TableGameWinsPanel::Show() {
  // Clears the last result, since this panel is reused; the coin icon returns in FinishFadeInAnim.
  DigitRow::Hide(numberObjs, commaObjs);
  GameUtil::SafeActive(m_resultCoinIcon, false);
  Object()->SetActive(true);
  // Emotions are off while the panel is up, and Close turns them on again, so the two calls belong
  // in pairs.
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) master->ActiveEmotion(false);
}

void TableGameWinsPanel::Close() {
  DigitRow::Hide(numberObjs, commaObjs);
  Object()->SetActive(false);
  GameUtil::SafeActive(m_mileageObj, false);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) master->ActiveEmotion(true);
}

void TableGameWinsPanel::FinishFadeInAnim() {
  GameUtil::SafeActive(m_resultCoinIcon, true);
  // Reads m_resultCoinValue at this moment, so the amount must be set before the action fires.
  Start(SetEffectNumberImmediately(m_resultCoinValue, false));
}

Routine TableGameWinsPanel::SetEffectNumberImmediately(Decimal targetNum, bool isImmediately) {
  if (SoundManager::IsCreateInstance())
    m_chipCountingAudio = SoundManager::Instance()->GetPlayFXAsync(SOUND_TYPE::FX_EffectNumber);
  // Whole amounts only: a point has no digit.
  const DigitRow::Layout layout = DigitRow::Lay(targetNum.Truncate().ToString(), static_cast<int>(numberObjs.size()));
  DigitRow::ShowSeparators(commaObjs, layout.separators, commaSprs);
  for (const auto& [slot, digit] : layout.digits) {
    if (isImmediately) {
      DigitRow::Write(numberObjs, slot, digit, number0to9CompSprites);
      co_await NextFrame();
    } else {
      Start(CoEffectNumber(slot, digit));
      co_await Delay(kDigitGap);
    }
  }
  // The rest only fades the counting sound, so without a source the routine is done.
  if (!m_chipCountingAudio) co_return;
  originalVolume = m_chipCountingAudio->Volume();
  co_await Delay(0.5s);
  // The fade holds its own reference, so a later count that replaces m_chipCountingAudio does not
  // have its source faded by this one.
  const Ref<AudioSource> audio = m_chipCountingAudio;
  co_await ValueFromTo(this, originalVolume, 0, 0.5s, [audio](float volume) {
    if (audio) audio->SetVolume(volume);
  });
  // Gives the source back its former volume, which would otherwise stay at 0 for its next use.
  if (audio) audio->SetVolume(originalVolume);
}

Routine TableGameWinsPanel::CoEffectNumber(int index, int digit) {
  // stays valid: the loop keeps the steps that it was given
  for (const int step : DigitRow::Roll(digit)) {
    DigitRow::Write(numberObjs, index, step, number0to9CashSprites);
    co_await Delay(numChangeCooltime);
  }
}

void TableGameWinsPanel::OnEnable() { Start(WinSound()); }

Routine TableGameWinsPanel::WinSound() {
  // Undoes a fade that was cut off before it could restore the volume.
  if (m_chipCountingAudio) m_chipCountingAudio->SetVolume(1);
  co_await Delay(1.5s);
  SoundManager::PlayFXIfAny(SOUND_TYPE::FX_GameWin);
}

void TableGameWinsPanel::SetMileage(const std::vector<MileageResult>& mileageList) {
  if (!GameMaster::IsCreateInstance() || !m_mileageObj) return;
  const std::string& me = GameMaster::PlayerName();
  for (const MileageResult& entry : mileageList) {
    if (entry.nickname != me) continue;
    m_mileageObj->SetActive(true);
    if (m_mileageText) m_mileageText->SetText(Format("N0", entry.addMileage));
    // The first entry under the player's name is the one shown. With none, the mileage object is
    // left as it was, which after Close means hidden.
    return;
  }
}

std::string TableGameWinsPanel::ShownDigits() const { return DigitRow::Shown(numberObjs); }

}  // namespace quellin
