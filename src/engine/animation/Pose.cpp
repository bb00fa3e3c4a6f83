/*
 * Turns the playheads of a state machine into property values on a node tree. Show first finds the
 * channel that keys each slot, then lets the slot write the sampled value or, without a channel,
 * its rest value. Playheads come in layer order, so a later layer overrides an earlier one.
 */
#include "engine/animation/Pose.h"

namespace df {
namespace {

constexpr float kGlideTime = 0.05f;
constexpr float kFullTurn = 360;

}  // namespace

Pose::Pose(const AnimatorController& controller, Node& root) {
  _slots.reserve(controller.properties.size());
  for (const auto& property : controller.properties) {
    // Added before binding is tried, so slot indexes match the controller's property indexes even
    // when it fails.
    Slot& slot = _slots.emplace_back();
    slot.isAngle = property.kind == AnimatedProperty::Kind::Rotation;
    Guarded("animator", [&] { slot.rest = slot.target.emplace(property, root).Read(); });
  }
}

void Pose::Show(const StateMachine& machine, float delta) {
  for (Slot& slot : _slots) slot.lastChannel = std::exchange(slot.channel, nullptr);
  for (const auto& playhead : machine.playheads()) {
    const auto& state = *playhead.state;
    const float blend = state.blendParameter ? machine.parameter(*state.blendParameter) : 0;
    for (const Channel& channel : state.clip.channels) {
      _slots[channel.property].channel = &channel;
      _slots[channel.property].wanted = channel.Sample(static_cast<float>(playhead.time), blend);
    }
  }
  const bool cut = std::exchange(_cut, false);
  for (Slot& slot : _slots) {
    if (slot.target) slot.Show(delta, cut);
  }
}

void Pose::Slot::Show(float delta, bool cut) {
  const bool handedOver = channel != lastChannel;
  // Without a channel, the slot is still written until its glide has run out.
  if (!channel && !handedOver && glideLeft == 0) return;
  const AnimatedValue& goal = channel ? wanted : rest;

  if (handedOver && Glides(goal)) {
    glideStart = target->Read();
    glideLeft = kGlideTime;
    if (isAngle) {
      const float goalAngle = std::get<float>(goal);
      // Takes the short way round: from 350 to 10 the glide starts at -10.
      glideStart = goalAngle + std::remainder(std::get<float>(glideStart) - goalAngle, kFullTurn);
    }
  }
  glideLeft = cut ? 0 : std::max(glideLeft - delta, 0.f);
  target->Write(glideLeft > 0 ? Interpolate(glideStart, goal, 1 - glideLeft / kGlideTime) : goal);
}

}  // namespace df
