#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UiComponent.h"

namespace df {

/// Paints the graphics on and below its node, in the order of the tree.
///
/// On the screen it is 1280x720, and the world positions of its nodes are in those units from the lower left
/// corner. A canvas inside another shares that one's space and fading, but is sorted by itself and escapes
/// its masks.
class Canvas final : public Renderer {
 public:
  enum class Space { Screen, World };

  Space space = Space::Screen;

  /// Those that are active and enabled.
  static std::vector<Canvas*> All();
  /// Takes the node's world coordinates to screen points.
  static Affine WorldToScreen(const Node& node);
  /// The upright box on the screen, in points from the lower left, around an element's rectangle, or around
  /// its position when it has none.
  static Bounds ScreenBounds(const Node& node);

  /// Null for an outermost canvas.
  Canvas* outer() const;
  /// Appends the nodes that take a touch at this screen point, from back to front.
  void Cast(Vec2 screenPoint, std::vector<Node*>& hits) const;
  /// Makes an outermost canvas on the screen cover it.
  void FitScreen();

  void Describe(Fields& fields) override;
  void Awake() override { FitScreen(); }
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawList& list) override;
  bool drawsOnScreen() const override;
};

}  // namespace df
