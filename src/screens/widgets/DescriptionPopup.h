#pragma once

#include <string>

#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Text;

/// Fades an explanation in, leaves time to read it and fades it away. A panel keeps one as a member.
class DescriptionPopup {
 public:
  /// Starts over if an earlier text is still showing.
  void Show(FadeGroup& popup, Text& label, std::string text);

 private:
  Tween _sequence;
};

}  // namespace df
