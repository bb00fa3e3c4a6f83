#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace df {

/// Ready-made objects from the content files; docs/templates.md has the format.
///
/// A template is a tree of nodes outside the scene that never wakes. It is built on first use and lives as
/// long as the Engine. Its name is the one given in any file under "Templates/", or its path:
/// "Cutscenes/Opening".
namespace Templates {

/// Null when there is no such template, and also when it is faulty, which is logged.
Node* Find(std::string_view name);
/// Throws an Error when it is missing or faulty.
Node& Require(std::string_view name);

std::vector<std::string> AllNames();

/// Builds "Scenes/<name>.xml" outside the scene: a node whose children are its top-level nodes.
std::unique_ptr<Node> BuildScene(std::string_view name);

}  // namespace Templates

/// Copies a template, or a node of the scene, to the end of `parent`'s children (the top level when null). It
/// keeps its name, active flag and local transform. Described fields are copied, and references into the
/// source point into the copy. A null source is an Error.
Node& Instantiate(const Node* source, Node* parent = nullptr);
/// The same, moved to a local position before anything in it wakes.
Node& Instantiate(const Node* source, Node* parent, const Vec3& position);

}  // namespace df
