#pragma once

#include "units/GameUnit.h"

namespace df {

class Image;
class ResourceEvent;

/// A friendly character or a box. It knows whether the player may use it now, and wears a mark that says so.
class NPCUnit : public GameUnit {
 public:
  // The quest marks.
  static constexpr int kNewsMark = 1;
  static constexpr int kAvailableMark = 2;
  static constexpr int kLockedMark = 3;

  void Describe(Fields& fields) override;
  void Init(int id) override;
  void LateUpdate() override;

  /// The stage has been cleared.
  void ActivateInteraction();
  /// The story has moved on.
  void RefreshProgressCondition();
  void RefreshDialogNoti();
  /// Takes on the look for news in the lab, or drops it.
  void CheckLabNotified();
  void ShowQuestMark(int mark);
  void HideQuestMark();

  void SetShopID(int id) { shopId = id; }
  void SetState(int value) { state = value; }

  Handle<Image> questMark;
  /// New at every touch; a panel that closes names its character by it.
  int shopId = 0;
  int altarIndex = 0;
  int state = 0;
  /// Touched on this stage.
  bool visited = false;
  const ResourceEvent* resEvent = nullptr;
  /// Drawn once, when it appears.
  bool eventSuccess = false;
  bool interactionActive = false;
  int boxEnergy = 0;

 private:
  void DrawEvent();
  void RefreshInteraction();
  bool IsUsedUp() const;
  bool IsAheadOfStory() const;
  void SetInteractable(bool set);

  /// The interaction is used up for good.
  bool _visitedOnce = false;
  Tween _markPulse;
  float _markLifted = 0;
};

}  // namespace df
