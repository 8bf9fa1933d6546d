#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/cache_object.h"
#include "engine/base/asset.h"

namespace quellin {

class CanvasGroup;
class Image;
class Sprite;
class Text;

// Asks, for five seconds, which of the player's two cards to show: none, both, the first or the second. The answer
// is a `CARD::CardOpenType`, given once to whoever opened it; no answer in time shows none.
class HoldemResultCardSelectPanel final : public CacheObject {
 public:
  static constexpr int kSeconds = 5;

  void Describe(Fields& fields) override;

  void SetCardData(const std::array<uint8_t, 2>& cards, Callback<void(int)> action);
  void Active();
  void Deactive();
  void OnClickSelect(int index);
  bool IsAccepting() const { return isActive; }

 private:
  Routine FadeIn();
  Routine FadeOut();
  Routine CountDown();
  void Preview(int image, uint8_t card);

  std::vector<AssetRef<Sprite>> CardImageSprite;
  Ref<CanvasGroup> canvasGroup;
  Ref<Text> Timer;
  std::vector<Ref<Image>> Cards;
  Routine fadeRoutine, m_countDown;
  bool isActive = false;
  Callback<void(int)> ClickAction;
};

}  // namespace quellin
