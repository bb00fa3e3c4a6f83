/*
 * Builds small widget trees from XML under a shared canvas, drives the widgets through their
 * public methods and frame steps, and checks the images, texts, rects and meshes they leave
 * behind. Work that a widget does over frames shows only after the harness has stepped or run, so
 * the order of calls and steps is part of each such test. Tests in which a widget destroys its own
 * node hold it by Handle, which turns false when the node goes.
 */
#include <gtest/gtest.h>

#include "core/widgets/AngleCircle.h"
#include "core/widgets/AwesomeOutline.h"
#include "core/widgets/Conditional.h"
#include "core/widgets/IconGauge.h"
#include "core/widgets/ImageTextPair.h"
#include "core/widgets/InstantText.h"
#include "core/widgets/Setter.h"
#include "core/widgets/SimpleImageAnimation.h"
#include "core/widgets/UI_Grayscale.h"
#include "core/widgets/WorldSpriteToImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace df {
namespace {

class WidgetsTest : public testing::Test {
 protected:
  /// Makes a node of this content on a canvas, and gives its T.
  template <class T>
  T& Make(std::string_view content) {
    // Require picks T from the new Widget node itself, so the component must stand at the top
    // level of the content and not in a child node. The reference is good only while that node
    // lives.
    return harness.Spawn(fmt::format(R"(<Node name="Widget">{}</Node>)", content), &canvas)
        .template Require<T>();
  }

