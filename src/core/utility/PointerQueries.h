#pragma once

namespace df {
class Node;
}

// The interface elements under the pointer, whatever covers them.
namespace df::Utility {

/// Whether an interface element of that node lies under the pointer, covered or not.
bool IsPointerOver(const Node& target);
bool IsPointerOverUIObject();
/// The node of the topmost element under the pointer, or null.
Node* GetCurrentSelectedObject();

}  // namespace df::Utility
