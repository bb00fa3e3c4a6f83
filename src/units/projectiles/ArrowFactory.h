#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Arrow;

/// Makes every projectile of the battle as a child of its node, and can end them all.
class ArrowFactory : public Component {
 public:
  static inline Handle<ArrowFactory> Instance;

  void Awake() override { Instance = this; }

  /// Null, with a logged error, when there is no such template.
  Arrow* Make(std::string_view name);
  /// Removes every projectile at once, without its ending.
  void Clear();
  /// Ends every projectile as if it had run out of range.
  void DieAll();
  void NotifyDie(Arrow* arrow);

  /// Those that still exist, flying or not, oldest first.
  std::vector<Arrow*> arrows() const;

  /// A number for the next volley of the player or a clone. Hits that share one count as repeats, so each
  /// volley, a clone's included, takes its own.
  int NextVolleyId() { return ++_lastVolleyId; }

 private:
  std::vector<Handle<Arrow>> _arrows;
  int _lastVolleyId = 0;
};

}  // namespace df
