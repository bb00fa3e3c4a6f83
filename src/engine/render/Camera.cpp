/*
 * Keeps the enabled cameras in a list in the order of enabling, from which Main picks one, and
 * derives the mapping from world to screen.
 */
#include "engine/render/Camera.h"

#include "engine/base/Service.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr float kSmallestSize = 0.01f;

struct EnabledCameras : std::vector<Handle<Camera>> {};

}  // namespace

Camera* Camera::Main() {
  Camera* main = nullptr;
  for (Camera* camera : Service<EnabledCameras>()) {
    // With equal priorities, >= lets the later entry win.
    if (camera && (!main || camera->priority >= main->priority)) main = camera;
  }
  return main;
}

Affine Camera::WorldToScreen() const {
  // At size 180 on a screen 720 pixels high, a unit covers 720 / 360 = 2 pixels. The lower bound
  // prevents division by zero.
  const float zoom = Screen::size().y / (2 * std::max(orthographicSize, kSmallestSize));
  return Affine::From(Screen::size() / 2.f, -node().worldRotation(), Vec2(zoom)) *
         Affine{.origin = -node().worldTransform().origin};
}

void Camera::Describe(Fields& fields) {
  fields("orthographicSize", orthographicSize);
  fields("backgroundColor", backgroundColor);
  fields("priority", priority);
}

void Camera::OnEnable() {
  Service<EnabledCameras>().emplace_back(this);
}

void Camera::OnDisable() {
  std::erase(Service<EnabledCameras>(), this);
}

}  // namespace df
