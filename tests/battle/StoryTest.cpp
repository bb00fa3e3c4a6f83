/*
 * Plays the story side of a battle headlessly through the shared fixture: characters and boxes
 * that can be used, dialogues, cutscenes, tutorial pages and boss introductions. Tests first add
 * rows, maps or files by id or name, then enter a stage, then step time and press keys, and read
 * the outcome from the hub, the dialogue panel and the saved data. Most scenarios use made-up
 * rows, while the later ones walk through the game's own tables and so check its content as well
 * as its code. Since a pause, a fade or a cutscene needs frames to take effect, the order of steps
 * and waits in each test is part of what it checks.
 */
#include <gmock/gmock.h>

#include <set>

#include "battle/Map.h"
#include "battle/stage/Markers.h"
#include "core/text/Localizer.h"
#include "core/utility/Conversions.h"
#include "data/tables/ResourceDialog.h"
#include "data/tables/ResourceEvent.h"
#include "data/tables/ResourceUnit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/hud/Gauge.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

// Rows and files added in the constructor are there before a test enters a stage, so each test can
// refer to dialogue 9900 and cutscene "Short" without setting them up.
class StoryTest : public BattleFixture {
 protected:
  StoryTest() {
    AddRows("Dialogs", "<Dialog ID='9900'><Text Actor='1'>Hello.</Text></Dialog>");
    // The director's length of 2 is what the timings below rest on: a run of 1.9 is still inside
    // the cutscene, and another 0.5 is past its end.
    AddFile("Cutscenes/Short.xml", R"(<Template>
      <BaseCutScene director="." cam="Camera"/><Director length="2"/><DirectorHandler/>
      <Node name="Camera"><Camera/></Node>
    </Template>)");
  }

  // Both strings are pasted as raw XML: `results` goes inside InteractionResult, in the order in
  // which it should be applied, and `more` becomes further children of the Unit. Neither is
  // escaped, so each must be well formed.
  void AddBox(int id, std::string_view results, std::string_view more = {}) {
    AddRows("Units", fmt::format("<Unit ID='{}'><Prefab>Intern</Prefab><Interaction>true</Interaction>"
                                 "<InteractionResult>{}</InteractionResult>{}</Unit>",
                                 id, results, more));
  }
  // Spawns the box 10 to the right of the origin, so the player has to be standing near there, as
  // after EnterArena. A failed ASSERT here returns from this helper alone, and the calling test
  // goes on.
  void Use(int id) {
    hub().SpawnNPC(id, {10, 0, 0});
    Step();
    Press(Key::Space);
    ASSERT_TRUE(player().interacting());
    ASSERT_TRUE(RunUntil([] { return !player().interacting(); }));
  }
  // Counts calls rather than setting a flag, so that an end reported twice fails just as one never
  // reported does. The action holds `this`, so it must not outlive the test.
  Action CountEnd() {
    return Unowned([this] { ++ends; });
  }
  // Lets half a second pass before it looks, which gives panels time to close. Callers rely on
  // that time too: it can carry a running cutscene over its end.
  void ExpectBattleRestored() {
    Run(0.5f);
    EXPECT_FALSE(hub().paused() || hub().dialogPanel->node().active() || hub().cutSceneCanvas->active());
    EXPECT_EQ(Camera::Main(), hub().mainCamera);
    EXPECT_EQ(hub().canvasGroup->alpha, 1);
    EXPECT_TRUE(hub().canvasGroup->takesTouches);
  }

  int ends = 0;
};

TEST_F(StoryTest, TheLastUsableCharacterInReachReplacesTheAttackButton) {
  AddBox(90010, "");
  AddBox(90011, "", "<ProgressCondition>9999</ProgressCondition>");
  EnterArena();
  // Clear of the player's body, so that none of them pushes him: one a step too far, one that the story keeps
  // closed.
  hub().SpawnNPC(90010, {72, 0, 0});
  hub().SpawnNPC(90011, {-30, 0, 0});
  Step();
  EXPECT_EQ(hub().nearNpc(), nullptr);
  hub().SpawnNPC(90010, {0, 30, 0});
  // Both boxes are in reach, at 30 and 28 on opposite sides of the player, and the expected one is
  // the later spawn.
  const NPCUnit* last = hub().SpawnNPC(90010, {0, -28, 0});
  Step();
  EXPECT_EQ(hub().nearNpc(), last);
  EXPECT_TRUE(hub().npcButton->active());
  EXPECT_FALSE(Find("Hud/attackButton").active());
}

