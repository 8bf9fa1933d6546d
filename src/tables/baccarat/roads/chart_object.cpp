#include "tables/baccarat/roads/chart_object.h"

#include "engine/text/text.h"

namespace quellin {
namespace {

void Show(const Ref<SceneObject>& mark, bool shown) {
  if (mark) mark->SetActive(shown);
}

}  // namespace

REGISTER_COMPONENT(ChartObject);

void ChartObject::Describe(Fields& fields) {
  REQUIRED_FIELDS(P, B, T);
  OPTIONAL_FIELDS(PP, BP, P_OVER, B_OVER, COUNT);
}

void ChartObject::Init(bool isMiniChart) {
  for (const Ref<SceneObject>& mark : {P, B, T, PP, BP}) Show(mark, false);
  if (!isMiniChart) return;
  Show(P_OVER, false);
  Show(B_OVER, false);
  if (COUNT) COUNT->Object()->SetActive(false);
}

void ChartObject::SetIcon(const BaccaraRecordData& record) {
  const int winner = record.GetIndex(), pair = record.GetPairIndex();
  Show(P, winner == 1);
  Show(B, winner == 2);
  Show(T, winner == 3 || record.IsAddTie);
  Show(PP, pair == 1);
  Show(BP, pair == 2);
}

void ChartObject::SetIcon_MiniChart(const BaccaraRecordData& record, int count) {
  SetIcon(record);
  const bool folded = count >= 2;
  const int winner = record.GetIndex();
  Show(P_OVER, folded && winner == 1);
  Show(B_OVER, folded && winner == 2);
  if (!COUNT) return;
  COUNT->Object()->SetActive(folded);
  if (folded) COUNT->SetText(fmt::format("+{}", count));
}

void ChartObject::SetScoreIcon(int value) {
  Show(P, value == 2);
  Show(B, value == 1);
}

}  // namespace quellin
