/*
 * Bakes small SVG sheets with the atlas tool and checks the XML, the page images and the error
 * text it leaves. WriteSheet and Atlas work in the same scratch folder, so a sheet has to be
 * written before the tool runs. The last case looks up the game's own sprites instead.
 */
#include <SDL_image.h>

#include "BakingTest.h"
#include "engine/base/Xml.h"
#include "engine/render/Sprite.h"

namespace df {
namespace {

using namespace testing;

class AtlasTest : public BakingTest {
 protected:
  /// The symbols begin on line 2.
  void WriteSheet(std::string_view name, std::string_view symbols) const {
    folder.Write(name,
                 fmt::format("<svg xmlns='http://www.w3.org/2000/svg' data-scale='2'>\n{}\n</svg>", symbols));
  }
};

TEST_F(AtlasTest, EdgesAreExtrudedAndColourBleedsIntoTransparency) {
  WriteSheet("A.svg", "<symbol id='Half' viewBox='-1 -3 4 4'><path d='M-1-3h2v4h-2z' fill='#f80'/></symbol>");
  // At scale 2 the viewBox of 4 by 4 becomes 8 by 8 pixels. The origin is 1 of 4 units from the
  // left and, with y running down from -3 to 1, 1 of 4 from the bottom: 0.25 both ways.
  ASSERT_EQ(Atlas("bake G.atlas A.svg"), "");
  const XmlElement sprite = XmlElement::Parse(folder.Read("G.atlas"), "G").children.at(0).children.at(0);
  EXPECT_EQ(sprite.Require<int>("w"), 8);
  EXPECT_EQ(sprite.Require<float>("pivotX"), 0.25f);
  EXPECT_EQ(sprite.Require<float>("pivotY"), 0.25f);

  const std::shared_ptr<SDL_Surface> page(IMG_Load((folder / "G_0.png").c_str()), SDL_FreeSurface);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->w, 12);
  const auto pixel = [&](int x, int y) {
    const auto* row = static_cast<const Uint8*>(page->pixels) + (sprite.Require<int>("y") + y) * page->pitch;
    return std::span(row + 4 * (sprite.Require<int>("x") + x), 4);
  };
  // Counted from the sprite's corner, (-1, -1) lies outside and repeats the edge, column 3 is the
  // last painted one, and column 4 is clear yet keeps the orange, so that smooth sampling brings
  // in no dark fringe.
  EXPECT_THAT(pixel(-1, -1), ElementsAre(255, 136, 0, 255));
  EXPECT_THAT(pixel(3, 7), ElementsAre(255, 136, 0, 255));
  EXPECT_THAT(pixel(4, 3), ElementsAre(255, 136, 0, 0));
}

TEST_F(AtlasTest, WhatDoesNotFitGoesToFurtherPages) {
  // Doubled, the large symbols are 2060 pixels a side and get a page each, while Small finds room
  // beside one of them.
  WriteSheet("A.svg", "<symbol id='A' viewBox='0 0 1030 1030'/>");
  WriteSheet("B.svg", "<symbol id='B' viewBox='0 0 1030 1030'/> <symbol id='Small' viewBox='0 0 5 5'/>");
  ASSERT_EQ(Atlas("bake G.atlas A.svg B.svg"), "");
  const auto holding = [](int count) { return Field(&XmlElement::children, SizeIs(count)); };
  EXPECT_THAT(XmlElement::Parse(folder.Read("G.atlas"), "G").children, ElementsAre(holding(2), holding(1)));
}

TEST_F(AtlasTest, FaultsNameFileAndLine) {
  for (const char* fault :
       {"<symbol viewBox='0 0 1 1'/>", "<symbol id='A' viewBox='0 0 1'/>", "<symbol id=A/>",
        "<symbol id='A' viewBox='0 0 4 4' data-border='3 0 3 0'/>", "<path fill='url(#gone)'/>"}) {
    WriteSheet("A.svg", fault);
    EXPECT_THAT(Atlas("bake A.atlas A.svg"), StartsWith("failed: A.svg:2: ")) << fault;
  }
  // Each sheet bakes well alone. The shared name shows only when the index joins them, and the
  // message points at both places.
  for (const std::string group : {"A", "B"}) {
    WriteSheet(group + ".svg", "<symbol id='Twin' viewBox='0 0 1 1'/>");
    ASSERT_EQ(Atlas(fmt::format("bake {0}.atlas {0}.svg", group)), "");
  }
  EXPECT_THAT(Atlas("index All.xml A.atlas B.atlas"), AllOf(HasSubstr("B.svg:2"), HasSubstr("A.svg:2")));
}

TEST_F(AtlasTest, TheGamesSpritesAreFoundByNameAndAtlas) {
  const Sprite* receiver = FromText<const Sprite*>("Gun_Center");
  EXPECT_EQ(Sprites::FindAtlas("GunAtlas")->GetSprite("Gun_Center"), receiver);
  EXPECT_EQ(Sprites::FindAtlas("GunAtlas")->GetSprite("Shadow"), nullptr);
  EXPECT_TRUE(receiver->bounds().Contains({0, 0}));
  const AtlasPage& page = Sprites::pages()[receiver->page];
  EXPECT_TRUE(std::filesystem::exists(page.file));
  // Texture pixels per unit agree on both axes, so the art is not stretched.
  EXPECT_NEAR(receiver->uv.size().x * page.pixelSize.x / receiver->size.x,
              receiver->uv.size().y * page.pixelSize.y / receiver->size.y, 0.1);

  EXPECT_EQ(FromText<const Sprite*>(""), nullptr);
  EXPECT_THROW(FromText<const Sprite*>("NoSuchSprite"), Error);
}

}  // namespace
}  // namespace df
