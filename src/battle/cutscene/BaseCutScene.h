#pragma once

#include "engine/scene/Component.h"

namespace df {

class Camera;
class Director;

/// The root of a cutscene template: it plays the timeline through its own camera and reports the end.
class BaseCutScene : public Component {
 public:
  void Describe(Fields& fields) override;
  void Update() override;

  /// It has all that Show needs.
  bool IsPlayable() const;
  /// `onComplete` runs once, at the end or on a skip.
  void Show(Action onComplete);
  void Skip();

  Handle<Director> director;
  Handle<Camera> cam;

 private:
  void Complete();

  Action _onComplete;
};

}  // namespace df
