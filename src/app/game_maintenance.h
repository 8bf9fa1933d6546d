#pragma once

#include "core/singleton.h"
#include "data/language_convertible.h"

namespace quellin {

// Tells the player that the servers are closing. There is no way on but to quit.
class GameMaintenance final : public SingletonMono<GameMaintenance> {
 public:
  // At a table the notice waits for `Check`, so that the hand is played out.
  void SetMaintenance(const ILanguageConvertible& notice);
  // For a table to call between hands. False, with the notice shown, when it must not go on.
  bool Check();
  static bool IsTableGame();
  // Whether the servers have said that they are closing.
  bool IsMaintenance() const { return isMaintenance; }

 private:
  void ShowNotice();

  ILanguageConvertible m_notice;
  bool isMaintenance = false;
};

}  // namespace quellin
