#pragma once

namespace df {

class DrawList;

/// Fills `list` with the scene as it stands: the world through the main camera, then what is drawn on the
/// screen.
void DrawScene(DrawList& list);

}  // namespace df
