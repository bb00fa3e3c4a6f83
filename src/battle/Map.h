#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class BoxCollider;
class PathFinder;
class TileLayer;

/// The root of a loaded map: it frames the camera, keeps the path grid and says where one cannot stand.
class Map : public Component {
 public:
  void Describe(Fields& fields) override;
  void Awake() override;
  void Update() override;

  void Init(bool enableCameraBounds, bool enablePathFinder);
  void SwitchMaterial();

  /// The extent of the base layer, known from Init on.
  const Bounds& bounds() const { return _bounds; }
  PathFinder* pathFinder() const { return _pathFinder; }
  /// The box around where one can walk, and the walls a tile deep around that: the room as the player sees
  /// it, beyond which the map draws only the dark outside. The whole map until the path grid is built.
  const Bounds& roomArea() const { return _roomArea; }

  bool InMap(Vec2 point) const { return _bounds.Contains(point); }
  /// Nothing walks here. Everything outside the map counts as wall.
  bool IsBlockOrWall(Vec2 point) const;
  /// Not even a shot passes here.
  bool IsWall(Vec2 point) const;
  /// Has the path grid probed again, a moment from now, where this collider stands.
  void ReloadPathMap(const BoxCollider& collider);

  /// The first tile layer, unless the map names another.
  Handle<TileLayer> baseTileLayer;
  /// Keeps the camera this much further from the edges.
  Vec2 cameraAdditionalBound{0};

 private:
  void FrameCamera();
  void PreparePathFinder();

  void FindTheRoom();

  Bounds _bounds{};
  Bounds _roomArea{};
  bool _requestCreate = false;
  Handle<PathFinder> _pathFinder;
};

}  // namespace df
