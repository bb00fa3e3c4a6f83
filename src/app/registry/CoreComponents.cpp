#include "app/registry/Components.h"
#include "core/text/FontChanger.h"
#include "core/text/LocalizedText.h"
#include "core/text/TypeTextComponent.h"
#include "core/widgets/AngleCircle.h"
#include "core/widgets/AwesomeOutline.h"
#include "core/widgets/ComponentConnector.h"
#include "core/widgets/Conditional.h"
#include "core/widgets/IconGauge.h"
#include "core/widgets/ImageTextPair.h"
#include "core/widgets/InstantText.h"
#include "core/widgets/Setter.h"
#include "core/widgets/SimpleImageAnimation.h"
#include "core/widgets/UIHeightTween.h"
#include "core/widgets/UI_Grayscale.h"
#include "core/widgets/WorldSpriteToImage.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Add<FontChanger, LocalizedText, TypeTextComponent>();
  registry.Add<ConditionalAnchoredPosition, ConditionalImage, ConditionalImageColor, ConditionalPosition>();
  registry.Add<ConditionalRoot, ConditionalSetActive, ConditionalTextColor>();
  registry.Add<AngleCircle, ComponentConnector, IconGauge, IconGaugeItem, ImageTextPair, Index, Setter>();
  registry.Add<AwesomeOutline, InstantText, SimpleImageAnimation, UIHeightTween, UI_Grayscale, WorldSpriteToImage>();
}

}  // namespace df
