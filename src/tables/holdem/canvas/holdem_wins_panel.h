#pragma once

#include <array>
#include <optional>
#include <vector>

#include "net/socket/packets/holdem.h"
#include "tables/common/results/win_result.h"
#include "tables/holdem/rules/card_set.h"

namespace quellin {

class CanvasGroup;
class ScrollView;

// One player of a hand's result below the winner: place, name, hand and amount.
class HoldemWinsPanelUser final : public Component {
 public:
  void Describe(Fields& fields) override;

  // `place` counts from 1; `winer` is not read.
  void Init(bool isMe, const User* user, const WINER* winer, Decimal amount, const std::string& handName, int place);

 private:
  Ref<Image> Symbol, Frame, m_resultCoinIcon;
  Ref<Text> UserName, Rank, HandName, Amount;
  std::vector<AssetRef<Sprite>> m_coinSprs;
  AssetRef<Sprite> m_tournamnetCoin;
};

// The end of a hold'em hand, celebrated: the best hand, the top winner with the amount counted up, the winner's cards
// and the board with the winning five raised, and below, when more took part, a list of the others that scrolls once.
class HoldemWinsPanel final : public TableGameWinsPanel {
 public:
  using Users = std::vector<std::optional<User>>;

  void Describe(Fields& fields) override;

  // `posIndex` is the viewer's seat, `users` the seats, `dealerCard` the board (0 where none is dealt).
  void Show(int posIndex, Users& users, const std::vector<uint8_t>& dealerCard, const RESULT& result);
  void Close() override;
  void FinishFadeInAnim() override;

  void SetWinUser(int posIndex, Users& users, const std::vector<uint8_t>& dealerCard, const RESULT& result);
  void SetManyUser(int posIndex, const Users& users, const RESULT& result);
  // The text keys of the hands by rank, which every panel of a hand's end names them with.
  static constexpr const std::array<std::string_view, 11>& HAND_KEY_NAME = CardSet::kHandKeys;
  // Of a hand's rank: 0 the royal flush, 10 the high card; past the end, the first.
  static std::string GetHandName(int rank);
  const std::vector<Ref<HoldemWinsPanelUser>>& Rows() const { return WinsManyUsers; }

 private:
  using TableGameWinsPanel::Show;

  Routine ShowRoutine(int posIndex, Users* users, std::vector<uint8_t> dealerCard, RESULT result);
  Routine AutoScroll();
  Routine coFadeCard(Ref<Image> card);
  Routine coOpenCard(Ref<Image> card);
  void PlaceCard(Ref<Image> card, uint8_t byte, bool withBoard, const std::vector<int>& cardSetList);
  // True for a card outside the winning five, which fades while the others rise.
  static bool checkMaskActive(uint8_t card, const std::vector<int>& cardSetList);

  std::vector<float> playerInfoHeight{200, 300};
  std::vector<AssetRef<Sprite>> CardImageSprite;
  Ref<Text> HandName;
  Ref<RectTransform> playerInfoRt;
  Ref<Image> Symbol, Frame;
  Ref<Text> Wins1UserName;
  std::vector<Ref<Image>> Wins1MyCards, Wins1Cards;
  Ref<Text> Wins1Rake;
  Ref<CanvasGroup> WinsManyPanel;
  Ref<ScrollView> WinsManyScroll;
  Ref<HoldemWinsPanelUser> WinsManyUser;  // inactive, in the list's content
  std::vector<Ref<HoldemWinsPanelUser>> WinsManyUsers;
  Routine m_show, m_scroll;
};

}  // namespace quellin
