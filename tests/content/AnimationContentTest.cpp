#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Content.h"
#include "engine/templates/Templates.h"
#include "engine/timeline/Director.h"
#include "support/Harness.h"

namespace df {
namespace {

// A fault is logged, which fails the test and lets one run list them all.

TEST(AnimationContentTest, EveryAnimatorLoads) {
  Harness game;
  for (const std::filesystem::path file : Content::List("Animators", ".xml")) {
    Guarded(file.string(), [&] { AnimatorController::Require(file.stem().string()); });
  }
}

/// A body's events may call on the battle that it stands in, so one that does not fit alone is tried there.
void CheckInBattle(const Node& body, Node& world) {
  Node& copy = Instantiate(&body, &world);
  for (const Animator* animator : copy.GetAllInChildren<Animator>(Inactive::Include))
    animator->CheckBindings();
  copy.Destroy();
}

bool FitsAlone(const Animator& animator) {
  try {
    animator.CheckBindings();
    return true;
  } catch (const Error&) {
    return false;
  }
}

TEST(AnimationContentTest, EveryAnimatorAndTimelineFitsItsTemplate) {
  Harness game;
  game.LoadScene("Scene_Game");
  Node& world = game.Find("Battle/World");
  int checked = 0;
  for (const auto& name : Templates::AllNames()) {
    const Node* root = nullptr;
    try {
      root = &Templates::Require(name);
    } catch (const Error&) {
      continue;  // Some load only inside another, where they are checked.
    }
    for (const Animator* animator : root->GetAllInChildren<Animator>(Inactive::Include)) {
      checked += FitsAlone(*animator) || Guarded(name, [&] { CheckInBattle(*root, world); });
    }
    for (Director* director : root->GetAllInChildren<Director>(Inactive::Include)) {
      Guarded(name, [&] { EXPECT_GT(director->duration(), 0) << name; });
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace df
