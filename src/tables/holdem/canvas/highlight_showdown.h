#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/asset.h"
#include "net/socket/packets/holdem.h"
#include "tables/common/results/win_result.h"
#include "tables/holdem/canvas/holdem_amount_panel.h"

namespace quellin {

class Image;
class RectTransform;
class Sprite;
class Text;
class Texture;
class TextureView;

// One hand of the all-in showdown overlay: who holds it, the two cards big, the hand so far on a ground that turns
// gold for the leader, the crown, the chance of winning and, at the end, the place.
class HighlightShowdownPlayerItem final : public Component {
 public:
  static constexpr std::array<std::string_view, 4> RANKING_KEY = {"HOLDEM_HUD_RANK_FIRST", "HOLDEM_HUD_RANK_SECOND",
                                                                  "HOLDEM_HUD_RANK_THIRD", "HOLDEM_HUD_RANK_FOURTH"};

  void Describe(Fields& fields) override;

  void ActiveCard(const std::string& nickname, int index, const std::vector<uint8_t>& cards,
                  const std::vector<int>& topList, const std::vector<uint8_t>& publicCards, int ranking);
  void UpdateHandsName(const std::vector<uint8_t>& cards, const std::vector<int>& topList, bool isFinal);
  void UpdateTop(bool isTop, bool isFinal);
  // Acts only on its own seat; -1 clears the place and the chance.
  void UpdateRanking(int index, int ranking);
  // -1 or below: not worked out, so nothing is shown.
  void UpdateWinRatio(double ratio);
  void ResetRanking();
  void ResetWinRatio();
  // The player as the seat's highlight camera draws them; none hides the picture.
  void SetPicture(std::shared_ptr<Texture> picture);
  // Empty while none is shown.
  std::shared_ptr<Texture> Picture() const;

  int PlayerIndex() const { return m_playerIndex; }
  std::string HandNameText() const;
  std::string ChanceText() const;
  std::string RankingText() const;
  bool IsTopShown() const;

 private:
  Ref<Text> m_nickname;
  std::vector<Ref<Image>> m_playerCards;
  Ref<TextureView> m_picture;
  Ref<Image> m_handNameBg;
  Ref<Text> m_handName;
  Ref<SceneObject> m_rankingObj;
  Ref<Text> m_ranking;
  Ref<Text> m_winningPercentage;
  Ref<SceneObject> m_topIcon;
  std::vector<AssetRef<Sprite>> m_bigCardSpr, m_handNameBgSprs;
  std::vector<uint8_t> m_originCards;
  int m_playerIndex = -1;
};

// The overlay of an all-in showdown of up to four hands, one row each, over the table: the hands so far, the leaders
// crowned, each chance of winning and the pot; at the result the places. It pushes the lobby's side panel and profile
// bar aside while it is open and lends its close button to the side panel.
class HighlightShowdown final : public HoldemAmountPanel {
 public:
  using Hands = std::vector<std::pair<int, std::vector<uint8_t>>>;  // seat, cards; in the order given
  using Users = std::vector<std::optional<User>>;

  void Describe(Fields& fields) override;

  // `allPlayerCards` is the caller's, which the overlay empties when it ends; it must outlive the overlay.
  void Init(const Users& players, Hands& allPlayerCards, const std::vector<uint8_t>& dealerCards,
            const std::vector<int>& topList);
  void UpdatePanel(const std::vector<uint8_t>& cards, const std::vector<int>& topList, bool isFinal);
  // By seat.
  void UpdateWinRatio(const std::map<int, double>& ratioList);
  void UpdateRanking(int index, int ranking);
  void ActiveTotalBetting(WinResult::CHIP_KIND kind, Decimal value, bool isBBState, Decimal BBValue);
  // Also on a closed overlay: the table ends it at every change.
  void EndShowdown();
  void UpdateCurrency();
  // The dealer as the highlight's dealer camera draws them, behind the columns.
  void SetDealerPicture(std::shared_ptr<Texture> picture);
  // What stays up over the table through the showdown, and so must not lie under a hand: the table's count of
  // watchers. The overlay's own close button counts too.
  void KeepClearOf(std::vector<Ref<SceneObject>> parts) { m_keepClearOf = std::move(parts); }
  bool IsActiveHighlight() const { return m_isShow; }
  const std::vector<Ref<HighlightShowdownPlayerItem>>& Rows() const { return m_playerItems; }
  std::string PotText() const;

  // Chances of winning alone, spread so that they sum to one: the share of ties goes to every hand, and with nothing
  // known (all 0, or all -1 for not worked out) each hand gets an equal share.
  static std::vector<double> ReCalculateRatioDict(const std::vector<double>& ratios);
  static std::map<int, double> ReCalculateRatioDict(const std::map<int, double>& ratios);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
  void ResetUI();
  void FirstShow();
  void ArrangeRows();

  std::vector<Ref<HighlightShowdownPlayerItem>> m_playerItems;
  Ref<TextureView> m_dealerPicture;
  Ref<Image> m_potIcon;
  Ref<Text> m_potText;
  Ref<Text> m_currencySymbol;
  Ref<RectTransform> m_closeButtonRect;
  Vec2 m_initPos{};
  Hands* m_allPlayerCards = nullptr;
  Routine m_potRoll;
  std::vector<Ref<SceneObject>> m_keepClearOf;
};

}  // namespace quellin
