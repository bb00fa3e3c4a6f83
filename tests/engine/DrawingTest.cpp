/*
 * Draws small scenes through the real renderer and checks pixels of the captured pictures. Square
 * fills the world with plain shapes, while OnScreen adds a Sketch that draws in screen coordinates
 * by a function of the test's own. Each Capture or Middle paints a new picture, so changes to
 * nodes, materials or textures show without a step. The cases at the end need no scene and check
 * mesh building and frame pacing by numbers alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/BlurSource.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/window/FramePacer.h"
#include "engine/window/TextureCache.h"
#include "support/Harness.h"

namespace df {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Vec2 kMiddle{640, 360};

MATCHER_P(Resembles, wanted, "") {
  *result_listener << fmt::format("which is {} {} {}", arg.r, arg.g, arg.b);
  // Each colour channel may be off by up to 8, which leaves room for rounding and blending. Alpha
  // is not compared.
  return std::max({std::abs(arg.r - wanted.r), std::abs(arg.g - wanted.g), std::abs(arg.b - wanted.b)}) <= 8;
}

Mesh Quad(const Bounds& area, Color color = {}) {
  Mesh mesh;
  AddQuad(mesh, area, {{0, 0}, {1, 1}}, color);
  return mesh;
}

/// Draws whatever a test tells it to.
struct Sketch : Renderer {
  // Must be set before the first picture, since calling an empty std::function throws. OnScreen
  // sees to that.
  std::function<void(DrawList&)> draw;
  bool onScreen = false;

  void Draw(DrawList& list) override { draw(list); }
  bool drawsOnScreen() const override { return onScreen; }
};

/// One world unit is one pixel, and the origin is in the middle of the view.
class DrawingTest : public testing::Test {
 protected:
  /// A square of 100 units.
  Node& Square(std::string_view color, std::string_view place = "", Node* parent = nullptr) {
    // The place is pasted in as attributes of the node, such as a position or a z.
    return game.Spawn(fmt::format(R"(<Node name="Square" {}>
        <SpriteRenderer sprite="White" color="{}" drawMode="Sliced" size="100"/></Node>)",
                                  place, color),
                      parent);
  }
  Sketch& OnScreen(std::function<void(DrawList&)> draw) {
    auto& sketch = Scene::CreateNode("Sketch").Add<Sketch>();
    sketch.draw = std::move(draw);
    sketch.onScreen = true;
    return sketch;
  }
  Pixel Middle() { return game.Capture().At(Screen::size() / 2.f); }

  // Declared before the camera, which is spawned through it: members are initialised in the order
  // of their declaration.
  Harness game;
  // The orthographic size is half the height of the view, so 360 matches the 720 pixels of the
  // picture.
  Camera& camera =
      game.Spawn(R"(<Node name="Camera"><Camera orthographicSize="360"/></Node>)").Require<Camera>();
};

TEST_F(DrawingTest, OrderIsSortingOrderThenDepthThenTree) {
  Node& red = Square("#f00");
  Node& green = Square("#0f0");
  // With sorting order and depth equal, the later node in the tree is on top. After that the
  // smaller depth wins, and then the higher sorting order beats the depth.
  EXPECT_THAT(Middle(), Resembles(kGreen));
  red.SetDepth(-1);
  EXPECT_THAT(Middle(), Resembles(kRed));
  green.Require<Renderer>().sortingOrder = 1;
  EXPECT_THAT(Middle(), Resembles(kGreen));
  green.Require<Renderer>().SetEnabled(false);
  EXPECT_THAT(Middle(), Resembles(kRed));
  red.SetActive(false);
  EXPECT_THAT(Middle(), Resembles(kBlack));
}

TEST_F(DrawingTest, NothingComesBetweenTheMembersOfAGroup) {
  Node& body = game.Spawn(R"(<Node name="Body" z="5"><SortingGroup/></Node>)");
  // Neither the depth of -50 nor the order of 9 counts outside the group, which is sorted as one
  // thing at the body's depth of 5. Green at 4 is nearer until the body moves to 3; then red
  // shows, as the order of 9 puts it above blue within the group.
  Square("#f00", R"(z="-50")", &body).Require<Renderer>().sortingOrder = 9;
  Square("#00f", "", &body);
  Square("#0f0", R"(z="4")");
  EXPECT_THAT(Middle(), Resembles(kGreen));
  body.SetDepth(3);
  EXPECT_THAT(Middle(), Resembles(kRed));
}

TEST_F(DrawingTest, PictureAndScreenPointsAgreeUnderAnyCameraAndWindow) {
  const Vec2 place{300, 140};
  Square("#f00", R"(position="300 140" scale="0.1")");
  camera.node().SetPosition(Vec2(300, 40));
  camera.node().SetRotation(90);
  // Half the former size, so the view is 360 units high and, at 720 pixels, each unit covers two.
  camera.orthographicSize = 180;

  for (const auto& [window, view] :
       {std::pair<Vec2, Vec2>{{1280, 720}, {1280, 720}}, {{640, 900}, {640, 360}}}) {
    game.SetWindowSize(window);
    const Picture picture = game.Capture();
    ASSERT_EQ(Vec2(picture.width, picture.height), view);
    // With the camera turned to the left, what is above it shows to the right.
    const Vec2 expected = view / 2.f + Vec2(100 * view.y / 360, 0);
    EXPECT_LT(glm::distance(camera.WorldToScreenPoint(place), expected), 0.01f);
    EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(expected), place), 0.01f);
    EXPECT_THAT(picture.At(expected), Resembles(kRed));
    EXPECT_THAT(picture.At(view / 2.f), Resembles(kBlack));
  }
  // Each bar is (900 - 360) / 2 = 270 high. Window y runs down and view y up, so 270 in the window
  // is the top of the view, 360.
  EXPECT_EQ(Screen::FromWindow({10, 270}), Vec2(10, 360));
}

TEST_F(DrawingTest, TheCameraEnabledLastTakesOverUntilItGoes) {
  Node& cutscene = game.Spawn(R"(<Node name="Other"><Camera backgroundColor="#00f"/></Node>)");
  EXPECT_THAT(Middle(), Resembles(kBlue));
  cutscene.Destroy();
  game.Step();
  // Main falls back to the camera that was there before.
  EXPECT_EQ(Camera::Main(), &camera);

  // With no camera left, the square is not drawn at all.
  camera.SetEnabled(false);
  Square("#f00");
  EXPECT_THAT(Middle(), Resembles(kBlack));
}

TEST_F(DrawingTest, FlippingMirrorsAboutThePivot) {
  auto& tile =
      game.Spawn(R"(<Node name="Tile"><SpriteRenderer sprite="Office_0" material="PlainWhite"/></Node>)")
          .Require<SpriteRenderer>();
  // The pivot is the tile's top left corner, so unflipped it covers x from 0 to 32 and y from -32
  // to 0. Mirrored about that point it moves to the opposite quarter; mirrored about its own
  // middle it would have stayed.
  EXPECT_THAT(game.Capture().At(kMiddle + Vec2(16, -16)), Resembles(kWhite));
  tile.flipX = tile.flipY = true;
  const Picture picture = game.Capture();
  EXPECT_THAT(picture.At(kMiddle + Vec2(16, -16)), Resembles(kBlack));
  EXPECT_THAT(picture.At(kMiddle + Vec2(-16, 16)), Resembles(kWhite));
  EXPECT_EQ(tile.localBounds(), (Bounds{{-32, 0}, {0, 32}}));
}

TEST_F(DrawingTest, SpritesOfOnePageShareADrawCallUnlessAnotherPageLiesBetweenThem) {
  for (int i = 0; i < 50; ++i) {
    Square("#f00", fmt::format(R"(position="{} 0")", i));
    game.Spawn(R"(<Node name="Far" position="900 0"><SpriteRenderer sprite="Office_0"/></Node>)");
  }
  // The view reaches 640 to either side, and the far tiles begin at 900.
  EXPECT_EQ(game.CountDrawCalls(), 1) << "what is out of sight costs nothing";
  camera.orthographicSize = 720;
  // Now the view reaches 1280. The two kinds alternate in the tree but do not overlap, so each can
  // be gathered into one call without changing the picture.
  EXPECT_EQ(game.CountDrawCalls(), 2);

  Square("#0f0", R"(position="900 0")");
  // The green square shares a page with the red ones but covers the far tiles, so it has to be
  // drawn after them and cannot join the earlier call.
  EXPECT_EQ(game.CountDrawCalls(), 3);
  EXPECT_THAT(game.Capture().At(camera.WorldToScreenPoint({916, -16})), Resembles(kGreen));
}

TEST_F(DrawingTest, APageLetGoWhileUnseenLooksTheSameWhenItComesBack) {
  game.SetWindowSize({64, 36});  // many pictures, quickly
  Node& art = game.Spawn(R"(<Node name="Art"><SpriteRenderer sprite="Office_0"/></Node>)");
  const std::vector<Pixel> before = game.Capture().pixels;
  // An all-black picture would make the comparison at the end meaningless.
  ASSERT_NE(std::ranges::count(before, kBlack), std::ssize(before));
  art.SetActive(false);
  // One picture more than the limit, so that the page is really let go.
  for (std::int64_t i = 0; i <= TextureCache::kPicturesBeforeLettingGo; ++i) game.Capture();
  art.SetActive(true);
  EXPECT_EQ(game.Capture().pixels, before);
}

TEST_F(DrawingTest, GrayscaleFollowsItsAmounts) {
  DynamicTexture red(1, 1);
  red.Write(0, 0, 1, {&kRed, 1});
  Material material = *Material::Find("UI-Grayscale");
  // The function refers to the material and does not copy it, so each SetFloat below shows in the
  // next picture.
  OnScreen([&](DrawList& list) { list.Draw(Quad({{0, 0}, Screen::kReferenceSize}), {}, red, material); });

  const struct {
    float effect, brightness;
    Pixel expected;
  } cases[] = {{1, 1, {76, 76, 76}}, {0, 1, kRed}, {0.5f, 1, {166, 38, 38}}, {1, 0.5f, {38, 38, 38}}};
  for (const auto& [effect, brightness, expected] : cases) {
    material.SetFloat("_EffectAmount", effect);
    material.SetFloat("_BrightnessAmount", brightness);
    EXPECT_THAT(Middle(), Resembles(expected)) << effect << " " << brightness;
  }
  EXPECT_THROW(material.SetFloat("_Gloss", 1), Error);
}

TEST_F(DrawingTest, ADynamicTextureShowsItsLatestPixelsTheRightWayUp) {
  auto texture = std::make_unique<DynamicTexture>(1, 4);
  const TextureRef reference(*texture);
  OnScreen([&](DrawList& list) { list.Draw(Quad({{0, 0}, Screen::kReferenceSize}), {}, reference); });
  EXPECT_THAT(Middle(), Resembles(kBlack));

  // Rows are written from the top down, while picture y runs up: the first two rows appear at y =
  // 600.
  texture->Write(0, 0, 1, std::array{kRed, kRed, kBlue, kBlue});
  const Picture picture = game.Capture();
  EXPECT_THAT(picture.At({640, 600}), Resembles(kRed));
  EXPECT_THAT(picture.At({640, 120}), Resembles(kBlue));
  // Two pixels at width 1 need rows 3 and 4, and the texture ends at row 3.
  EXPECT_THROW(texture->Write(0, 3, 1, std::array{kRed, kRed}), Error);

  // The reference outlives its texture and then draws nothing.
  texture.reset();
  EXPECT_THAT(Middle(), Resembles(kBlack));
}

TEST_F(DrawingTest, ScreenDrawingCoversTheWorldAndKeepsInsideNestedClips) {
  game.SetWindowSize({640, 360});
  Square("#f00", R"(scale="20")").Require<Renderer>().sortingOrder = 1000;
  OnScreen([](DrawList& list) {
    const Bounds everything{{0, 0}, Screen::kReferenceSize};
    // Clips are given in the reference size of 1280 by 720 and the window is half that. The first
    // two share (200, 100) to (400, 300), which is (100, 50) to (200, 150) in the picture.
    list.PushClip({{100, 100}, {400, 300}});
    list.PushClip({{200, 0}, {900, 700}});
    list.Draw(Quad(everything, {0, 1, 0}), {}, {});
    // This clip has nothing in common with those around it, so no blue may appear, not even at its
    // middle, (425, 275) in the picture.
    list.PushClip({{800, 500}, {900, 600}});
    list.Draw(Quad(everything, {0, 0, 1}), {}, {});
  });
  const Picture picture = game.Capture();
  EXPECT_THAT(picture.At({150, 100}), Resembles(kGreen));
  for (const Vec2& outside : {Vec2(95, 100), Vec2(205, 100), Vec2(150, 45), Vec2(150, 155), Vec2(425, 275)}) {
    EXPECT_THAT(picture.At(outside), Resembles(kRed));
  }
}

TEST_F(DrawingTest, ABackdropBlursOnlyWhatIsBehindItAndOnlyWhileASourceIsOn) {
  Square("#fff");
  // The backdrop covers the right half of the view and hangs over its edges.
  OnScreen([](DrawList& list) { list.DrawBlurred(Quad({{640, -50}, {1400, 800}}), {}); });
  // The white square ends 50 from the middle, so both points are 3 pixels outside it: black unless
  // white is smeared over them, and only the right one lies under the backdrop.
  const Vec2 besideRightEdge = kMiddle + Vec2(53, 0), besideLeftEdge = kMiddle - Vec2(53, 0);
  EXPECT_THAT(game.Capture().At(besideRightEdge), Resembles(kBlack));

  auto& source = camera.node().Add<BlurSource>();
  const Picture picture = game.Capture();
  EXPECT_THAT(picture.At(besideRightEdge).r, testing::AllOf(testing::Gt(30), testing::Lt(160)));
  EXPECT_THAT(picture.At(besideLeftEdge), Resembles(kBlack));

  source.config.strength = 0;
  EXPECT_THAT(game.Capture().At(besideRightEdge), Resembles(kBlack));
}

TEST_F(DrawingTest, AFailingRendererDoesNotSpoilThePicture) {
  OnScreen([](DrawList& list) {
    // The clip is still pushed when the error is thrown. Were it carried over to the next
    // renderer, the white quad in the middle would be cut away.
    list.PushClip({{0, 0}, {1, 1}});
    throw Error("out of ink");
  });
  OnScreen([](DrawList& list) { list.Draw(Quad(Bounds::Around(kMiddle, {50, 50})), {}, {}); });
  EXPECT_THAT(Middle(), Resembles(kWhite));
  EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::HasSubstr("out of ink")));
}

TEST(MeshTest, BordersKeepTheirSizeWhileTheMiddleStretchesOrRepeats) {
  const Sprite sprite{.size = {40, 10}, .border = {.left = 10, .right = 20}, .uv = {{0, 0}, {1, 1}}};
  const auto rightEdges = [&](auto add, float width) {
    Mesh mesh;
    add(mesh, sprite, {{0, 0}, {width, 10}}, {}, 1);
    std::vector<std::pair<float, float>> edges;
    // Quads have four vertices each, and the third is on the right edge.
    for (std::size_t i = 2; i < mesh.size(); i += 4) edges.emplace_back(mesh[i].position.x, mesh[i].uv.x);
    return edges;
  };
  using Edges = std::vector<std::pair<float, float>>;
  // The borders keep 10 and 20, so the middle runs from 10 to 80. In the texture they end and
  // begin at 10 / 40 = 0.25 and 20 / 40 = 0.5.
  EXPECT_EQ(rightEdges(AddSliced, 100), (Edges{{10, 0.25f}, {80, 0.5f}, {100, 1}}));
  // The borders need 30 and get 15, so both are halved to 5 and 10, and no middle is left.
  EXPECT_EQ(rightEdges(AddSliced, 15), (Edges{{5, 0.25f}, {15, 1}}));
  // The middle is 15 wide: one whole repeat of 10 and then half of one, which stops halfway
  // through its part of the texture, at 0.375.
  EXPECT_EQ(rightEdges(AddTiled, 45), (Edges{{10, 0.25f}, {20, 0.5f}, {25, 0.375f}, {45, 1}}));
  EXPECT_EQ(rightEdges(AddSliced, -5), Edges());
  // The number of repeats is bounded, or a huge width would use up the memory.
  EXPECT_LT(rightEdges(AddTiled, 1e9f).size(), 1000u);
}

TEST(FramePacerTest, GivesSixtyFramesASecondOnAnyDisplayAndForgetsStalls) {
  for (const int refreshRate : {30, 50, 60, 75, 144}) {
    FramePacer pacer;
    int frames = 0;
    // Ten seconds of display refreshes. At 144 a second many of them bring no frame, at 30 each
    // has to bring about two.
    for (int i = 0; i < refreshRate * 10; ++i) frames += pacer.FramesDue(1.0 / refreshRate);
    EXPECT_NEAR(frames, 600, 1) << refreshRate;
  }
  FramePacer pacer;
  // A stall of 30 seconds would be worth 1800 frames. It gives the largest batch, and the rest is
  // dropped and not owed to the next call.
  EXPECT_EQ(pacer.FramesDue(30), FramePacer::kMostFramesAtOnce);
  EXPECT_EQ(pacer.FramesDue(0), 0);
}

}  // namespace
}  // namespace df
