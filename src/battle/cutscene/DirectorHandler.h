#pragma once

#include "engine/scene/Component.h"

namespace df {

class Director;

/// Notices when the timeline of the director beside it comes to its end.
class DirectorHandler : public Component {
 public:
  void Awake() override;
  void Update() override;

  /// Waits for the end without starting the director. The action runs once.
  void Play(Action action) { onComplete = std::move(action); }

  Action onComplete;

 private:
  Handle<Director> _pd;
};

namespace DirectorUtility {

/// Without a DirectorHandler beside the director, this is logged and nothing plays.
void PlayWithCallback(Director& director, Action onComplete);

}  // namespace DirectorUtility
}  // namespace df