TEST_F(StoryTest, ABoxAppliesItsResultsInOrderAndOnlyOnce) {
  AddRows("Equipments", "<Equipment ID='9101'><Part>Top</Part></Equipment>");
  // Item 4242 has no row here and is expected to log one error without stopping the results after
  // it. The other steps depend on their order: 9101 is added, then crafted, then equipped, which
  // together should leave {9101, 1, true} as the newest entry.
  AddBox(
      90010,
      "<AddItem>4242</AddItem><AddItem>9101</AddItem><CraftItem>9101</CraftItem><EquipItem>9101</EquipItem>"
      "<SetProgress>801</SetProgress>",
      "<InteractionOnlyOnce>true</InteractionOnlyOnce>");
  EnterArena();
  Use(90010);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("4242")));
  EXPECT_EQ(saved().equipmentDatas.back(), (EquipmentData{9101, 1, true}));
  EXPECT_EQ(saved().progress, 801);
  // The second box is a new object of the same row, so finding it closed shows that the use is
  // remembered by row and outlasts the stage.
  EnterArena();
  EXPECT_FALSE(hub().SpawnNPC(90010, {10, 0, 0})->interactionActive);
}

TEST_F(StoryTest, TheFirstFieldTeachesFightingOverAPausedBattle) {
  SaveData save = ArmedSave();
  save.progress = 4;
  StartRun(save);
  GoToStage(Stage::kFirstField);
  // Entering the field has itself moved the progress from 4 to 5, before a page is closed.
  EXPECT_EQ(saved().progress, 5);
  // Hiding page 3 brings up page 4 with the battle still paused, and hiding page 4 lets it go on.
  for (const int page : {3, 4}) {
    EXPECT_TRUE(hub().paused());
    EXPECT_EQ(hub().tutorialPanel->step(), page);
    hub().tutorialPanel->Hide();
  }
  EXPECT_FALSE(hub().paused());
}

TEST_F(StoryTest, ABossIntroductionHoldsTheBattleAndItsGauge) {
  AddRows("Units", "<Unit ID='90001'><Prefab>Intern</Prefab><Boss>true</Boss><Hp>500</Hp></Unit>");
  AddMap("Lair", {{"EnemySpawn:90001", {100, 0}}});
  AddRows("Stages",
          "<Stage ID='9120'><Type>Boss</Type><Map>Lair</Map>"
          "<Cutscene Type='Dialog' Condition='Start'>9900</Cutscene></Stage>"
          "<Stage ID='9121'><Type>Boss</Type><Map>Lair</Map></Stage>");
  GoToStage(9120);
  ASSERT_TRUE(RunUntil([] { return hub().dialogPanel->node().active(); }));
  EXPECT_TRUE(hub().paused());
  // The gauge stays away while the introduction is open and appears once it has been skipped.
  EXPECT_FALSE(hub().bossGauge->node().active());
  hub().dialogPanel->OnClickSkip();
  ExpectBattleRestored();
  EXPECT_TRUE(hub().bossGauge->node().active());

  // The same map without a cutscene entry, so the dialogue shown here is the one that the test
  // opens itself. No frame runs between the skip and the check: the end action has to be called
  // within OnClickSkip.
  GoToStage(9121);
  hub().ShowDialog(9900, true, 0, CountEnd());
  hub().dialogPanel->OnClickSkip();
  EXPECT_EQ(ends, 1);
}

TEST_F(StoryTest, TheFirstEntryWhoseValueFitsIsPlayedAndRecordedOnce) {
  AddRows("Stages",
          "<Stage ID='9101'><Map>Arena</Map><Cutscene Condition='Trigger' Value='A'>Short</Cutscene>"
          "<Cutscene Type='Dialog' Condition='Trigger'>9900</Cutscene></Stage>");
  GoToStage(9101);
  // The stage has no entry for this condition, so nothing starts and the call says so.
  EXPECT_FALSE(hub().PlayCutscene("BossDieEnd"));
  // Value "A" fits both entries, as the second names no value, and the first must win. It plays in
  // both rounds, yet the list below holds its name once.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(hub().PlayCutscene("Trigger", "A"));
    EXPECT_NE(hub().currentCutScene(), nullptr);
    Press(Key::Escape);
  }
  // "B" fails the first entry's value and falls through to the dialogue, which accepts any.
  EXPECT_TRUE(hub().PlayCutscene("Trigger", "B"));
  EXPECT_TRUE(hub().dialogPanel->node().active());
  EXPECT_THAT(saved().cutscenes, testing::ElementsAre("Stage9101_Trigger_Short", "Stage9101_Trigger_9900"));
}

