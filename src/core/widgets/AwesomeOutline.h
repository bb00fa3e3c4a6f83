#pragma once

#include "engine/ui/Shadow.h"

namespace df {

/// Outlines a text or an image with copies in eight directions.
class AwesomeOutline : public Shadow {
 public:
  void ModifyMesh(Mesh& mesh) override {
    AddCopies(mesh, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}});
  }
};

}  // namespace df
