#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/models/prizes_info.h"

namespace quellin {

class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;

// One prize of a prize row: an icon and the amount.
class TournamentPrizeItemDetail final : public Component {
 public:
  NAMED_ENUM(TournamentPrizeType, Ticket, Point, TP);

  void Describe(Fields& fields) override;

  // An empty value keeps the entry's place but shows nothing.
  void UpdateData(TournamentPrizeType kind, int houseSeq, AssetRef<Sprite> icon, const std::string& value);
  void SetActive(bool active) { Object()->SetActive(active); }
  Ref<RectTransform> pointRect();

  int houseSeq = 0;  // the coin, the ticket type, or the id given with tournament points
  TournamentPrizeType type = TournamentPrizeType::Point;

 private:
  Ref<RectTransform> m_pointRect;
  Ref<Image> m_pointIcon;
  Ref<Text> m_pointValue;
  Ref<CanvasGroup> m_canvasGroup;
};

// A line of a tournament's prize table: the ranks, coloured by the first of them, and at most two prizes.
class TournamentPrizeItem final : public Component {
 public:
  using TournamentPrizeType = TournamentPrizeItemDetail::TournamentPrizeType;
  static constexpr int kMostPrizes = 2;

  void Describe(Fields& fields) override;

  // Hides the row and its entries, which stay to be used again.
  void Init();
  void SetRank(const std::string& rank, int r);
  // `id` is the coin, the ticket type, or 8 for tournament points. A prize that finds no entry is not shown.
  void SetData(PrizeType prize, int id, const std::string& value);
  // The row takes the height of its entries and shows.
  void UpdatItem();
  Ref<RectTransform> MyRT();
  // Null when the row holds two other entries.
  Ref<TournamentPrizeItemDetail> AddPrizeItem(TournamentPrizeType key, int houseSeq);

  const std::vector<Ref<TournamentPrizeItemDetail>>& prizeItems() const { return m_prizeItems; }
  float allHeight() const { return m_allHeight; }

 private:
  void Fill(Ref<TournamentPrizeItemDetail> entry, TournamentPrizeType kind, int id, AssetRef<Sprite> icon,
            const std::string& value);

  Ref<RectTransform> m_myRT;
  Ref<Text> m_rank;
  Ref<RectTransform> m_prizeBox;
  Ref<TournamentPrizeItemDetail> m_prizeDetail;
  float m_allHeight = 0;
  std::vector<Ref<TournamentPrizeItemDetail>> m_prizeItems;
};

}  // namespace quellin
