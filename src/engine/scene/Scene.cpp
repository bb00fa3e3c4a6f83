/*
 * Steps components through their callbacks and changes the node tree at the end of a frame.
 * Schedule lists a component for the steps its type asks for, and Run walks one such list and
 * prunes it. Nodes and components marked for destruction wait in two lists until EndFrame, which
 * deletes them, then performs a requested load, then frees retired objects. That order matters
 * because a load destroys and retires more.
 */
#include "engine/scene/Scene.h"

#include "engine/templates/Templates.h"

namespace df {
namespace {

struct StepInfo {
  std::string_view name;
  void (Component::*method)();
};

// Run indexes this table by ComponentType::Step, so its order must match that enumeration.
constexpr StepInfo kSteps[] = {{"Start", &Component::Start},
                               {"FixedUpdate", &Component::FixedUpdate},
                               {"Update", &Component::Update},
                               {"LateUpdate", &Component::LateUpdate}};

}  // namespace

// Null is ignored. The object is expired at once but stays allocated until EndFrame or Clear
// empties the list.
void Retire(std::unique_ptr<Object> object) {
  if (!object) return;
  object->Expire();
  Scene::Get()._retired.push_back(std::move(object));
}

Scene::Scene() : _root(std::make_unique<Node>("")), _lifetime(std::make_unique<Object>()) {
  _root->_isSceneRoot = _root->_activeInHierarchy = true;
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  return (parent ? *parent : Get().root()).Adopt(std::make_unique<Node>(std::move(name)));
}

void Scene::KeepAcrossLoads(Node& node) {
  node.SetParent(nullptr, true);
  node._survivesSceneLoads = true;
}

void Scene::Schedule(Component& component) {
  // Only steps not yet listed are added, so a component is never in one list twice. With steps
  // 0b0101 and listed 0b0001, missing is 0b0100 and just list 2 grows.
  const unsigned missing = component._type->steps & ~component._listedSteps;
  component._listedSteps |= missing;
  for (unsigned step = 0; step < ComponentType::kStepCount; ++step) {
    if (missing & 1u << step) _scheduled[step].emplace_back(&component);
  }
}

void Scene::Run(ComponentType::Step step) {
  const bool starting = step == ComponentType::kStart;
  auto& list = _scheduled[step];
  // By index: whatever a callback enables joins the list.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* component = list[i];
    // One test serves two cases: Start skips components that have started, the other steps skip
    // those that have not.
    if (!component || !component->_running || component->_started == starting) continue;
    component->_started = true;
    component->Guard(kSteps[step].name, [&] { (component->*kSteps[step].method)(); });
  }
  std::erase_if(list, [&](Component* component) {
    if (component && component->_running && !(starting && component->_started)) return false;
    // Without clearing the bit, Schedule would take the component for listed and never add it
    // again.
    if (component) component->_listedSteps &= ~(1u << step);
    return true;
  });
}

void Scene::EndFrame() {
  DestroyDoomed();
  if (_requested) LoadRequested();
  _retired.clear();
}

// Unlike a scene load, this also destroys nodes marked to survive loads.
void Scene::Clear() {
  for (Node* node : _root->Children()) node->Destroy();
  DestroyDoomed();
  _retired.clear();
}

// Everything doomed is told first and deleted afterwards, so that OnDestroy still finds its neighbours.
void Scene::DestroyDoomed() {
  // OnDestroy may doom more objects. They land in the emptied lists, not in those being walked,
  // and get another round.
  while (!_doomedNodes.empty() || !_doomedComponents.empty()) {
    const auto nodes = std::exchange(_doomedNodes, {});
    const auto components = std::exchange(_doomedComponents, {});
    for (Component* component : components) {
      if (component) ShutDown({component});
    }
    for (Node* node : nodes) {
      if (!node) continue;
      node->SetActive(false);
      ShutDown(node->ComponentsInTree(Inactive::Include));
    }
    for (Component* component : components) {
      if (component)
        std::erase_if(component->node()._components, [&](auto& c) { return c.get() == component; });
    }
    for (Node* node : nodes) {
      if (node && node->_parent) node->Detach();
    }
  }
}

void Scene::ShutDown(const std::vector<Component*>& components) {
  for (Component* component : components) {
    // A component may be doomed itself and also sit in a doomed node; the flag lets it through
    // once.
    if (std::exchange(component->_destroyed, true)) continue;
    component->FollowActivation();
    if (component->_awake) component->Guard("OnDestroy", [&] { component->OnDestroy(); });
  }
}

void Scene::LoadRequested() {
  // Taken out first, so a failed load is not repeated every frame and a request made during the
  // load waits for the next.
  const std::string name = *std::exchange(_requested, std::nullopt);
  std::unique_ptr<Node> loaded;
  // Building comes before any destruction, so a failure leaves the present scene untouched.
  if (!Guarded("loading scene " + name, [&] { loaded = Templates::BuildScene(name); })) return;

  for (Node* node : _root->Children()) {
    if (!node->_survivesSceneLoads) node->Destroy();
  }
  DestroyDoomed();
  _lifetime = std::make_unique<Object>();
  _name = name;

  // The whole scene is in place before its first component wakes.
  std::vector<Component*> waking;
  for (auto& node : loaded->_children) {
    node->_parent = _root.get();
    node->InvalidateWorld();
    _root->_children.emplace_back(std::move(node))->SpreadActivation(waking);
  }
  for (Component* component : waking) component->FollowActivation();
}

}  // namespace df
