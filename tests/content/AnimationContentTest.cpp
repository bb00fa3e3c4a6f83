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

TEST(AnimationContentTest, EveryAnimatorAndTimelineFitsItsTemplate) {
  Harness game;
  int checked = 0;
  for (const auto& name : Templates::AllNames()) {
    const Node* root = nullptr;
    try {
      root = &Templates::Require(name);
    } catch (const Error&) {
      continue;  // Some load only inside another, where they are checked.
    }
    for (const Animator* animator : root->GetAllInChildren<Animator>(Inactive::Include)) {
      checked += Guarded(name, [&] { animator->CheckBindings(); });
    }
    for (Director* director : root->GetAllInChildren<Director>(Inactive::Include)) {
      Guarded(name, [&] { EXPECT_GT(director->duration(), 0) << name; });
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace df
