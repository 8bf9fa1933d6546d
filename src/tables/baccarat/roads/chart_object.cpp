/*
 * Switches the marks of one road cell to match a hand. Each setter writes both the on and the off
 * state of the marks it handles, so a cell can be redrawn without another Init. The small-road
 * setter runs SetIcon first and then adds the marks for folded hands.
 */
#include "tables/baccarat/roads/chart_object.h"

#include "core/scene/game_util.h"
#include "engine/text/text.h"

namespace quellin {

REGISTER_COMPONENT(ChartObject);

void ChartObject::Describe(Fields& fields) {
  REQUIRED_FIELDS(P, B, T);
  OPTIONAL_FIELDS(PP, BP, P_OVER, B_OVER, COUNT);
}

void ChartObject::Init(bool isMiniChart) {
  for (const Ref<SceneObject>& mark : {P, B, T, PP, BP}) GameUtil::SafeActive(mark, false);
  if (!isMiniChart) return;
  GameUtil::SafeActive(P_OVER, false);
  GameUtil::SafeActive(B_OVER, false);
  GameUtil::SafeActive(COUNT, false);
}

void ChartObject::SetIcon(const BaccaraRecordData& record) {
  const int winner = record.GetIndex(), pair = record.GetPairIndex();
  GameUtil::SafeActive(P, winner == 1);
  GameUtil::SafeActive(B, winner == 2);
  // A tie added to a won hand leaves GetIndex at the winner, so it needs its own test: a player
  // win followed by a tie shows both P and T.
  GameUtil::SafeActive(T, winner == 3 || record.IsAddTie);
  GameUtil::SafeActive(PP, pair == 1);
  GameUtil::SafeActive(BP, pair == 2);
}

void ChartObject::SetIcon_MiniChart(const BaccaraRecordData& record, int count) {
  SetIcon(record);
  const bool folded = count >= 2;
  const int winner = record.GetIndex();
  GameUtil::SafeActive(P_OVER, folded && winner == 1);
  GameUtil::SafeActive(B_OVER, folded && winner == 2);
  if (!COUNT) return;
  COUNT->Object()->SetActive(folded);
  if (folded) COUNT->SetText(fmt::format("+{}", count));
}

// Borrows the two winner marks; a value other than 1 or 2 clears both.
void ChartObject::SetScoreIcon(int value) {
  GameUtil::SafeActive(P, value == 2);
  GameUtil::SafeActive(B, value == 1);
}

}  // namespace quellin
