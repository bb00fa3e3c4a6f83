#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace df {

class Image;
struct Sprite;

/// One icon of an IconGauge.
class IconGaugeItem : public Component {
 public:
  Handle<Image> bgImage, fillImage;

  int value() const { return _value; }
  /// Anything above nothing shows as full.
  void SetValue(int value, int maxValue);
  void SetSprite(const Sprite* bg, const Sprite* fill);

  void Describe(Fields& fields) override;

 private:
  int _value = 0;
};

/// Shows a number as a row of icons, which the layout on its node arranges.
class IconGauge : public Component {
 public:
  /// A node with an IconGaugeItem.
  Handle<Node> iconTemplate;
  /// What one icon is worth.
  int numberUnit = 1;

  int maxValue() const { return _maxValue; }
  int value() const { return _value; }

  /// Makes the icons anew.
  void Init(int maxValue, int value);
  void SetValue(int v);
  /// Also holds for icons made later.
  void SetSprite(const Sprite* sprite);
  void Clear();
  void MakeIcon(int v);

  void Describe(Fields& fields) override;
  void Start() override;

 private:
  int ShareOf(int index) const;

  int _maxValue = 0, _value = 0;
  std::vector<Handle<IconGaugeItem>> _items;
  const Sprite* _sprite = nullptr;
};

}  // namespace df
