#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace df {

/// Fills its rectangle with a sprite, or with plain colour when it has none.
class Image : public Graphic, public LayoutSource {
 public:
  enum class Type { Simple, Sliced, Tiled };
  /// Where the part that `fillAmount` leaves begins. A radial fill begins at `fillAngle`.
  enum class Fill { Left, Right, Bottom, Top, Radial };

  const Sprite* sprite = nullptr;
  /// Slicing a sprite that has no borders simply stretches it.
  Type type = Type::Sliced;
  float borderScale = 1;
  bool preserveAspect = false;
  Fill fill = Fill::Left;
  float fillAmount = 1;
  /// Degrees, counter-clockwise from the right.
  float fillAngle = 90;
  bool fillClockwise = true;

  /// Gives the rectangle the sprite's own size.
  void SetNativeSize();

  void Describe(Fields& fields) override;
  void Awake() override;
  void Draw(DrawList& list, const UiStyle& style) override;
  /// The sprite's size; a sliced frame asks only for its borders, so that it can hug what it holds.
  float PreferredExtent(Axis axis) override;

 private:
  Bounds PictureArea() const;
  void AddPicture(Mesh& mesh, const Bounds& area) const;
  void AddSector(Mesh& mesh, const Bounds& area) const;
  Bounds FilledPart(const Bounds& area) const;
};

/// An image over a blurred copy of what lies behind it. It blurs only while a BlurSource is on.
class BlurImage : public Image {
 public:
  void Draw(DrawList& list, const UiStyle& style) override;
};

}  // namespace df
