/*
 * Builds a ring of satellites under its node and turns it. Init stores the owner and hides the
 * ring; Set rebuilds it from the equipment and shows it again. Update then moves every satellite
 * by the same angle, which keeps their spacing.
 */
#include "units/pickups/CircleAbility.h"

#include "core/utility/Layers.h"
#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "units/GameUnit.h"
#include "units/equipment/BaseEquipment.h"
#include "units/pickups/CircleItem.h"

namespace df {

void CircleAbility::Describe(Fields& fields) {
  fields("circleTemplate", circleTemplate);
  fields("shieldCircleTemplate", shieldCircleTemplate);
  fields("me", me);
  fields("speed", _speed);
}

void CircleAbility::Init(GameUnit* owner) {
  me = owner;
  Hide();
}

void CircleAbility::Hide() {
  node().SetActive(false);
}

void CircleAbility::Set(const std::vector<BaseEquipment*>& equipments) {
  for (CircleItem* circle : std::exchange(_circles, {})) circle->node().Destroy();

  std::vector<const BaseEquipment*> sources;
  for (const BaseEquipment* equipment : equipments) {
    // An item is listed once for each satellite it brings. A negative count would turn into a huge
    // unsigned one, hence the floor of 0.
    sources.insert(sources.end(), std::max(equipment->GetValueInt("CircleCount", 1), 0), equipment);
  }
  for (const BaseEquipment* source : sources) {
    // The ring was emptied above, so its size counts up from 0 as satellites join: three sources
    // land on 120, 240 and 360 degrees.
    AddCircleItem(*source,
                  360.f * static_cast<float>(_circles.size() + 1) / static_cast<float>(sources.size()));
  }
  node().SetActive(true);
}

void CircleAbility::AddCircleItem(const BaseEquipment& equipment, float angle) {
  const bool isShield = equipment.GetValueText("Circle") == "Circle_Shield";
  Node& satellite = Instantiate(isShield ? shieldCircleTemplate : circleTemplate, &node());
  Utility::SetLayer(satellite, "Circle", true);
  satellite.SetActive(true);
  auto& circle = satellite.Require<CircleItem>();
  circle.Set(*this, *equipment.resEquipment, angle);
  _circles.emplace_back(&circle);
}

void CircleAbility::Update() {
  for (CircleItem* circle : _circles) circle->SetAngle(circle->angle() - _speed * Time::delta());
}

}  // namespace df
