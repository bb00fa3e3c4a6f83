#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace df {

class Image;
class Text;
class UiRect;

/// Restyles one target from a number, so that code says what is so and the template says how that looks.
class ConditionalBase : public Component {
 public:
  enum class Condition { Equal = 1, NotEqual, Less, Greater, LessEqual, GreaterEqual };

  /// When a rule holds; the pairs below add what it then does.
  struct Rule {
    Condition condition = Condition::Equal;
    int value = 0;
    void Describe(Fields& fields);
  };
  struct ValueColorPair : Rule {
    Color color;
    void Describe(Fields& fields);
  };
  struct ValueSpritePair : Rule {
    const Sprite* sprite = nullptr;
    void Describe(Fields& fields);
  };
  struct ValueSetActivePair : Rule {
    bool visible = false;
    void Describe(Fields& fields);
  };
  struct ValuePositionPair : Rule {
    Vec3 position{0};
    void Describe(Fields& fields);
  };

  int value() const { return _value; }
  void SetValue(int value);
  /// Applies the rules for a value without storing it.
  virtual void Reload(int /*value*/) {}
  static bool Check(int v, int goal, Condition condition);

  void Describe(Fields& fields) override;

 private:
  int _value = 0;
};

/// Applies every rule that holds, in order, so the last one decides. When none holds the target stays as it
/// is.
template <class Target, class Pair>
class Conditional : public ConditionalBase {
 public:
  Handle<Target> target;
  std::vector<Pair> pairs;

  void Reload(int value) final {
    for (const Pair& pair : pairs) {
      if (Check(value, pair.value, pair.condition)) Apply(pair);
    }
  }

  void Describe(Fields& fields) override;

 private:
  virtual void Apply(const Pair& pair) = 0;
};

/// Moves a rectangle.
class ConditionalAnchoredPosition : public Conditional<UiRect, ConditionalBase::ValuePositionPair> {
  void Apply(const ValuePositionPair& pair) override;
};

/// Changes an image's sprite.
class ConditionalImage : public Conditional<Image, ConditionalBase::ValueSpritePair> {
  void Apply(const ValueSpritePair& pair) override;
};

/// Changes an image's colour.
class ConditionalImageColor : public Conditional<Image, ConditionalBase::ValueColorPair> {
  void Apply(const ValueColorPair& pair) override;
};

/// Moves a node.
class ConditionalPosition : public Conditional<Node, ConditionalBase::ValuePositionPair> {
 public:
  bool localPosition = true;

  void Describe(Fields& fields) override;

 private:
  void Apply(const ValuePositionPair& pair) override;
};

/// Shows or hides a node.
class ConditionalSetActive : public Conditional<Node, ConditionalBase::ValueSetActivePair> {
  void Apply(const ValueSetActivePair& pair) override;
};

/// Changes a text's colour.
class ConditionalTextColor : public Conditional<Text, ConditionalBase::ValueColorPair> {
  void Apply(const ValueColorPair& pair) override;
};

/// Passes one value to every conditional on and below its node, hidden ones included.
class ConditionalRoot : public Component {
 public:
  int value() const { return _value; }
  void SetValue(int v);
  void Reload();

  void Describe(Fields& fields) override;
  void Start() override { Reload(); }

 private:
  int _value = 0;
};

}  // namespace df
