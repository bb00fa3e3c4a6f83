#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace df {

/// Shows a text in its rectangle. The fields, TextStyle's among them, may change at any time.
///
/// It reads the tags <b>, <i>, <size=30> and <color=#f80>. Unlike an image it lets touches through by
/// default.
class Text : public Graphic, public LayoutSource, public TextStyle {
 public:
  Text() { takesTouches = false; }

  std::string text;
  /// Where the lines gather in the rectangle; the middle by default.
  Spot align;

  /// Of the widest line when none is wrapped.
  float preferredWidth() const;
  /// At full size, wrapped to the rectangle's width.
  float preferredHeight() const;
  /// The lines as they are shown.
  const TextLayout& layout() const;

  /// For events; code can assign `text`.
  void SetText(std::string value) { text = std::move(value); }

  void Describe(Fields& fields) override;
  void Draw(DrawList& list, const UiStyle& style) override;
  float PreferredExtent(Axis axis) override { return axis == kAxisX ? preferredWidth() : preferredHeight(); }

 private:
  /// A layout that is made again only when asked for with other inputs.
  class CachedLayout {
   public:
    const TextLayout& Get(const std::string& text, const TextStyle& style, Vec2 box, Vec2 align = {0, 1});

   private:
    std::string _text;
    TextStyle _style;
    Vec2 _box, _align;
    std::optional<TextLayout> _layout;
  };

  mutable CachedLayout _shown, _unwrapped, _wrapped;
};

}  // namespace df
