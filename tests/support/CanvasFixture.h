#pragma once

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/UiRect.h"
#include "support/Harness.h"

namespace df {

/// A test with an empty canvas on the screen.
class CanvasFixture : public testing::Test {
 protected:
  static constexpr Vec2 kMiddle{640, 360};

  /// Adds one <Node> element to the canvas and lets it start.
  Node& Put(std::string_view markup) {
    Node& node = harness.Spawn(markup, &canvas);
    harness.Step();
    return node;
  }
  UiRect& Rect(std::string_view path) const { return harness.Find<UiRect>(path); }
  /// The screen point of a place in interface units.
  static Vec2 At(Vec2 place) { return place * Screen::pixelsPerUnit(); }
  /// Adds one to `counter` each time `event` fires.
  static void Count(Event<>& event, int& counter) {
    event.Add(Unowned([&counter] { ++counter; }));
  }

  Harness harness;
  Node& canvas = harness.Spawn("<Node name='Canvas'><Canvas/></Node>");
};

}  // namespace df
