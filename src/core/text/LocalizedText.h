#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace df {

class Text;

/// Keeps a label in step with a key of the string table. Without a key it leaves the label alone.
class LocalizedText : public Component {
 public:
  std::string key;

  void Refresh();
  /// Takes the key whose text the label shows.
  void Reset();

  void Describe(Fields& fields) override;
  void OnEnable() override { Refresh(); }

 private:
  Text& target();

  /// The label on this node unless another is named.
  Handle<Text> _target;
};

}  // namespace df
