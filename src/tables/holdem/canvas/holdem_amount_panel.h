#pragma once

#include <string>
#include <vector>

#include "core/cache_object.h"
#include "engine/base/asset.h"
#include "engine/base/decimal.h"
#include "net/socket/packets/holdem.h"

namespace quellin {

class Camera;
class CanvasGroup;
class Image;
class Sprite;
class Text;

// The hold'em panels that show the pot: its text in coins, tournament chips or big blinds, rolled in from the right,
// with its fiat value under it. The pot's state is kept here for each of them; by default a panel starts hidden,
// follows the exchange rate and at the end slides to the winner's seat, as the hand's end panels do.
class HoldemAmountPanel : public CacheObject {
 public:
  // "#,0.#####" in the table's coin; "0" for nothing.
  static std::string MoneyText(Decimal value);
  // The amount over the big blind, cut to two decimals and shown with one; "0 BB" for nothing.
  static std::string BlindText(Decimal value, Decimal bigBlind);
  // The viewer's rake and payback at a hand's end: "0" for nothing, in either display.
  static std::string ShareText(Decimal value, bool isBBState, Decimal bigBlind);
  // The rake that the viewer at `myIndex` paid and the payback that the viewer got, from the hand's result, in those
  // two texts.
  static void ShowViewersShare(const RESULT& result, int myIndex, bool isBBState, Decimal bigBlind, Text& rakeText,
                               Text& paybackText);

  // Where a hand's end is told over the table. Seen from above, the seats' boxes ring the felt, and the panel makes
  // way for whatever `around` holds on the screen: it shrinks from `kFromAbove` of its size, to no less than
  // `kLeast`, and moves up or down until `window` is clear of them and on the screen; where nothing fits it stands
  // as laid out. In any other view it stands as laid out. Once on its way to the winner's seat it is left alone,
  // whatever comes or goes around it, until it opens again.
  void MakeWay(const RectTransform& window, const std::vector<Rect>& around, bool isTopView);
  static constexpr float kFromAbove = 0.8f, kLeast = 0.6f;

  bool IsShow() const { return m_isShow; }
  // The seat that the panel slides to, seen through that camera.
  void SetDeactiveTarget(Ref<Camera> cam, Ref<SceneObject> target);
  void UpdateCurrencyValue();

 protected:
  // Made hidden and see-through; the fiat value follows the exchange rate.
  void OnCreate() override;
  void OnDestroy() override;
  // Towards the target seat, with its sound.
  void SlideToTarget();
  // At its full size where it is laid out, as a panel opens.
  void StandAsLaidOut();

  // The digits settle from the last to the first, a tenth of a second each, and a comma comes at once. A label
  // that already shows the amount is left alone.
  Routine CoChangeAmountText(Ref<Text> label, std::string amount);

  // The fiat value of the pot under its amount, which shrinks while the line shows.
  static void ShowCurrencyLine(Ref<SceneObject> potRect, Ref<SceneObject> currency, Ref<Text> currencyValue,
                               Decimal pot);

  // The cards of a hand's end. A card byte beyond the sprites shows the blank, entry 0.
  static void ShowCard(Ref<Image> image, uint8_t card, const std::vector<AssetRef<Sprite>>& sprites);
  // A card outside the winning five fades; with no five named, every card does.
  static bool CheckMaskActive(uint8_t card, const std::vector<int>& cardSetList);
  Routine coFadeCard(Ref<Image> card);
  // One of the winning five rises, then its frame lights.
  Routine coOpenCard(Ref<Image> card, Ref<SceneObject> frame);
  // Blank faces, opaque, back in place, frames off.
  static void ResetCards(const std::vector<const std::vector<Ref<Image>>*>& images,
                         const std::vector<const std::vector<Ref<SceneObject>>*>& frames,
                         const AssetRef<Sprite>& blank);
  static std::vector<bool> LitFrames(const std::vector<const std::vector<Ref<SceneObject>>*>& frames);

  Ref<SceneObject> m_potRect;
  Ref<SceneObject> m_currency;
  Ref<Text> m_currencyValue;
  Decimal m_potValue;
  bool m_isShow = false;
  bool m_isOnItsWay = false;  // to the winner's seat
  Ref<RectTransform> m_myRect;
  Ref<CanvasGroup> m_myCanvasGroup;
  Ref<Camera> m_targetCam;
  Ref<SceneObject> m_targetTrs;
};

}  // namespace quellin
