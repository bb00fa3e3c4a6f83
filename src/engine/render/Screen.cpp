/*
 * Keeps the sizes of the window and the view in one shared Layout and derives the margin and
 * screen points from them. SetWindowSize replaces both sizes together, so they always match.
 */
#include "engine/render/Screen.h"

#include "engine/base/Service.h"

namespace df {
namespace {

struct Layout {
  Vec2 window = Screen::kReferenceSize;
  Vec2 view = Screen::kReferenceSize;
};

}  // namespace

Vec2 Screen::size() {
  return Service<Layout>().view;
}

Vec2 Screen::windowSize() {
  return Service<Layout>().window;
}

Vec2 Screen::margin() {
  return glm::floor((windowSize() - size()) / 2.f);
}

void Screen::SetWindowSize(Vec2 pixels) {
  const Vec2 window = glm::max(pixels, Vec2(1));
  const Vec2 fit = window / kReferenceSize;
  // The tighter axis decides: a 1600x1200 window fits 1.25 times across and 1.67 times down, so
  // the view is 1600x900 with a margin of 150 above it.
  Service<Layout>() = {window, glm::max(glm::round(kReferenceSize * std::min(fit.x, fit.y)), Vec2(1))};
}

Vec2 Screen::FromWindow(Vec2 pixel) {
  const Vec2 inView = pixel - margin();
  return {inView.x, size().y - inView.y};
}

}  // namespace df
