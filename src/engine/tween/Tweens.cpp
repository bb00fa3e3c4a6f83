/*
 * Creates tweens, keeps them alive in one shared list and moves them once per frame. The functions
 * for nodes pair a getter with a setter, and Custom takes the two functions directly; the handles
 * given out are weak, so the list is what holds a running tween. Killing only marks a tween as
 * ended, and Update removes it after its loop.
 */
#include "engine/tween/Tweens.h"

#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenState.h"

namespace df::Tweens {
namespace {

struct RunningTweens {
  std::vector<std::shared_ptr<TweenState>> list;
};

std::vector<std::shared_ptr<TweenState>>& Running() {
  return Service<RunningTweens>().list;
}

// The reference points into the list and is good only until the next tween is added, so callers
// use it at once.
const std::shared_ptr<TweenState>& Start(ObjectId owner, float time) {
  return Running().emplace_back(std::make_shared<TweenState>(owner, time));
}

// A tween put into a sequence counts as not live here: the sequence owns and moves it, and the
// list lets it go at the next update.
bool IsLive(const std::shared_ptr<TweenState>& tween) {
  return tween->isActive() && !tween->isNested();
}

/// One of a node's vectors, which may be tweened whole or along one axis.
struct NodeVector {
  Vec2 (*get)(const Node&);
  void (Node::*set)(Vec2);

  // The lambdas keep `this`, so a NodeVector has to outlive its tweens, as the constants below do.
  Tween To(Node& node, Vec2 goal, float time) const {
    return Value(
        node, [&node, this] { return get(node); }, [&node, this](Vec2 value) { (node.*set)(value); }, goal,
        time);
  }

  // Reads the whole vector again at every step and changes one component, so tweens on x and y can
  // run side by side: setting x to 5 on (3, 8) gives (5, 8).
  Tween AxisTo(Node& node, int axis, float goal, float time) const {
    const auto setAxis = [&node, axis, this](float value) {
      Vec2 vector = get(node);
      vector[axis] = value;
      (node.*set)(vector);
    };
    return Value(
        node, [&node, axis, this] { return get(node)[axis]; }, setAxis, goal, time);
  }
};

constexpr int kX = 0, kY = 1;
constexpr NodeVector kPosition{[](const Node& node) { return Vec2(node.position()); }, &Node::SetPosition};
constexpr NodeVector kWorldPosition{[](const Node& node) { return Vec2(node.worldPosition()); },
                                    &Node::SetWorldPosition};
constexpr NodeVector kScale{[](const Node& node) { return node.scale(); }, &Node::SetScale};

}  // namespace

Tween Custom(const Object& owner, float time, std::function<void()> begin, std::function<void(float)> show) {
  const auto& tween = Start(owner.objectId(), time);
  tween->begin = std::move(begin);
  tween->show = std::move(show);
  return Tween(tween);
}

// Starts with length 0 and grows as steps are added. They have to be added before the next update,
// since an empty sequence reaches its end on its first move and then takes no more.
Tween Sequence(const Object& owner) {
  return Tween(Start(owner.objectId(), 0));
}

Tween Delay(float time, Action action) {
  // Taken before the action is moved away. The wait ends without calling it if this owner is gone.
  const ObjectId owner = action.owner();
  return Tween(Start(owner, time)).OnComplete(std::move(action));
}

Tween Move(Node& node, Vec2 goal, float time) {
  return kPosition.To(node, goal, time);
}
Tween MoveX(Node& node, float goal, float time) {
  return kPosition.AxisTo(node, kX, goal, time);
}
Tween MoveY(Node& node, float goal, float time) {
  return kPosition.AxisTo(node, kY, goal, time);
}
Tween MoveWorld(Node& node, Vec2 goal, float time) {
  return kWorldPosition.To(node, goal, time);
}
Tween MoveWorldX(Node& node, float goal, float time) {
  return kWorldPosition.AxisTo(node, kX, goal, time);
}
Tween Scale(Node& node, Vec2 goal, float time) {
  return kScale.To(node, goal, time);
}
Tween Scale(Node& node, float goal, float time) {
  return kScale.To(node, Vec2(goal), time);
}
Tween ScaleY(Node& node, float goal, float time) {
  return kScale.AxisTo(node, kY, goal, time);
}

// Tweens all three components, where the Vec2 overload reads and sets only two.
Tween Move(Node& node, const Vec3& goal, float time) {
  return Value(
      node, [&node] { return node.position(); }, [&node](const Vec3& to) { node.SetPosition(to); }, goal,
      time);
}

Tween MoveWorld(Node& node, const Vec3& goal, float time) {
  return Value(
      node, [&node] { return node.worldPosition(); }, [&node](const Vec3& to) { node.SetWorldPosition(to); },
      goal, time);
}

Tween Rotate(Node& node, float degrees, float time) {
  return Value(
      node, [&node] { return node.rotation(); }, [&node](float to) { node.SetRotation(to); }, degrees, time);
}

void Kill(std::string_view id) {
  for (const auto& tween : Running()) {
    // Tweens without a name have an empty id, so an empty argument would otherwise end all of
    // those.
    if (!id.empty() && tween->id == id) tween->End();
  }
}

void Kill(const Object& owner) {
  for (const auto& tween : Running()) {
    if (tween->owner() == owner.objectId()) tween->End();
  }
}

// A sequence counts as one, whatever its steps, and paused tweens are included.
int liveCount() {
  return static_cast<int>(std::ranges::count_if(Running(), IsLive));
}

void Update() {
  // By index, as callbacks add to the list; what they add waits for the next frame.
  for (std::size_t i = 0, count = Running().size(); i < count; ++i) {
    // A copy of the pointer, as a callback that adds a tween may move the list's storage during
    // Advance.
    const auto tween = Running()[i];
    // Asked at its turn, since a callback earlier in this loop may have killed the tween or put it
    // into a sequence.
    if (IsLive(tween)) tween->Advance(Time::delta());
  }
  // Removing only after the loop keeps the indices valid.
  std::erase_if(Running(), std::not_fn(IsLive));
}

}  // namespace df::Tweens
