/*
 * Checks how XML templates become node trees whose components refer to each other. The tests
 * register a Probe component, add template files to the harness, and then instantiate templates or
 * look them up. They cover three things: references that have to be redirected into each copy, a
 * template that extends another, and faulty markup, which has to give no template and a single
 * error.
 */
#include "engine/templates/Templates.h"

#include <gmock/gmock.h>

#include "engine/Probe.h"
#include "engine/templates/ComponentRegistry.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The names cover each kind of reference: a path such as "Left/Tip" is looked up from the node
// that holds the component, while "@TestLimb" means the template itself. TestBody nests TestLimb
// twice, so equal paths below Left and Right must stay apart.
constexpr char kFamily[] = R"xml(<Templates>
  <Template name="TestLimb"><Probe speed="2"/><Node name="Tip"/></Template>
  <Template name="TestBody" position="1 2">
    <Probe speed="3" mood="Angry" partner="Left" nodes="Left/Tip, Right/Tip, @TestLimb"
           onPoke="Left->SetSpeed(9); Right->Befriend(Left)">
      <entries><Item weight="4" node="Right"/></entries>
    </Probe>
    <Node name="Left" template="TestLimb"/>
    <Node name="Right" template="TestLimb"><Probe nodes="Tip"/></Node>
    <Node name="Spare"/>
  </Template>
  <Template name="TestVariant" extends="TestBody" scale="2">
    <Probe speed="5"/>
    <Edit name="Right/Tip" active="false"><Probe/></Edit>
    <Remove name="Spare"/>
  </Template>
</Templates>)xml";

class TemplatesTest : public testing::Test {
 protected:
  TemplatesTest() {
    Service<ComponentRegistry>().Add<Probe>();
    game.AddFile("Templates/Family.xml", kFamily);
  }

  Harness game;
};

TEST_F(TemplatesTest, ReferencesAndEventsOfACopyPointIntoTheCopy) {
  Node& first = Instantiate(Templates::Find("TestBody"));
  // Copying a live node rather than the template makes a copy of a copy, so a reference left
  // pointing at either source would show up below.
  Node& second = Instantiate(&first);
  Probe& probe = second.Require<Probe>();
  Probe& left = second.Find("Left")->Require<Probe>();
  Probe& right = second.Find("Right")->Require<Probe>();

  EXPECT_EQ(probe.partner, &left);
  EXPECT_THAT(probe.nodes,
              ElementsAre(second.Find("Left/Tip"), second.Find("Right/Tip"), Templates::Find("TestLimb")));
  EXPECT_EQ(probe.entries.at(0).node, &right.node());
  // Right's own Probe says just "Tip", which is resolved from Right and not from the root of the
  // body.
  EXPECT_THAT(right.nodes, ElementsAre(second.Find("Right/Tip")));

  // Both operations of the event run on the second copy: SetSpeed(9) reaches its Left, and
  // Befriend makes that Left the partner of its Right. The first copy keeps speed 2.
  probe.onPoke();
  EXPECT_EQ(left.speed, 9);
  EXPECT_EQ(right.partner, &left);
  EXPECT_EQ(first.Find("Left")->Require<Probe>().speed, 2);
}

TEST_F(TemplatesTest, ExtensionChangesOnlyWhatItNames) {
  Node& variant = Instantiate(Templates::Find("TestVariant"));
  const Probe& probe = variant.Require<Probe>();
  EXPECT_EQ(probe.speed, 5);
  EXPECT_EQ(probe.mood, Probe::Mood::Angry);
  EXPECT_EQ(variant.position(), Vec3(1, 2, 0));
  EXPECT_EQ(variant.scale(), Vec2(2));
  EXPECT_FALSE(variant.Find("Spare"));
  EXPECT_TRUE(variant.Find("Left/Tip")->active());
  EXPECT_FALSE(variant.Find("Right/Tip")->active());
  EXPECT_TRUE(variant.Find("Right/Tip")->Get<Probe>());
  // The removal applies to the variant alone; the template it extends still has its Spare.
  EXPECT_TRUE(Templates::Require("TestBody").Find("Spare"));
}

TEST_F(TemplatesTest, MistakesAreReportedWithFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Nonsense/>", "no component \"Nonsense\""},
      {"<Probe sped='1'/>", "no field \"sped\""},
      {"<Probe speed='fast'/>", "expected a number"},
      {"<Probe mood='Sad'/>", "one of Calm, Angry"},
      {"<Probe partner='Nobody'/>", "no node \"Nobody\""},
      {"<Node name='Bare'/><Probe partner='Bare'/>", "has no Probe"},
      {"<Probe nodes='@Nothing'/>", "no template \"Nothing\""},
      {"<Probe onPoke='Dance'/>", "no operation \"Dance\""},
      {"<Probe onPoke='SetSpeed(x)'/>", "expected a number"},
      {"<Probe><entries><Item wait='1'/></entries></Probe>", "no field \"wait\""},
      {"<SpriteRenderer sprite='NoSuchPicture'/>", "NoSuchPicture"},
      {"<Node layer='Nowhere'/>", "no layer \"Nowhere\""},
      {"<Node template='Cutscenes/Faulty'/>", "contains itself"},
      {"<Edit name='Nobody'/>", "no node \"Nobody\""},
      {"<Node></Nod>", "malformed XML"},
  };
  for (const auto& [markup, complaint] : cases) {
    game.Restart();
    // The component is registered anew after each restart, before the file that names it is added.
    Service<ComponentRegistry>().Add<Probe>();
    game.AddFile("Cutscenes/Faulty.xml", fmt::format("<Template>\n\n{}\n</Template>", markup));
    EXPECT_FALSE(Templates::Find("Cutscenes/Faulty")) << markup;
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("Cutscenes/Faulty.xml:3"), HasSubstr(complaint))));
  }
}

}  // namespace
}  // namespace df
