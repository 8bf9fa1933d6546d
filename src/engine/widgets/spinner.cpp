#include "engine/scene/component.h"

namespace quellin {

// Turns its object clockwise, also while the game's time stands still.
class Spinner final : public Component {
 public:
  void Describe(Fields& fields) override { fields.Optional("speed", m_speed); }

 private:
  void OnUpdate() override {
    m_angle = Wrap(m_angle - m_speed * Time::RealDelta(), 360);
    Object()->SetLocalEuler({0, 0, m_angle});
  }

  float m_speed = 400;  // degrees a second
  float m_angle = 0;
};

REGISTER_COMPONENT(Spinner);

}  // namespace quellin
