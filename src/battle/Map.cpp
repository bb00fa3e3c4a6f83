/*
 * Takes the map's bounds from its base tile layer and derives the camera limits, the side masks,
 * the path grid and the room area from them. Awake tags the blocking children, and the path finder
 * later looks for that tag. Init only requests the grid; the next Update builds it and then
 * narrows the room to the walkable floor. Until then the room area equals the full bounds.
 */
#include "battle/Map.h"

#include "battle/Scene_Game.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/camera/FollowCamera.h"
#include "core/placement/Depth.h"
#include "core/timers/WorkTimer.h"
#include "engine/base/Log.h"
#include "engine/paths/PathFinder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TileLayer.h"

namespace df {
namespace {

constexpr std::string_view kBlockTag = "Block";
constexpr float kPathCellSize = 8;
/// Long enough for a destroyed collider to be gone.
constexpr float kReprobeDelay = 0.1f;

/// How far the camera's centre stays from the lower left and the upper right corner.
constexpr Vec2 kCameraMinInset{200, 144};
constexpr Vec2 kCameraMaxInset{200, 156};
/// How deep the walls around the floor are drawn, and the step at which the floor is looked for.
constexpr float kTile = 32;
/// Half the width of a mask, so that it ends at the map's edge.
constexpr float kMaskDistance = 140;

// True if the node of at least one collider at the point passes the test, so a point without
// colliders gives false.
template <class Test>
bool AnyNodeAt(Vec2 point, const Test& test) {
  return std::ranges::any_of(Physics::OverlapPoint(point), test, &Collider::node);
}

}  // namespace

void Map::Describe(Fields& fields) {
  fields("baseTileLayer", baseTileLayer);
  fields("cameraAdditionalBound", cameraAdditionalBound);
}

void Map::Awake() {
  for (Node* child : node().Children()) {
    if (child->Get<TileCollider>()) child->tag = kBlockTag;
  }
  SwitchMaterial();
}

void Map::SwitchMaterial() {
  // Without the named material the layers get a default one.
  const Material snapping = SimpleAssetDB::GetMaterial("PixelSnap").value_or(Material());
  for (TileLayer* layer : node().GetAllInChildren<TileLayer>()) layer->material = snapping;
}

void Map::Init(bool enableCameraBounds, bool enablePathFinder) {
  if (!baseTileLayer) baseTileLayer = node().GetInChildren<TileLayer>();
  _bounds = _roomArea = baseTileLayer->localBounds();
  if (enableCameraBounds) FrameCamera();
  if (enablePathFinder) PreparePathFinder();
  for (AutoZ* sorted : node().GetAllInChildren<AutoZ>()) sorted->UpdateZ();
}

void Map::FrameCamera() {
  const auto [min, max] = _bounds;
  Log::Info("tilemap size = ({}, {}) / ({}, {})", min.x, min.y, max.x, max.y);
  const Scene_Game& hub = *Scene_Game::Instance;
  FollowCamera& camera = *hub.followCamera;
  camera.boundX = camera.boundY = true;
  // With no additional bound, a map from (-320, -240) to (320, 240) keeps the camera's centre
  // between (-120, -96) and (120, 84). A positive additional bound narrows this on both sides.
  camera.minBounds = min + kCameraMinInset + cameraAdditionalBound;
  camera.maxBounds = max - kCameraMaxInset - cameraAdditionalBound;

  const Vec2 center = _bounds.center();
  // The order is left, right, below, above, and sideBlacks has to hold its masks in the same
  // order. With fewer than four, at() throws.
  const Vec2 places[] = {{min.x - kMaskDistance, center.y},
                         {max.x + kMaskDistance, center.y},
                         {center.x, min.y - kMaskDistance},
                         {center.x, max.y + kMaskDistance}};
  for (std::size_t side = 0; side < std::size(places); ++side)
    hub.sideBlacks.at(side)->node().SetPosition(places[side]);
}

void Map::PreparePathFinder() {
  auto& ground = node().GetOrAdd<BoxCollider>();
  ground.SetTrigger(true);
  ground.SetOffset(_bounds.center());
  ground.SetSize(_bounds.size());

  _pathFinder = &node().GetOrAdd<PathFinder>();
  _pathFinder->area = _bounds;
  _pathFinder->cellSize = kPathCellSize;
  _pathFinder->blockingTag = kBlockTag;
  _pathFinder->diagonals = true;
  _requestCreate = true;
}

void Map::Update() {
  // Reading the request also clears it, so the grid is built once even if Init ran twice before
  // this frame.
  if (!std::exchange(_requestCreate, false)) return;
  _pathFinder->Build();
  FindTheRoom();
}

void Map::FindTheRoom() {
  // The box starts inside out, so the first walkable point becomes both of its corners.
  Bounds floor{Vec2(INFINITY), Vec2(-INFINITY)};
  // Points are taken at the middles of the tiles: a map from 0 to 320 is probed at 16, 48 and so
  // on up to 304.
  for (float x = _bounds.min.x + kTile / 2; x < _bounds.max.x; x += kTile) {
    for (float y = _bounds.min.y + kTile / 2; y < _bounds.max.y; y += kTile) {
      if (_pathFinder->IsWalkable({x, y}))
        floor = {glm::min(floor.min, Vec2(x, y)), glm::max(floor.max, Vec2(x, y))};
    }
  }
  // No walkable point was found, and the room stays as large as the map.
  if (floor.min.x > floor.max.x) return;
  // From the middles of the outer cells to their edges, and the walls beyond.
  const Vec2 around(kTile / 2 + kTile);
  // The margin is 16 + 32 = 48, so floor points from 80 to 240 give a room from 32 to 288. The
  // bounds cut off what would reach past the map.
  _roomArea = {glm::max(floor.min - around, _bounds.min), glm::min(floor.max + around, _bounds.max)};
}

// A point outside the map counts as blocked, and physics is not asked about it.
bool Map::IsBlockOrWall(Vec2 point) const {
  return !InMap(point) || AnyNodeAt(point, [](const Node& node) { return node.tag == kBlockTag; });
}

// Stricter than IsBlockOrWall: inside the map both the name and the layer must match, and the tag
// plays no part.
bool Map::IsWall(Vec2 point) const {
  return !InMap(point) ||
         AnyNodeAt(point, [](const Node& node) { return node.name == "Wall" && node.IsOnLayer("Wall"); });
}

// Needs a map whose Init prepared the path finder. The box is copied now, because the collider may
// no longer exist when the timer fires.
void Map::ReloadPathMap(const BoxCollider& collider) {
  WorkTimer::Do(kReprobeDelay, Owned([this, box = collider.bounds()] { _pathFinder->Reprobe(box); }));
}

}  // namespace df