TEST_F(StoryTest, ABossFallsWithAWordAndTheStageThatHasItsAftermathPlaysIt) {
  AddRows("Units", "<Unit ID='90001'><Prefab>Intern</Prefab><Boss>true</Boss><Hp>50</Hp></Unit>");
  AddMap("Lair", {{"EnemySpawn:90001", {100, 0}}});
  AddRows("Stages",
          "<Stage ID='9120'><Type>Boss</Type><Map>Lair</Map>"
          "<Cutscene Type='Dialog' Condition='BossDieEnd'>9900</Cutscene></Stage>"
          "<Stage ID='9130'><Map>Arena</Map></Stage>"
          "<Stage ID='9140'><Map>Arena</Map><Cutscene Condition='AfterBossDie' Value='90002'>Short</Cutscene>"
          "<Cutscene Condition='AfterBossDie' Value='90001'>Short</Cutscene></Stage>");
  GoToStage(9120);
  KillEnemies();
  ASSERT_TRUE(RunUntil([] { return hub().dialogPanel->script(); }, 2));
  hub().dialogPanel->OnClickSkip();
  // The boss's fall has to survive a stage that has nothing to play for it. At 9140 the entry for
  // 90002 does not match the fallen 90001, so the second entry is the one that plays.
  GoToStage(9130);
  EXPECT_EQ(hub().currentCutScene(), nullptr) << "a stage without an aftermath lets it wait";
  GoToStage(9140);
  EXPECT_NE(hub().currentCutScene(), nullptr);
  EXPECT_THAT(saved().cutscenes, testing::Contains("Stage9140_AfterBossDie_Short"));
  Press(Key::Escape);
  // Leaving for 9130 and coming back enters 9140 afresh, this time with no fallen boss left to
  // answer for.
  GoToStage(9130);
  GoToStage(9140);
  EXPECT_EQ(hub().currentCutScene(), nullptr) << "played once per fallen boss";
}

TEST_F(StoryTest, ACutsceneTakesTheScreenAndGivesItBack) {
  EnterArena();
  hub().StartCutscene("Short", false, 0, CountEnd());
  // Stops just short of the length of 2; the half second inside ExpectBattleRestored then reaches
  // 2.4, so the cutscene ends by itself.
  Run(1.9f);
  EXPECT_TRUE(hub().paused());
  EXPECT_NE(Camera::Main(), hub().mainCamera);
  EXPECT_EQ(hub().canvasGroup->alpha, 0);
  ExpectBattleRestored();
  EXPECT_EQ(ends, 1);
}

TEST_F(StoryTest, SkippingACutsceneClosesItsDialogueToo) {
  EnterArena();
  hub().StartCutscene("Short", true, 0, CountEnd());
  hub().dialogPanel->Show(ResourceDialog::Get(9900), nullptr, false);
  // The skip comes at 0.5 and the last check about half a second later, well before the length of
  // 2, so a restored battle can be due only to the key.
  Run(0.5f);
  Press(Key::Escape);
  ExpectBattleRestored();
  EXPECT_EQ(ends, 1);
}

TEST_F(StoryTest, ACutsceneThatCannotPlayEndsAtOnce) {
  AddFile("Cutscenes/Bare.xml", "<Template/>");
  AddFile("Cutscenes/Endless.xml",
          R"(<Template><BaseCutScene director="." cam="."/><Director/><Camera/></Template>)");
  EnterArena();
  // One has no file, one has no BaseCutScene, and one has a director without a length. Each must
  // log an error and still call its end action before StartCutscene returns, or whoever waits for
  // the end would wait forever.
  for (const char* name : {"Missing", "Bare", "Endless"}) hub().StartCutscene(name, false, 0, CountEnd());
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(TakeErrors().size(), 3);
  ExpectBattleRestored();
}

