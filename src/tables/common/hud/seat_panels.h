#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/models/user.h"
#include "net/socket/packets/baccarat.h"

namespace quellin {

class Button;
class Camera;
class CardControl;
class SpriteRenderer;
class TextMesh;

// A seat's panel of plain texts in the scene.
class PlayerUI final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetDealer(bool flag);
  void DoNoUser();
  void SetUser(const User& user);
  void UpdateUser(const User& user);
  void UpdateUserBaccara(const User& user, const BACCARA_INFO::Betting& betting);
  void Win(int cardResult);
  void SetPREFLOP();
  void SetCard(uint8_t c0, uint8_t c1);
  void SetTurn(const Chips& coins, const std::string& states);

 private:
  void ShowCards(bool isShown);

  Ref<TextMesh> userName, coin, state;
  Ref<CardControl> card0, card1;
  Ref<SceneObject> dealer;
};

// A nickname with a point count and a time gauge, drawn in the scene; hidden for the local player.
class UserNameBox final : public Component {
 public:
  static constexpr float DEFAULT_TIME_GAUGE_WIDTH = 6.44f, DEFAULT_TIME_GAUGE_HEIGHT = 0.2f;

  void Describe(Fields& fields) override;
  void SetUserName(const std::string& userName, int64_t Point, bool isMe);
  void SetTimeGauge(float time, float maxTime);
  void DeactiveTimeGauge();
  void Deactive();

 private:
  Routine Gauge(float time, float maxTime);

  Ref<TextMesh> UserName, SilverPoint;
  Ref<SpriteRenderer> TimeGauge;
  Routine m_gauge;
};

// Seat-change buttons over up to five empty seats, kept over their seats on screen.
class UserEmptyPanel final : public Component {
 public:
  static constexpr std::array<float, 5> defaultAngles{50, 25, 0, -25, -50};

  void Describe(Fields& fields) override;
  void SetEmpty(int index, bool isEmpty);

  Callback<void(int)> OnClickEmptyAction;

 private:
  void OnStart() override;
  void OnLateUpdate() override;

  std::vector<Ref<Button>> ChangeButton;
  std::vector<Ref<SceneObject>> RootTr;
  Ref<Camera> Camera_;
};

}  // namespace quellin
