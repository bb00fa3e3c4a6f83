/*
 * Covers the background with a staggered grid of circles that drifts and pulses. Start hides the
 * template, builds the grid once and sets the pulse timer; Update moves the circles and wraps them
 * round.
 */
#include "screens/lobby/BackgroundLoop.h"

#include "core/timers/WorkTimer.h"
#include "engine/base/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

// The row count has to stay even: odd rows are shifted by half a step, and the stagger must still
// alternate where the last row meets the wrapped first one.
const glm::ivec2 kGrid{7, 6};
const Vec2 kGap{280, 160};
const Vec2 kDrift{0.3f, 1};
constexpr float kBouncePeriod = 0.5f;
constexpr float kBounceScale = 1.05f;
constexpr float kBounceLegTime = 0.15f;

}  // namespace

void BackgroundLoop::Describe(Fields& fields) {
  fields("singleTemplate", singleTemplate);
  fields("speed", speed);
}

void BackgroundLoop::Start() {
  singleTemplate->SetActive(false);
  Init();
  WorkTimer::Do(kBouncePeriod, Owned([this] { Bounce(); }), {}, true);
}

void BackgroundLoop::Init() {
  for (int row = 0; row < kGrid.y; ++row) {
    for (int column = 0; column < kGrid.x; ++column) {
      Node& circle = Instantiate(singleTemplate, &node());
      circle.SetScale(1);
      circle.SetActive(true);
      // Row 1, column 2 lands at (2.5 * 280, 160), that is (700, 160).
      circle.SetPosition(Vec2(column + row % 2 * 0.5f, row) * kGap);
      _circles.emplace_back(&circle.Require<UiRect>());
    }
  }
}

void BackgroundLoop::Bounce() {
  for (const auto& circle : _circles) {
    Node& node = circle->node();
    node.SetScale(1);
    Tweens::Sequence(node)
        .Append(Tweens::Scale(node, kBounceScale, kBounceLegTime))
        .Append(Tweens::Scale(node, 1, kBounceLegTime));
  }
}

void BackgroundLoop::Update() {
  for (const auto& circle : _circles) {
    Vec2 position = circle->anchoredPosition() + kDrift * (Time::delta() * speed);
    for (const Axis axis : {kAxisX, kAxisY}) {
      // Going back by a whole grid, 1960 across or 960 up, keeps the overshoot and so the spacing
      // to the neighbours.
      if (position[axis] > kGap[axis] + Screen::kReferenceSize[axis])
        position[axis] -= kGrid[axis] * kGap[axis];
    }
    circle->SetAnchoredPosition(position);
  }
}

}  // namespace df
