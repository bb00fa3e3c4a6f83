/*
 * Copies projectiles from named templates and keeps handles to them, so that a battle can end or
 * remove them together. Make adds to the list, and arrows() gives a copy of it without the handles
 * that have gone null.
 */
#include "units/projectiles/ArrowFactory.h"

#include "core/assets/SimpleAssetDB.h"
#include "engine/templates/Templates.h"
#include "units/projectiles/Arrow.h"

namespace df {

Arrow* ArrowFactory::Make(std::string_view name) {
  const Node* source = SimpleAssetDB::GetTemplate(name);
  if (!source || !source->Get<Arrow>()) {
    Log::Error("Can't find projectile template: {}", name);
    return nullptr;
  }
  Node& made = Instantiate(source, &node());
  made.SetActive(true);

  // Sweeping only when the list would have to grow keeps it short at little cost.
  if (_arrows.size() == _arrows.capacity()) std::erase_if(_arrows, [](const auto& arrow) { return !arrow; });
  return _arrows.emplace_back(made.Get<Arrow>());
}

void ArrowFactory::Clear() {
  for (Arrow* arrow : arrows()) {
    arrow->node().SetActive(false);
    arrow->node().Destroy();
  }
  _arrows.clear();
}

void ArrowFactory::DieAll() {
  // Walks a copy, since Die runs completion callbacks, and one that makes a projectile would
  // change the list.
  for (Arrow* arrow : arrows()) arrow->Die(true);
}

void ArrowFactory::NotifyDie(Arrow* arrow) {
  std::erase(_arrows, arrow);
}

std::vector<Arrow*> ArrowFactory::arrows() const {
  std::vector<Arrow*> existing;
  for (Arrow* arrow : _arrows) {
    if (arrow) existing.push_back(arrow);
  }
  return existing;
}

}  // namespace df
