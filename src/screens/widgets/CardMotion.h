#pragma once

#include "engine/tween/Tween.h"

namespace df {

class Node;

/// How an offered card moves: it pops in when dealt, and gives way under a finger. A card keeps one as a
/// member.
class CardMotion {
 public:
  /// Seconds between the pop-ins of neighbouring cards.
  static constexpr float kDealInterval = 0.2f;

  /// Shows the card, at no size until `delay` seconds have passed.
  void PopIn(Node& card, float delay);
  void Press(Node& card);
  void Release(Node& card);

 private:
  void ScaleTo(Node& card, float scale);

  Tween _tweenSequence;
};

}  // namespace df
