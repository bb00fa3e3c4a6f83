/*
 * Runs an event's template bindings, looking each operation up by name at the time of the call.
 */
#include "engine/scene/Event.h"

#include "engine/scene/Fields.h"

namespace df {

bool CallOperation(Node& node, std::string_view name, const Argument& argument) {
  const auto operation = Fields::FindOperation(node, name);
  if (operation) operation->call(argument);
  return operation.has_value();
}

void EventBindings::CallBindings(const std::string& value) const {
  // Walks a copy, because a called operation may change `bindings`.
  for (const auto& binding : std::vector(bindings)) {
    if (!binding.target) continue;
    Guarded(binding.operation, [&] {
      CallOperation(*binding.target, binding.operation, binding.argument.value_or(Argument{value}));
    });
  }
}

}  // namespace df