  Harness harness;
  // Must stay declared after harness, because its initializer spawns the node through it.
  Node& canvas = harness.Spawn(R"(<Node name="Screen"><Canvas/></Node>)");
};

TEST_F(WidgetsTest, LastRuleThatHoldsDecidesAndRootReachesHiddenNodes) {
  auto& root = Make<ConditionalRoot>(R"(<ConditionalRoot/>
    <Node name="Badge"><Image/>
      <ConditionalImage target="."><pairs>
        <Item condition="GreaterEqual" value="0" sprite="Star_00"/>
        <Item condition="Greater" value="9" sprite="Star_01"/></pairs></ConditionalImage>
      <ConditionalSetActive target="."><pairs>
        <Item value="0" visible="false"/><Item condition="NotEqual" value="0" visible="true"/>
      </pairs></ConditionalSetActive></Node>)");
  const Image& badge = harness.Find<Image>("Badge");
  harness.Step();
  // No value has been set yet, so the starting 0 decides: the rule without a condition tests for
  // equality with 0 and hides the badge. The root must then reach a node that is already inactive.
  EXPECT_FALSE(badge.node().active());

  // 9 meets only the first sprite rule. 10 meets both, and the later one wins. -1 meets neither,
  // so the sprite from the step before stays.
  const std::pair<int, const char*> steps[] = {{9, "Star_00"}, {10, "Star_01"}, {-1, "Star_01"}};
  for (const auto& [value, sprite] : steps) {
    root.SetValue(value);
    EXPECT_EQ(badge.sprite->name, sprite);
    EXPECT_TRUE(badge.node().active());
  }
  // The value set on the root is applied without replacing the child's own, which is still 0.
  EXPECT_EQ(harness.Find<ConditionalImage>("Badge").value(), 0);
}

TEST_F(WidgetsTest, GaugeSharesItsValueAmongIcons) {
  auto& gauge = Make<IconGauge>(R"(<IconGauge iconTemplate="Icon" numberUnit="2"/>
    <Node name="Icon"><Image/><IconGaugeItem bgImage="." fillImage="Fill"/><Node name="Fill"><Image/></Node></Node>)");
  // Gives one character for each icon in order: its value, or a dash when its fill is hidden. The
  // frame step comes first, so the icons are read after the gauge's changes have settled.
  const auto icons = [&] {
    harness.Step();
    std::string shown;
    for (const auto* item : gauge.node().GetAllInChildren<IconGaugeItem>()) {
      shown += item->fillImage->node().active() ? std::to_string(item->value()) : "-";
    }
    return shown;
  };
  gauge.SetSprite(Sprites::Find("Ammo_Cell"));
  // A maximum of 7 with 2 to an icon needs four icons, rounded up. The value 5 is spread from the
  // front as 2, 2, 1 and nothing.
  gauge.Init(7, 5);
  EXPECT_EQ(icons(), "221-");
  EXPECT_EQ(gauge.node().GetInChildren<Image>()->sprite, Sprites::Find("Ammo_Cell"));
  gauge.SetValue(99);
  // Too large a value fills every icon to 2, including the last one, although the icons then show
  // 8 in sum and the maximum is 7.
  EXPECT_EQ(icons(), "2222");
  gauge.SetValue(-1);
  EXPECT_EQ(icons(), "----");
  gauge.Init(-2, 0);
  EXPECT_EQ(icons(), "");
  gauge.numberUnit = 0;
  // A unit of zero would make the icon count a division by zero, so it is refused with an error.
  EXPECT_THROW(gauge.Init(1, 1), Error);
}

TEST_F(WidgetsTest, ArcTurnsWithItsAngle) {
  auto& arc = Make<AngleCircle>(R"(<Image fill="Radial"/><AngleCircle image="."/>)");
  arc.Set(90, false);
  // 90 of 360 degrees fills a quarter. The two rotations, 135 and -45, are half a turn apart: the
  // flag puts the same arc on the opposite side.
  EXPECT_EQ(arc.image->fillAmount, 0.25f);
  EXPECT_EQ(arc.node().rotation(), 135);
  arc.Set(90, true);
  EXPECT_EQ(arc.node().rotation(), -45);
}

TEST_F(WidgetsTest, PairFitsItsFrameAndBadIndicesAreHarmless) {
  auto& pair =
      Make<ImageTextPair>(R"(<UiRect/><ImageTextPair rect="." image="Icon" text="Amount" widthSpace="8"/>
    <Setter texts="Amount"/><Node name="Icon"><Image/></Node><Node name="Amount"><Text/></Node>)");
  pair.Set(Sprites::Find("Icon_Energy"), "1,200");
  // The frame is as wide as the 48 of the icon, the text and the 8 of widthSpace together, and as
  // high as the icon.
  EXPECT_EQ(pair.rect->sizeDelta(), Vec2(48 + pair.text->preferredWidth() + 8, 48));
  EXPECT_THROW(pair.GetOtherSprite(0), Error);

  auto& setter = pair.node().Require<Setter>();
  // An index outside the list gives a null result instead of an error, unlike GetOtherSprite
  // above.
  EXPECT_FALSE(setter.SetText(1, "x") || setter.SetText(-1, "x"));
  EXPECT_EQ(setter.SetText(0, "y")->text, "y");
}

TEST_F(WidgetsTest, OutlineGoesBehindTheGraphic) {
  auto& outline = Make<AwesomeOutline>(R"(<AwesomeOutline color="#000" distance="2 3"/>)");
  Mesh mesh;
  AddQuad(mesh, {{0, 0}, {1, 1}}, {}, {1, 1, 1, 0.5f});
  outline.ModifyMesh(mesh);
  // 36 vertices are nine quads: eight shifted copies and the graphic. Later vertices are drawn on
  // top, so the graphic has to come last, at 32, and the last copy starts at 28.
  ASSERT_EQ(mesh.size(), 36u);
  EXPECT_EQ(mesh[28].position, Vec2(2, -3));
  // The copy takes the outline's colour, but its alpha is multiplied by the graphic's 0.5, so the
  // outline fades along with it.
  EXPECT_EQ(mesh[28].color, (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(mesh[32].color.r, 1);
}

TEST_F(WidgetsTest, GrayscaleComesBackWithItsAmounts) {
  auto& gray = Make<UI_Grayscale>(R"(<Image/><UI_Grayscale brightnessAmount="0.5"/>)");
  const Material& material = gray.node().Require<Image>().material;
  gray.SetEnabled(false);
  // The amount is set while the effect is off and there is no material to hold it. The component
  // has to remember it and pass it on when it is enabled again.
  gray.SetEffectAmount(0.25f);
  EXPECT_FALSE(material);
  gray.SetEnabled(true);
  EXPECT_EQ(material.name(), "UI-Grayscale");
  EXPECT_EQ(material.GetFloat("_EffectAmount"), 0.25f);
  EXPECT_EQ(material.GetFloat("_BrightnessAmount"), 0.5f);
}

TEST_F(WidgetsTest, WorldSpritesBecomeImages) {
  Make<WorldSpriteToImage>(R"(<WorldSpriteToImage/>
    <Node name="Part" position="5 7"><SpriteRenderer sprite="Ammo_Cell" color="#f00"/></Node>)");
  harness.Step();
  const Image& image = harness.Find<Image>("Part");
  EXPECT_FALSE(image.node().Get<SpriteRenderer>());
  EXPECT_EQ(image.color, (Color{1, 0, 0}));
  EXPECT_EQ(image.rect().size(), Vec2(16, 32));
  EXPECT_EQ(Vec2(image.node().position()), Vec2(5, 7));
}

TEST_F(WidgetsTest, FlipBookWaitsToBeShownAndEndsOnItsLastSprite) {
  const Handle book = &Make<SimpleImageAnimation>(R"(<Image/>
    <SimpleImageAnimation sprites="Star_00, Star_01, Star_02" loop="false" destroyOnEnd="true" playOnWake="false"/>)");
  canvas.SetActive(false);
  // Play is called while the canvas is hidden, and the second that follows must not count.
  // Otherwise the book would have ended long before the eleventh step after it is shown.
  book->Play();
  harness.Run(1);
  canvas.SetActive(true);
  harness.Step(11);
  EXPECT_EQ(book->node().Require<Image>().sprite->name, "Star_01");
  harness.Step();
  EXPECT_FALSE(book);
}

TEST_F(WidgetsTest, HeightPulseRepeats) {
  auto& rect = Make<UiRect>(R"(<UiRect size="50 10"/><UIHeightTween height="30" height2="10" time="0.5"/>)");
  for (const float height : {30, 10, 30}) {
    harness.Run(0.5f);
    // The tolerance allows for the frame at which each half second ends, which need not fall
    // exactly on the turning point.
    EXPECT_NEAR(rect.size().y, height, 1.5f);
    EXPECT_EQ(rect.size().x, 50);
  }
}

TEST_F(WidgetsTest, MessageStandsThenRisesFadesAndGoes) {
  const Handle message =
      &Make<InstantText>(R"(<Text/><AwesomeOutline/><InstantText text="." textOutline="."/>)");
  message->Show({0, 0}, "Saved");
  // Checked inside each phase: still opaque after 0.55 seconds, nearly clear and 10 higher after
  // 1.05, destroyed by 1.15. Text and outline must fade together, so their alphas are added.
  harness.Run(0.55f);
  EXPECT_EQ(message->text->color.a, 1);
  harness.Run(0.5f);
  EXPECT_LT(message->text->color.a + message->textOutline->color.a, 0.1f);
  EXPECT_NEAR(message->node().position().y, 10, 0.5f);
  harness.Run(0.1f);
  EXPECT_FALSE(message);
}

}  // namespace
}  // namespace df
