#include "screens/story/SayBalloon.h"

#include "core/text/TypeTextComponent.h"
#include "core/utility/Delay.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

constexpr float kOvershoot = 1.1f;
constexpr float kGrowTime = 0.2f;
constexpr float kSettleTime = 0.05f;
constexpr float kLetterTime = 0.05f;
constexpr float kStayTime = 3;
constexpr float kShrinkTime = 0.2f;
/// How far inside the edges of the screen a balloon keeps, in screen points.
constexpr float kScreenMargin = 8;

}  // namespace

void SayBalloon::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("box", box);
  fields("content", content);
}

void SayBalloon::Show(const std::string& text, Action callback) {
  if (text.empty()) return;
  _hideTimer.Kill();
  _scaling.Kill();
  _callback = std::move(callback);
  node().SetActive(true);
  rectTransform->node().SetScale(0);

  content->text = text;
  content->node().Require<UiRect>().SetExtent(kAxisX, content->preferredWidth());
  TypeTextComponentUtility::TypeText(*content, "");

  _scaling = Tweens::Sequence(*this)
                 .Append(Tweens::Scale(rectTransform->node(), kOvershoot, kGrowTime))
                 .Append(Tweens::Scale(rectTransform->node(), 1, kSettleTime))
                 .OnComplete(Owned([this, text] {
                   TypeTextComponentUtility::TypeText(*content, text, "", kLetterTime);
                   _hideTimer = Utility::WorkTimer(kStayTime, Owned([this] { Hide(); }));
                 }));
}

// A speaker near the edge of the view keeps the whole of what he says in it: the box slides along, and its
// tail stays over his head.
void SayBalloon::LateUpdate() {
  const Bounds area = Canvas::ScreenBounds(box->node());
  const float width = area.size().x;
  if (width <= 0 || box->sizeDelta().x <= 0) return;
  const float pointsPerUnit = width / box->sizeDelta().x;
  const Vec2 at = box->anchoredPosition();
  const float left = area.min.x - at.x * pointsPerUnit;
  const float right = left + width;
  float shift = std::min(0.f, Screen::size().x - kScreenMargin - right);
  shift = std::max(shift, kScreenMargin - left);
  box->SetAnchoredPosition({shift / pointsPerUnit, at.y});
}

void SayBalloon::Hide() {
  _hideTimer.Kill();
  _scaling.Kill();
  _scaling = Tweens::Scale(rectTransform->node(), 0, kShrinkTime).OnComplete(Owned([this] {
    node().SetActive(false);  // First, so that the callback can say something more.
    std::exchange(_callback, nullptr)();
  }));
}

}  // namespace df
