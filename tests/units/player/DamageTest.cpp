/*
 * Checks how the player's hits, shields, healing and buffs add up, by equipping items and
 * comparing exact numbers. The three suite names are aliases of one fixture. Made-up items come
 * before Begin, which enters the arena, sets the cleared flag to false and equips the plain gun.
 * Damage is then asked for through GetDamage, or dealt through volleys, the beam and Damaged, and
 * read back as lost health. The popup tests instead follow the numbers on the screen, frame by
 * frame, with two helpers that measure the bars and the pictures.
 */
#include "CombatFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"
#include "units/damage/Damage.h"
#include "units/damage/DamageShooter.h"
#include "units/field/Laser.h"

namespace df {
namespace {

using DamageDealt = CombatFixture;
using DamageTaken = CombatFixture;
using Buffs = CombatFixture;

TEST_F(DamageDealt, FollowsTheEquipment) {
  // The player has half his health and stands 75 from an enemy with a quarter of its own.
  const struct {
    const char* values;
    float ratio;
    int damage;
  } cases[] = {
      {"", 1, 10},
      {"", 0.25f, 2},
      {"<Critical>150</Critical><DamagePer>20</DamagePer>", 1.5f, 36},
      {"<Atk>5</Atk><AtkPer>-20</AtkPer>", 1, 12},
      {"<DamagePerTargetDistance Distance='100'>40</DamagePerTargetDistance>", 1, 12},
      {"<DamagePerTargetDistance>40</DamagePerTargetDistance>", 1, 10},
      {"<DamagePerHpLoss>1</DamagePerHpLoss>", 1, 15},
      {"<DamagePerTargetHpLoss Max='30'>1</DamagePerTargetHpLoss>", 1, 13},
      {"<DamageRatio>50</DamageRatio><AddDamageHpPer>4</AddDamageHpPer>", 1, 19},
      {"<NoShieldAtkPer>30</NoShieldAtkPer>", 1, 13},
      {"<AtkPerEnergy>10</AtkPerEnergy>", 1, 14},
      {"<AtkPerEquipmentCount>2</AtkPerEquipmentCount>", 1, 16},
      {"<AtkPerEquipmentCount Max='4'>2</AtkPerEquipmentCount>", 1, 14},
      {"<AtkPerBonusToSlow>50</AtkPerBonusToSlow>", 1, 10},
  };
  std::vector<int> ids;
  for (const auto& each : cases) ids.push_back(Item(each.values));
  Begin();
  EnemyUnit& enemy = Dummy({75, 0});
  enemy.SetHp(250);
  player().SetHp(50);
  hub().energySum = 40;

  for (std::size_t i = 0; i < ids.size(); ++i) {
    Equip(ids[i]);
    // From attack 10: 2.5 goes to the even 2; 10 plus 20%, times 1.5, doubled as a critical hit,
    // is 36; 10 plus 5, less 20%, is 12. Half his health lost adds 50% for 15, and the enemy's 75%
    // is capped at 30 for 13. A ratio of 50 gives 15, and 4% of 100 health makes it 19.
    EXPECT_EQ(player().GetDamage(&enemy, cases[i].ratio).value, cases[i].damage) << cases[i].values;
    items().Remove(ids[i]);
  }
}

TEST_F(DamageDealt, OverlappingFieldsOfHisShotsHitOnceATerm) {
  Begin();
  EnemyUnit& enemy = Dummy({100, 0});
  // A mine deals two and a half times his attack.
  const int hit = player().GetDamage(&enemy, 2.5f).value;
  for (int i = 0; i < 3; ++i)
    Spawn("<Node template='Mine_Lv1' position='100 0'/>", hub().gameTransform.get());
  // The fields last 3 s and strike every 0.6 s: six times between them, however many there are.
  Run(3.2f);
  // Strikes fall at 0, 0.6 and so on to 3.0 s, at 25 each: 150 in total. Fields that kept separate
  // clocks would take 450.
  EXPECT_EQ(Lost(enemy), 6 * hit);
}

TEST_F(DamageDealt, TheBeamStrikesAtOnceAndThenEveryHalfSecondHoweverOftenItIsPressed) {
  // Presses every so many seconds, the time pressed, and the strikes by then; or, with the last flag, one
  // more press in the frame in which the beam has gone out, and the strikes of both beams.
  struct Case {
    float pressEvery;
    float pressing;
    int strikes;
    bool againAsItGoesOut = false;
  };
  const Case cases[] = {
      {10, 0.05f, 1}, {10, 1.2f, 3}, {0.1f, 1.2f, 3}, {0.4f, 1.2f, 3}, {10, 0.05f, 10, true},
  };
  Begin({Item("<Laser>1</Laser>")});
  EnemyUnit& enemy = Dummy({100, 0});
  const auto beamIsOut = [] { return !player().laser->node().active(); };
  for (const Case& each : cases) {
    enemy.SetHp(enemy.maxHp);
    // The last wait is cut to what is left, so the presses fill just the time given: one per 0.4 s
    // for 1.2 s means presses at 0, 0.4 and 0.8. An interval of 10 means a single press. Strikes
    // at 0, 0.5 and 1.0 s make three either way.
    for (float at = 0; at < each.pressing; at += std::min(each.pressEvery, each.pressing - at)) {
      hub().OnClickLaser();
      Run(std::min(each.pressEvery, each.pressing - at));
    }
    if (each.againAsItGoesOut) {
      ASSERT_TRUE(RunUntil(beamIsOut));
      // Pressed in the very frame the beam was seen to be out. Two full beams then make ten
      // strikes, five each.
      hub().OnClickLaser();
      Step();
      ASSERT_FALSE(beamIsOut());
      ASSERT_TRUE(RunUntil(beamIsOut));
    }
    EXPECT_EQ(Lost(enemy), each.strikes * 10) << each.pressEvery;
    // Lets the beam burn out, so that none of its strikes fall in the next case.
    Run(3);
    ASSERT_FALSE(player().laser->node().active());
  }
}

TEST_F(DamageDealt, PressingWhileTheBeamIsOnLengthensIt) {
  Begin({Item("<Laser>1</Laser>")});
  Dummy({100, 0});
  hub().OnClickLaser();
  Run(1.5f);
  hub().OnClickLaser();
  // At 3 s from the first press the beam is still on thanks to the second; at 5 s it has run out.
  Run(1.5f);
  EXPECT_TRUE(player().laser->node().active());
  Run(2);
  EXPECT_FALSE(player().laser->node().active());
}

TEST_F(DamageDealt, ThePlatesBonusFollowsTheHitAndTheBatteryCountsCraftedParts) {
  constexpr int kPlates = 1306, kBattery = 1301;
  Begin();
  Equip(kPlates, 10);
  EnemyUnit& enemy = Dummy({100, 0});
  // Read after the plates are on, so health they may add is counted. With 100 health the bonus is
  // 4, and at a ratio of 0.2 it shrinks to 0.8, rounded to 1.
  const int bonus = RoundToInt(0.04f * static_cast<float>(player().maxHp));
  EXPECT_EQ(player().GetDamage(&enemy, 1).value, 10 + bonus);
  EXPECT_EQ(player().GetDamage(&enemy, 0.2f).value, 2 + RoundToInt(0.04f * player().maxHp * 0.2f));

  items().UnEquip(kPlates);
  Equip(kBattery, 10);
  const int crafted = player().GetDamage(&enemy, 1).value;
  for (const int found : {1101, 1102, 1103}) items().Add(found, 0);
  EXPECT_EQ(player().GetDamage(&enemy, 1).value, crafted) << "parts that were never crafted do not count";
  // The level is changed in place with no new equipping, so GetDamage has to see it without being
  // told.
  items().GetEquipment(1101)->level = 1;
  EXPECT_EQ(player().GetDamage(&enemy, 1).value, crafted + 1);
}

TEST_F(DamageDealt, ElementsAreStrongOrWeakByTheKindOfHealth) {
  const char* kinds[] = {"Normal", "Armor", "Android", "EVE"};
  // Each row follows the order of kinds. The item's 50% turns 10 into 15 where the element is
  // strong, into 5 where it is weak, and leaves it at 10 where it is neither.
  const std::pair<const char*, std::array<int, 4>> cases[] = {
      {"Ice", {15, 15, 5, 10}},  {"Fire", {15, 5, 10, 10}},    {"Corrosion", {15, 15, 5, 10}},
      {"Virus", {5, 5, 15, 10}}, {"Energy", {15, 15, 15, 15}},
  };
  std::vector<int> ids;
  for (const auto& each : cases)
    ids.push_back(Item(fmt::format("<Attribute>{0}</Attribute><{0}>50</{0}>", each.first)));
  for (int kind = 0; kind < 4; ++kind) {
    AddRows("Units", fmt::format("<Unit ID='{}'><Prefab>Intern</Prefab><HpType>{}</HpType></Unit>",
                                 80000 + kind, kinds[kind]));
  }
  Begin();

  for (int kind = 0; kind < 4; ++kind) {
    EnemyUnit& enemy = SpawnEnemy(80000 + kind, {100, 0});
    for (std::size_t i = 0; i < ids.size(); ++i) {
      Equip(ids[i]);
      const DamageInfo damage = player().GetDamage(&enemy);
      EXPECT_EQ(damage.value, cases[i].second[kind]) << cases[i].first << " on " << kinds[kind];
      EXPECT_EQ(damage.decreased, damage.value < 10);
    }
  }
}

/// Where the lowest of the bars along the top of the battle's interface ends, in screen points.
float BarsBottom() {
  // Starts from the top edge; y grows upwards, so the lowest edge is the smallest min.y.
  float barsBottom = Screen::size().y;
  for (const char* bar : {"timer", "TitleShade", "PauseButton", "energyText"}) {
    barsBottom =
        std::min(barsBottom, Canvas::ScreenBounds(*CombatFixture::hub().canvasGroup->node().Find(bar)).min.y);
  }
  return barsBottom;
}

/// How high the pictures of a popup reach on the screen.
float ScreenTop(const Damage& popup) {
  const Camera& camera = *CombatFixture::hub().mainCamera;
  // A popup that has no picture to show stays at minus infinity and so passes as being under the
  // bars.
  float highest = -INFINITY;
  for (const auto* picture : popup.node().GetAllInChildren<SpriteRenderer>()) {
    const Bounds box = picture->sprite->bounds();
    const Affine toScreen = camera.WorldToScreen() * picture->node().worldTransform();
    // Both corners are tried, since the transform may turn the box upside down.
    highest = std::max({highest, toScreen.Apply(box.max).y, toScreen.Apply(box.min).y});
  }
  return highest;
}

// The bars along the top of the battle's interface stand over the world, so a hit just below them is shown
// lower down, whole, where they cover none of it; a hit in the open is shown where it happened.
TEST_F(DamageDealt, NumbersStayClearOfTheBarsAlongTheTop) {
  Begin();
  const Camera& camera = *hub().mainCamera;
  const float barsBottom = BarsBottom();
  const Vec2 middle = camera.node().worldPosition();
  struct Case {
    Vec2 offset;
    DamageInfo hit;
  };
  for (const auto& [offset, hit] :
       {Case{{230, 150}, {.value = 123}}, Case{{-40, 160}, {.value = 5, .block = true}},
        Case{{0, 165}, {.value = 999, .critical = true}}, Case{{150, -20}, {.value = 7}}}) {
    SCOPED_TRACE(fmt::format("({}, {})", offset.x, offset.y));
    EnemyUnit& enemy = Dummy(middle + offset);
    const Vec2 place = enemy.GetCenter();
    const Damage& popup = DamageShooter::Instance->Shoot(place, hit, true);
    // A number is first drawn at the end of the frame of its hit.
    Step();
    if (offset.y < 0) {
      EXPECT_NEAR(popup.node().worldPosition().y, place.y, 5) << "moved, though in the open";
    }
    // The popup moves as it plays, so its highest point over 50 frames counts, not where it began.
    float highest = 0;
    for (int frame = 0; frame < 50; ++frame, Step()) highest = std::max(highest, ScreenTop(popup));
    EXPECT_LT(highest, barsBottom);
    enemy.node().Destroy();
  }
}

TEST_F(DamageDealt, NumbersOfOneVolleyStackAndThenGo) {
  Begin();
  EnemyUnit& enemy = Dummy({100, 0});
  // The shared arrowId makes these two hits one volley, which puts the second number 13 above the
  // first.
  enemy.Damaged({.value = 123, .arrowId = 7}, nullptr);
  enemy.Damaged({.value = 10, .arrowId = 7}, nullptr);

  const Node& shooter = DamageShooter::Instance->node();
  const auto popups = shooter.GetAllInChildren<Damage>(Inactive::Include);
  ASSERT_EQ(popups.size(), 3u);  // The first is the template.
  std::vector<std::string> digits;
  for (const auto* picture : popups[1]->node().GetAllInChildren<SpriteRenderer>())
    digits.push_back(picture->sprite->name);
  EXPECT_THAT(digits, testing::ElementsAre("Digit_White_1", "Digit_White_2", "Digit_White_3"));
  EXPECT_FLOAT_EQ(popups[2]->node().position().y - popups[1]->node().position().y, 13);

  Run(1.3f);
  EXPECT_EQ(shooter.GetAllInChildren<Damage>(Inactive::Include).size(), 1u);
}

// High in the view, a volley's numbers go down together and keep their steps, and they stay below the bars
// while the view follows the player down.
TEST_F(DamageDealt, AStackHighInTheViewGoesDownWholeAndStaysBelowTheBars) {
  Begin();
  const float barsBottom = BarsBottom();
  EnemyUnit& enemy = Dummy(Vec2(hub().mainCamera->node().worldPosition()) + Vec2(120, 160));
  for (const int value : {12, 34, 56}) enemy.Damaged({.value = value, .arrowId = 9}, nullptr);
  const Node& shooter = DamageShooter::Instance->node();
  std::vector<Damage*> stack = shooter.GetAllInChildren<Damage>(Inactive::Include);
  stack.erase(stack.begin());  // the template
  ASSERT_EQ(stack.size(), 3u);

  Hold(Key::DownArrow);
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    for (std::size_t i = 0; i < stack.size(); ++i) {
      // A number that is not showing has no place to check, and its neighbour has no gap to keep.
      if (!stack[i]->node().active()) continue;
      EXPECT_LT(ScreenTop(*stack[i]), barsBottom) << "number " << i << " at frame " << frame;
      if (i > 0 && stack[i - 1]->node().active()) {
        // Each starts its rise 0.03 s after the one below, and drifts that much of it apart meanwhile.
        EXPECT_NEAR(stack[i]->node().position().y - stack[i - 1]->node().position().y, 13, 0.7f)
            << "number " << i << " at frame " << frame;
      }
    }
  }
  Release(Key::DownArrow);
}

TEST_F(DamageTaken, DefenceOfItemsAndBuffsCountsOnce) {
  Begin({Item("<DefPer>25</DefPer>")});
  player().buffManager->AddBuff("Guard", BaseEquipment::FromValues({{"DefPer", "25"}}));
  Hurt(60);
  // The two 25% add up to half, so 30 of 60 gets through; taken one after the other they would let
  // about 34 through.
  EXPECT_EQ(Lost(player()), 30);
  EXPECT_FALSE(stage().perfectClear);
}

TEST_F(DamageTaken, NoneWhenDodgedOrAfterTheClear) {
  const int dodge = Item("<DodgePer>100</DodgePer>");
  Begin({dodge});
  Hurt(10);
  // Without the dodge, the second hit can be stopped by the clear alone.
  items().Remove(dodge);
  stage().cleared = true;
  Hurt(10);
  EXPECT_EQ(Lost(player()), 0);
}

TEST_F(DamageTaken, TheShieldIsChargedByShootingAndAbsorbsHits) {
  Begin({Item("<Shield>30</Shield><ShootShieldHeal>20</ShootShieldHeal>")});
  // Two volleys charge 20 each but stop at the full 30. The hit of 29 leaves 1, which takes 1 of
  // the next 21, so 20 reach his health. The empty shield does not refill with time.
  Volley();
  Volley();
  EXPECT_EQ(player().shieldHp(), 30);
  Hurt(29);
  EXPECT_EQ(Lost(player()), 0);
  EXPECT_TRUE(player().shieldObject->node().active());
  Hurt(21);
  EXPECT_EQ(Lost(player()), 20);
  EXPECT_FALSE(player().shieldObject->node().active());
  Run(7);
  EXPECT_EQ(player().shieldHp(), 0);
}

TEST_F(DamageTaken, AShieldRatioEnlargesTheShieldThatHitsRecharge) {
  const int generator = Item("<Shield>30</Shield><HitShieldHealPer>20</HitShieldHealPer>", "Back");
  Begin({generator, Item("<ShieldRatio>1.5</ShieldRatio>")});
  Dummy({100, 0});
  // A fifth of 45 rounds to an even 9 a hit.
  for (const int expected : {9, 18, 27, 36, 45, 45}) {
    Volley();
    Run(0.5f);
    EXPECT_EQ(player().shieldHp(), expected);
  }
  Hurt(50);
  EXPECT_EQ(Lost(player()), 5);
}

TEST_F(DamageTaken, ThePrismEnlargesOnlyTheGeneratorsShieldAndOnlyWhileItIsWorn) {
  constexpr int kGenerator = 1302, kPrism = 1405;
  Begin();
  const auto filled = [] {
    // Far more than a shield holds, so what is left shows its limit: 30 for the generator, 45 with
    // the prism's half on top.
    player().ShieldHeal(1000);
    return player().shieldHp();
  };
  Equip(kPrism);
  EXPECT_EQ(filled(), 0) << "no generator, no shield";
  Equip(kGenerator);
  EXPECT_EQ(filled(), 45);
  items().UnEquip(kPrism);
  EXPECT_EQ(player().shieldHp(), 30);
  EXPECT_EQ(filled(), 30);
  Equip(kPrism);
  EXPECT_EQ(filled(), 45);
}

TEST_F(DamageTaken, AHitThatHurtOrWasDodgedHealsASecondLaterAndEveryHealGrowsByTheRatio) {
  const int dodge = Item("<DodgePer>100</DodgePer>", "Back");
  const int shield = Item("<Shield>30</Shield><ShootShieldHeal>30</ShootShieldHeal>", "Back");
  Begin({Item("<DelayedHealPer>5</DelayedHealPer><HealRatio>2</HealRatio>")});
  Hurt(40);
  Run(0.9f);
  EXPECT_EQ(Lost(player()), 40);
  Run(0.2f);
  // A heal gives 7 here, and the dodged hit below gives the same 7: the amount does not depend on
  // what the hit took.
  EXPECT_EQ(Lost(player()), 33);

  // A dodged hit heals as well.
  Equip(dodge);
  Hurt(40);
  Run(1.1f);
  EXPECT_EQ(Lost(player()), 26);
  items().UnEquip(dodge);

  // Nothing that left his health as it was heals.
  Hurt(0);
  Equip(shield);
  Volley();
  Hurt(20);
  EXPECT_EQ(player().shieldHp(), 10);
  items().UnEquip(shield);
  stage().cleared = true;
  Hurt(20);
  // One wait covers three hits that must not heal: one of 0, one the shield absorbed and one after
  // the clear.
  Run(1.1f);
  EXPECT_EQ(Lost(player()), 26);
}

TEST_F(DamageTaken, TrapsShareOneCooldown) {
  Begin({Item("<ResistTrapPer>50</ResistTrapPer>")});
  for (int i = 0; i < 2; ++i) {
    Spawn("<Node><BoxCollider isTrigger='true' size='40'/><Trap damage='11' damageTerm='1'/></Node>");
  }
  Run(0.9f);
  // Both traps lie under him, yet one hit lands in the first second: half of 11 comes to 5. The
  // next follows once the term of 1 s is over.
  EXPECT_EQ(Lost(player()), 5);
  Run(0.3f);
  EXPECT_EQ(Lost(player()), 10);
}

TEST_F(DamageTaken, ALowerMaximumLeavesOneHp) {
  const int vest = Item("<Hp>50</Hp>");
  Begin({vest});
  Hurt(140);
  // He has 10 of 150 left; losing 50 would put him at -40, so he is kept at 1.
  items().UnEquip(vest);
  EXPECT_EQ(player().hp, 1);
  EXPECT_EQ(player().maxHp, 100);
}

TEST_F(Buffs, HitsLayDebuffsThatTickAndExpire) {
  Begin(
      {Item("<DebuffType>TickDamage</DebuffType><DebuffValue>50</DebuffValue><DebuffValue2>3</DebuffValue2>"
            "<DebuffTime>3</DebuffTime>"),
       Item("<DebuffType>Slow</DebuffType><DebuffValue>25</DebuffValue><DebuffTime>1</DebuffTime>", "Back")});
  EnemyUnit& enemy = Dummy({100, 0});
  enemy.Damaged({.value = 1}, &player());
  // Laid twice, each debuff counts once: the speed falls to 0.75 and no lower, and the ticks stay
  // at three of 5, half his attack.
  enemy.Damaged({.value = 1}, &player());
  EXPECT_FLOAT_EQ(enemy.speedRatio, 0.75f);

  Run(4);
  EXPECT_EQ(Lost(enemy), 2 + 3 * 5);
  EXPECT_FLOAT_EQ(enemy.speedRatio, 1);
  EXPECT_TRUE(enemy.buffManager->units.empty());
}

TEST_F(Buffs, ABurnLaidAgainKeepsItsTicksComing) {
  // Ticks every 0.39 s; it is laid again every 0.3 s.
  Begin(
      {Item("<DebuffType>TickDamage</DebuffType><DebuffValue>50</DebuffValue><DebuffValue2>5</DebuffValue2>"
            "<DebuffTime>2</DebuffTime>")});
  EnemyUnit& enemy = Dummy({100, 0});
  for (int hit = 0; hit < 10; ++hit) {
    enemy.Damaged({.value = 1}, &player());
    Run(0.3f);
  }
  // Ten hits span 3 s, and 3 / 0.39 gives seven full ticks. Had each new hit restarted the tick,
  // 0.3 s would be too short for any.
  EXPECT_EQ(Lost(enemy), 10 + 7 * 5);
  ASSERT_EQ(enemy.buffManager->units.size(), 1u);
  EXPECT_NEAR(enemy.buffManager->units.front()->time, 2 - 0.3f, 0.02f);
}

TEST_F(Buffs, ABurnLaidAgainKeepsTheStrongerOfTheTwo) {
  // The player's burn ticks 5 of his 10 five times; a clone's, laid by his quarter of the damage, 1.
  const int burn = Item(
      "<DebuffType>TickDamage</DebuffType><DebuffValue>50</DebuffValue><DebuffValue2>5</DebuffValue2>"
      "<DebuffTime>2</DebuffTime>");
  Begin({burn, Item("<ClonePlayer>1</ClonePlayer><CloneAtk>25</CloneAtk>", "Back")});
  PlayerUnit& clone = *hub().clonedPlayers[0];
  ASSERT_TRUE(clone.node().activeInHierarchy());
  EnemyUnit& enemy = Dummy({100, 0});
  const std::pair<std::array<PlayerUnit*, 2>, int> cases[] = {
      {{&player(), &clone}, 5 * 5},
      {{&clone, &player()}, 5 * 5},
      {{&clone, &clone}, 5 * 1},
  };
  for (const auto& [layers, ticks] : cases) {
    enemy.SetHp(enemy.maxHp);
    for (PlayerUnit* layer : layers) enemy.Damaged({.value = 1}, layer);
    // A burn lasts 2 s, so it is over before the next case starts. Two hits of 1 and five ticks
    // make 27 when the player had a part in it and 7 for the clone alone.
    Run(2.5f);
    EXPECT_EQ(Lost(enemy), 2 + ticks)
        << (layers[0] == &player() ? "his, then the clone's" : "the clone's first");
  }
}

TEST_F(Buffs, AnAmpouleReplacesTheLastAndChangesTheShots) {
  Begin();
  items().Add(9004, 0);
  items().Add(9005, 0);
  EXPECT_EQ(player().buffManager->units.size(), 1u);
  EXPECT_EQ(Volley().front()->node().name, "Shot_Fire");
  EXPECT_EQ(player().GetDamage(&Dummy({100, 0})).value, 16);

  hub().SetPaused(true);
  // Longer than the ampoule lasts: the 26 s below are enough to end it, so these 30 would show if
  // its time ran during a pause.
  Run(30);
  hub().SetPaused(false);
  EXPECT_EQ(Volley().front()->node().name, "Shot_Fire");
  Run(26);
  EXPECT_EQ(Volley().front()->node().name, "Shot_Nail");
}

}  // namespace
}  // namespace df
