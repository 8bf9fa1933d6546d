/*
 * Tells content which fields the two lights have, and keeps each on its type's roster while
 * enabled.
 */
#include "engine/render/3d/lighting.h"

#include "engine/scene/roster.h"

namespace quellin {

REGISTER_COMPONENT(Lighting);
REGISTER_COMPONENT(PointLight);

void Lighting::Describe(Fields& fields) {
  // The binding goes by position: it must follow the order of the members of `Atmosphere`.
  auto& [keyDirection, key, sky, ground, rim, fog, fogRange] = atmosphere;
  OPTIONAL_FIELDS(keyDirection, key, sky, ground, rim, fog, fogRange);
}

void Lighting::OnEnable() { Roster<Lighting>::Join(this); }
void Lighting::OnDisable() { Roster<Lighting>::Leave(this); }

void PointLight::Describe(Fields& fields) { OPTIONAL_FIELDS(color, intensity, range); }
void PointLight::OnEnable() { Roster<PointLight>::Join(this); }
void PointLight::OnDisable() { Roster<PointLight>::Leave(this); }

}  // namespace quellin
