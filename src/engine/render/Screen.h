#pragma once

#include "engine/base/Math.h"

/// The view: the largest 16:9 rectangle in the middle of the window. A *screen point* is in its pixels, from
/// its lower left corner.
namespace df::Screen {

/// The view in interface units, whatever its pixels.
inline constexpr Vec2 kReferenceSize{1280, 720};

/// In pixels; the reference size until there is a window.
Vec2 size();
inline float pixelsPerUnit() {
  return size().y / kReferenceSize.y;
}

/// The whole window in pixels, and the width of the black bars left of and above the view.
Vec2 windowSize();
Vec2 margin();
void SetWindowSize(Vec2 pixels);

/// The screen point of a pixel counted from the window's top left corner.
Vec2 FromWindow(Vec2 pixel);

}  // namespace df::Screen