TEST_F(StoryTest, ThePressThatEndsATalkStartsNoOther) {
  AddRows("Units",
          "<Unit ID='90020'><Prefab>Npc_Guard</Prefab><Dialogs><Default>9900</Default></Dialogs></Unit>");
  EnterArena();
  hub().SpawnNPC(90020, {20, 0, 0});
  Step();
  ASSERT_EQ(hub().nearNpc(), hub().npcs.back());
  const auto talking = [] { return hub().paused() && hub().dialogPanel->isActiveAndEnabled(); };
  Press(Key::Space);
  ASSERT_TRUE(talking());
  Run(1);
  // A slow thumb: the press that closes the last line is held well past the panel's fading out.
  Hold(Key::Space);
  Run(0.6f);
  EXPECT_FALSE(talking());
  Release(Key::Space);
  // Neither the long hold nor its release may open the talk again. The character is still the near
  // one afterwards, so it is not distance that keeps the talk shut.
  Run(1);
  EXPECT_FALSE(talking());
  EXPECT_EQ(hub().nearNpc(), hub().npcs.back());
  Press(Key::Space);
  EXPECT_TRUE(talking()) << "a new press talks again";
}

// Whatever a character's offer says must reach the screen once the player touches him: a text that no panel
// shows is one that nobody reads.
TEST_F(StoryTest, WhatAnOfferSaysShowsWhenItsCharacterIsTouched) {
  StartRun(ArmedSave());
  EnterArena();
  int offers = 0;
  for (const ResourceUnit* row : ResourceUnit::GetAll()) {
    const int offerId = row->GetValueInt("Event", -1);
    // Rows without an Event value read as -1 and are passed over, as is 0.
    if (offerId <= 0) continue;
    SCOPED_TRACE(row->id);
    const ResourceEvent* offer = ResourceEvent::Get(offerId);
    ASSERT_TRUE(offer);
    ++offers;
    std::vector<std::string> words{offer->name, offer->content, offer->say};
    for (const TextMap* values : {&offer->success, &offer->fail}) {
      for (const auto& [key, value] : *values) words.push_back(value);
    }
    for (const auto& selection : offer->selections) {
      for (const auto& [key, value] : selection.values) words.push_back(value);
    }

    NPCUnit* npc = hub().SpawnNPC(row->id, player().node().position() + Vec3(-22, 0, 0));
    ASSERT_TRUE(npc);
    Run(0.2f);
    hub().TouchNpc(npc);
    Run(1.5f);
    std::string shown;
    // The line break between labels keeps a text from matching across the end of one label and the
    // start of the next.
    for (const Text* label : Scene::Get().root().GetAllInChildren<Text>()) shown += label->text + "\n";
    for (const std::string& text : words) {
      // An empty text would be found in anything, and a bare number is a value rather than words
      // to read. The rest is compared in its localized form, as the screen shows it.
      if (text.empty() || Utility::TryParseInt(text)) continue;
      EXPECT_THAT(shown, testing::HasSubstr(LocalizerUtility::L(text)));
    }
    // Removes the character from both the scene and the hub's list, so that the next offer is met
    // alone.
    npc->node().Destroy();
    hub().npcs.clear();
    Step();
  }
  // Without this the test would pass with no offers in the table at all.
  EXPECT_GT(offers, 0);
}

TEST_F(StoryTest, EveryBoxInTheBlindSpotOfTheLastFloorIsStillShut) {
  // Coming down to floor 6, a player has opened every part box of the floors above.
  constexpr int kFirstBoxOfFloorSix = 30600;
  SaveData save = ArmedSave();
  for (const ResourceUnit* row : ResourceUnit::GetAll()) {
    if (row->GetValueBool("InteractionOnlyOnce") && row->id < kFirstBoxOfFloorSix)
      save.visitedNpcs.push_back(row->id);
  }
  StartRun(save);
  GoToStage(604);
  std::vector<NPCUnit*> boxes;
  for (NPCUnit* npc : hub().npcs) {
    if (npc->resUnit->GetTemplateName() == "Box_Item") boxes.push_back(npc);
  }
  const auto isBoxMarker = [](const Node* marker) {
    const auto unit = Markers::Number(*marker, "NPCSpawn");
    return unit && ResourceUnit::Get(*unit)->GetTemplateName() == "Box_Item";
  };
  const Node* markers = stage().map->node().Find(Markers::kAtStart);
  ASSERT_TRUE(markers);
  // A marker that failed to spawn its box would otherwise go unnoticed, since the loop below looks
  // only at boxes that exist.
  ASSERT_EQ(std::ssize(boxes), std::ranges::count_if(markers->Children(), isBoxMarker));
  for (const NPCUnit* box : boxes) EXPECT_TRUE(box->interactionActive) << box->resUnit->id;

  const auto crateAt =
      std::ranges::find_if(boxes, [](const NPCUnit* box) { return box->resUnit->id == 30631; });
  ASSERT_NE(crateAt, boxes.end());
  NPCUnit& crate = **crateAt;
  player().SetPosition(Vec2(crate.pos()) + Vec2(-24, 0), true);
  Step(2);
  ASSERT_EQ(hub().nearNpc(), &crate);
  const int energy = hub().energy;
  Press(Key::Space);
  ASSERT_TRUE(RunUntil([] { return !player().interacting(); }));
  EXPECT_GT(hub().energy, energy) << "it holds energy for the lab ahead";
}

