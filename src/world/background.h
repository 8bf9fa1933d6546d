#pragma once

#include <string>
#include <vector>

#include "avatar/position_info.h"
#include "engine/scene/component.h"

namespace quellin {

class Camera;
class Canvas;

// On the root "Background" of a 3D scene: what kind of place it is, and where its seats are.
class Background final : public Component {
 public:
  using PositionInfo = quellin::PositionInfo;
  NAMED_ENUM(GameType, None = -1, Home, Street, Baccara, BaccaraMulti, BlackjackMulti, HolemMulti, Slot);
  NAMED_ENUM(EventColliderType, None = -1, CORVELL, PARADISE, STADIUM, LOTTO_TOWER, CLOTHES, HOLDEM_STREET);

  void Describe(Fields& fields) override;

  // A card table or a slot machine.
  bool IsInGame() const { return gameType >= GameType::Baccara && gameType <= GameType::Slot; }

  GameType gameType = GameType::None;
  std::string groundName;
  Ref<Canvas> minimapCanvas;
  PositionInfo singleSeatPos;
  std::vector<PositionInfo> multiSeatPos;
  std::vector<Ref<Camera>> areaCameras;
  // Where the automatic walk leads, by `EventColliderType`.
  std::vector<Ref<SceneObject>> EventColliders;
};

}  // namespace quellin
