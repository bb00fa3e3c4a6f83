/*
 * Fills in a message, shows it and runs one tween sequence that ends by destroying the node, so an
 * instance serves for one Show.
 */
#include "core/widgets/InstantText.h"

#include "core/Colors.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace df {

namespace {

constexpr float kStandTime = 0.6f;
constexpr float kFadeTime = 0.5f;
constexpr float kRise = 10;

}  // namespace

void InstantText::Describe(Fields& fields) {
  fields("text", text);
  fields("textOutline", textOutline);
}

void InstantText::Show(Vec2 position, std::string content) {
  text->text = std::move(content);
  node().SetActive(true);
  node().SetPosition(Vec3(position, 0));
  text->color = Pelmiran::Colors::white;
  textOutline->color = Pelmiran::Colors::black;

  // The message stands still for 0.6 seconds; then both fades and the rise run side by side for
  // 0.5, and the node goes after about 1.1. Shown at y = 100, it ends at 110.
  Tweens::Sequence(*this)
      .AppendInterval(kStandTime)
      .Append(Tweens::Fade(*text, 0, kFadeTime))
      .Join(Tweens::Fade(*textOutline, 0, kFadeTime))
      .Join(Tweens::MoveY(node(), position.y + kRise, kFadeTime))
      .OnComplete(Owned([this] { node().Destroy(); }));
}

}  // namespace df
