#pragma once

#include <string>
#include <vector>

#include "core/cache_object.h"
#include "engine/animation/tween.h"
#include "engine/base/asset.h"
#include "engine/base/decimal.h"
#include "engine/render/sprite.h"

namespace quellin {

class AudioSource;
class CanvasGroup;
class Image;
class Text;
struct MileageResult;

// Writes an amount into rows of digit images, from the units leftwards, with a separator after each third digit.
struct DigitRow {
  // The slot that each character takes, the last slot holding the units; and the separator slots shown.
  struct Layout {
    std::vector<std::pair<int, int>> digits;  // slot, digit
    int separators = 0;
  };
  static Layout Lay(std::string_view digits, int slotCount);
  // The sprites that a rolling digit shows before it settles, ending on itself: digit + 21 steps.
  static std::vector<int> Roll(int digit);

  static void Hide(const std::vector<Ref<Image>>& digits, const std::vector<Ref<Image>>& separators);
  // The first `count` separators, in the second of their sprites where there are two.
  static void ShowSeparators(const std::vector<Ref<Image>>& separators, int count,
                             const std::vector<AssetRef<Sprite>>& sprites);
  // Shows that slot with that digit's sprite; a slot or a digit without one is passed over.
  static void Write(const std::vector<Ref<Image>>& digits, int slot, int digit,
                    const std::vector<AssetRef<Sprite>>& sprites);
  // A '#' for each digit shown.
  static std::string Shown(const std::vector<Ref<Image>>& digits);
};

// An overlay that counts an amount up in rolling digits, shows its coin and perhaps a reward, fades and destroys
// itself, and may credit the amount to the wallet first, once.
class WinResult final : public CacheObject {
 public:
  NAMED_ENUM(CHIP_KIND, NONE, SILVER, GOLD, CLUB);
  NAMED_ENUM(REWARD_TYPE, NONE, DAILY, TIME_EVENT);

  void Describe(Fields& fields) override;

  void ActiveCountingChips(CHIP_KIND kind, int64_t number, REWARD_TYPE type);
  void ActiveWinResultCounting(CHIP_KIND kind, int64_t value);
  Routine ActiveInformationValueCounting(CHIP_KIND kind, int64_t value, Callback<> afterAction);
  void SetRewardIcon(REWARD_TYPE type);
  void SetCoinIcon(CHIP_KIND kind);
  void ResetNumber();
  void OnClickSkip();
  void FadeIN();
  std::string ShownDigits() const;

 private:
  void OnCreate() override;
  void OnDisable() override { StopCountingSound(); }
  static CHIP_KIND Resolve(CHIP_KIND kind);
  Routine CoActiveNumber(CHIP_KIND kind, int64_t number, REWARD_TYPE type, bool isConnectFloatingValue);
  Routine SetEffectNumberImmediately(CHIP_KIND kind, int64_t targetNum, bool isImmediately, Callback<> afterAction);
  Routine CoEffectNumber(CHIP_KIND kind, int index, int digit);
  Routine CoDestroy(CHIP_KIND kind, bool isConnectFloatingValue);
  void Credit();
  // The counting sound loops, so a count that is cut short, or followed by another, stops the one it kept; a stopped
  // source goes back to the sound manager's pool for another effect, so it is let go at once.
  void KeepCountingSound(Ref<AudioSource> source);
  void StopCountingSound();

  // Between two steps of a rolling digit.
  static constexpr Seconds numChangeCooltime = 0.001s;

  Ref<SceneObject> m_background, rewardObj;
  Ref<Image> rewardIcon, rewardWhiteIcon, coinIcon;
  std::vector<AssetRef<Sprite>> rewardSprites, rewardWhiteSprites, coinSprites;
  std::vector<AssetRef<Sprite>> number0to9CompSprites, number0to9CashSprites, commaSprs;
  std::vector<Ref<Image>> numberObjs, commaObjs;
  Ref<CanvasGroup> canvasGroup;
  int m_clickCount = 0;
  int64_t m_targetNum = 0;
  bool m_isConnectFloating = false, m_credited = false;
  CHIP_KIND m_useChipKind = CHIP_KIND::NONE;
  Routine m_effectNumberCrt, m_effectNumberSeparatelyCrt, m_destroyCrt;
  Ref<AudioSource> m_audioSource;
  Tween m_fadeTween;
};

// The base of the tables' result panels: it shows and closes the panel, rolls the won amount in digits after the
// panel's entrance, plays the win sound and shows the mileage earned.
class TableGameWinsPanel : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  virtual void FinishFadeInAnim();
  virtual void Show();
  virtual void Close();
  Routine SetEffectNumberImmediately(Decimal targetNum, bool isImmediately);
  void SetMileage(const std::vector<MileageResult>& mileageList);
  std::string ShownDigits() const;

 protected:
  Ref<Image> m_resultCoinIcon;
  Ref<SceneObject> m_mileageObj;
  Ref<Text> m_mileageText;
  std::vector<Ref<Image>> numberObjs, commaObjs;
  std::vector<AssetRef<Sprite>> number0to9CompSprites, number0to9CashSprites, commaSprs, m_coinSprs;
  Decimal m_resultCoinValue;

 private:
  void OnEnable() override;
  Routine WinSound();
  Routine CoEffectNumber(int index, int digit);

  // Between two steps of a rolling digit: the panel's roll is slower than the overlay's.
  static constexpr Seconds numChangeCooltime = 0.015s;

  Ref<AudioSource> m_chipCountingAudio;
  float originalVolume = 1;
};

}  // namespace quellin