TEST_F(StoryTest, EveryEventCharacterWaitsInTheBlindSpotAndTalks) {
  // The event characters' rows run on from this one; a "RandomEventNpcSpawn" draws among them.
  constexpr int kFirstEventCharacter = 31101;
  StartRun(ArmedSave());
  GoToStage(604);
  // Gives null when no character of that row stands in the stage.
  const auto standing = [](int id) {
    const auto found = std::ranges::find(hub().npcs, id, [](const NPCUnit* npc) { return npc->resUnit->id; });
    return found == hub().npcs.end() ? nullptr : *found;
  };
  int characters = 0;
  // Walks the ids upwards until one has no row, so a gap would end the loop early; the count of 4
  // at the end, 31101 to 31104, catches that as well as an added row.
  for (int id = kFirstEventCharacter; ResourceUnit::Get(id); ++id, ++characters) {
    SCOPED_TRACE(id);
    NPCUnit* character = standing(id);
    ASSERT_TRUE(character);
    player().SetPosition(Vec2(character->pos()) + Vec2(-24, 0), true);
    Step(2);
    ASSERT_EQ(hub().nearNpc(), character);
    Press(Key::Space);
    ASSERT_TRUE(RunUntil([] { return hub().dialogPanel->script(); }, 2));
    hub().dialogPanel->OnClickSkip();
    ASSERT_TRUE(RunUntil([] { return !hub().paused(); }, 3));
    Run(1);
  }
  EXPECT_EQ(characters, 4);
}

// Dr. Oh says in each lab what fits there: the copy room's fall only in the first lab after the copier, and
// another word in every lab below it.
TEST_F(StoryTest, DrOhSaysInEachLabWhatFitsThere) {
  constexpr int kDrOh = 31002;
  const struct {
    int lab, lastCleared, progress;
  } labs[] = {{210, 209, 209}, {310, 309, 309}, {410, 409, 409}, {510, 503, 420}, {610, 604, 520}};
  std::set<std::string> heard;
  for (const auto& [lab, lastCleared, progress] : labs) {
    SCOPED_TRACE(lab);
    SaveData save = ArmedSave();
    save.lastLabStage = lab;
    save.lastClearedStage = lastCleared;
    save.progress = progress;
    // Each lab gets a fresh game, so that nothing said or opened in the one before carries over.
    Restart();
    StartRun(save);
    const auto oh =
        std::ranges::find_if(hub().npcs, [](const NPCUnit* npc) { return npc->resUnit->id == kDrOh; });
    ASSERT_NE(oh, hub().npcs.end());
    player().SetPosition(Vec2((*oh)->pos()) + Vec2(-28, 0), true);
    Step(2);
    ASSERT_EQ(hub().nearNpc(), *oh);
    Press(Key::Space);
    ASSERT_TRUE(RunUntil([] { return hub().dialogPanel->script() != nullptr; }, 1));
    const std::string line = hub().dialogPanel->script()->contents.front().text;
    // Checks both ways at once: the words for the copy room must be in the line at lab 210 and
    // absent at the other four.
    EXPECT_EQ(line.find("복사실") != std::string::npos, lab == 210) << line;
    // The insertion fails when an earlier lab has already given the same line. Only the first line
    // of each talk is compared.
    EXPECT_TRUE(heard.insert(line).second) << "said in an earlier lab: " << line;
  }
}

}  // namespace
}  // namespace df
