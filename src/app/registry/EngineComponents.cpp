/*
 * Adds the engine's own classes to the registry: animation, sound, physics, tiles, drawing and
 * user interface. Game code builds on several of them directly, so they are listed here once for
 * all programs.
 */
#include "app/registry/Components.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/paths/PathFinder.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlurSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/timeline/Director.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace df {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<Animator, Director, ParticleSystem>();
  registry.Add<AudioController, AudioSource>();
  // Map adds a BoxCollider to its own node and sizes it to the whole map.
  registry.Add<Body, BoxCollider, CapsuleCollider, CircleCollider>();
  // Map tags its children that carry a TileCollider as blocking, and its PathFinder looks for that
  // tag.
  registry.Add<PathFinder, TileCollider, TileLayer>();
  registry.Add<BlurSource, Camera, SortingGroup, SpriteRenderer>();
  // FadeGroup is what Game uses to fade a screen in and to hold back its touches.
  registry.Add<BlurImage, Canvas, FadeGroup, Image, Mask, Outline, Shadow, UiRect>();
  registry.Add<Button, KeyShortcut, ScrollBar, ScrollView, Toggle>();
  registry.Add<ColumnLayout, GridLayout, LayoutElement, RowLayout, SizeFitter>();
  registry.Add<Dropdown, InputField, Text>();
}

}  // namespace df
