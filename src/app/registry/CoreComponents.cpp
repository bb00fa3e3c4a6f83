/*
 * Adds the shared building blocks, such as text, widgets, placement, pools and timers, to the
 * registry it is given. The calls all add to that same registry, so the grouping only helps the
 * reader. A new class needs its header above and its name in one of the lists.
 */
#include "app/registry/Components.h"
#include "core/DeepLinks.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/camera/FollowCamera.h"
#include "core/controls/LongPressButton.h"
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "core/effects/FoolSpriteOutline.h"
#include "core/effects/SimpleSpriteAnimation.h"
#include "core/effects/TimedRemoval.h"
#include "core/placement/Depth.h"
#include "core/placement/Followers.h"
#include "core/pools/InstancePool.h"
#include "core/pools/SimpleAudioPool.h"
#include "core/scene/ColliderCallback.h"
#include "core/scene/NodeHooks.h"
#include "core/scene/ObjectSelector.h"
#include "core/text/FontChanger.h"
#include "core/text/LocalizedText.h"
#include "core/text/TypeTextComponent.h"
#include "core/timers/WorkTimer.h"
#include "core/widgets/AngleCircle.h"
#include "core/widgets/AwesomeOutline.h"
#include "core/widgets/ComponentConnector.h"
#include "core/widgets/Conditional.h"
#include "core/widgets/DynamicLayout.h"
#include "core/widgets/IconGauge.h"
#include "core/widgets/ImageTextPair.h"
#include "core/widgets/InstantText.h"
#include "core/widgets/RelativePlacement.h"
#include "core/widgets/ScrollSnap.h"
#include "core/widgets/Setter.h"
#include "core/widgets/SimpleImageAnimation.h"
#include "core/widgets/TabManager.h"
#include "core/widgets/UIHeightTween.h"
#include "core/widgets/UITableView.h"
#include "core/widgets/UI_Grayscale.h"
#include "core/widgets/WorldSpriteToImage.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Add<FontChanger, LocalizedText, TypeTextComponent>();
  // The Conditional classes run on into the next call, and share one header.
  registry.Add<ConditionalAnchoredPosition, ConditionalImage, ConditionalImageColor, ConditionalPosition>();
  registry.Add<ConditionalRoot, ConditionalSetActive, ConditionalTextColor>();
  registry.Add<AngleCircle, ComponentConnector, IconGauge, IconGaugeItem, ImageTextPair, Index, Setter>();
  registry.Add<AwesomeOutline, InstantText, SimpleImageAnimation, UIHeightTween, UI_Grayscale,
               WorldSpriteToImage>();
  // Game and Map both rely on SimpleAssetDB, for the audio controller's template and the tile
  // material. Map also sets the limits of the FollowCamera and delays its path updates through
  // WorkTimer.
  registry.Add<DeepLinkManager, DeepLinkReceiver, SimpleAssetDB, FollowCamera, WorkTimer>();
  // TimerDestory has to be spelled just as the class is declared, or this does not compile.
  registry.Add<FoolSpriteOutline, SimpleSpriteAnimation, TimerDestory, ParticleDestroy>();
  // Map::Init calls UpdateZ on the AutoZ components below it as its last step.
  registry.Add<AutoZ, OrderInLayerByZ, UpdateSortingOrder>();
  registry.Add<AutoPosition, AutoRotate, DoNotRotate, RandomRotation, CopyScale, CirclePosition>();
  registry.Add<InstancePool, SimpleAudioPool, SimpleAudioSource>();
  registry.Add<ColliderCallback, ObjectSelector>();
  // None of these has a header of its own name above, so search for the class and not for a file.
  registry.Add<DestroySelf, DetachFromParent, HideInPlaymode, HideLayer, CustomProperty>();
  registry.Add<LongPressButton, PressingButton, VariableJoystick>();
  registry.Add<ScrollSnap, TabComponent, TabManager, UITableView>();
  registry.Add<Border, DistanceOf, DynamicLayout, Padding, UICirclePosition>();
}

}  // namespace df
