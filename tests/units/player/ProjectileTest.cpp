/*
 * Checks what leaves the gun and what becomes of it: the shape of a volley, the damage of repeated
 * hits, and the flight of bullets, homing shots and lobs up to walls, enemies and the fields they
 * leave. Many tests are tables that pair an item's XML with the expected angles or losses; they
 * put on one item after another and fire a volley with each. Others build a single shot through
 * the factory, to set its start, type and goal exactly. Shots are watched through a Handle, which
 * can still be asked after the shot is gone.
 */
#include "CombatFixture.h"
#include "core/Constants.h"
#include "engine/render/SpriteRenderer.h"

namespace df {
namespace {

using testing::Pointwise;
using Volleys = CombatFixture;
using Flight = CombatFixture;

TEST_F(Volleys, HaveTheShapeThatTheItemsGive) {
  // Angles are in degrees from the aim and are compared in the order of firing, so swapping two
  // shots fails too. A front arrow of -1 takes away the one shot there is by default. An
  // AngleArrow value is the whole spread: 30 gives 15 to either side.
  const std::pair<const char*, std::vector<float>> cases[] = {
      {"", {0}},
      {"<FrontArrow>-1</FrontArrow>", {}},
      {"<DiagonalArrow>1</DiagonalArrow>", {0, -45, 45}},
      {"<DoubleDiagonalArrow>1</DoubleDiagonalArrow>", {0, -45, -22.5, 45, 22.5}},
      {"<HalfDiagonalArrow>1</HalfDiagonalArrow><BackDiagonalArrow>1</BackDiagonalArrow>",
       {0, -22.5, 22.5, -135, 135}},
      {"<SideArrow>2</SideArrow>", {0, -90, -90, 90, 90}},
      {"<AngleArrowA>30</AngleArrowA><AngleArrowB>60</AngleArrowB>", {0, 15, -15, 30, -30}},
      {"<BonusArrow Rate='100' Type='Bullet' Diagonal='true'>Shot_Missile</BonusArrow>", {0, -30, 30}},
      {"<BonusArrow Rate='0' Type='Bullet'>Shot_Missile</BonusArrow>", {0}},
  };
  std::vector<int> ids;
  // The ids keep the order of the cases, so ids[i] belongs to cases[i].
  for (const auto& each : cases) ids.push_back(Item(each.first));
  Begin();

  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Each item displaces the one before, so the values of two cases never add up.
    Equip(ids[i]);
    std::vector<float> angles;
    for (const Arrow* arrow : Volley()) angles.push_back(AngleOf(arrow->heading()));
    EXPECT_THAT(angles, Pointwise(testing::FloatNear(0.01f), cases[i].second)) << cases[i].first;
  }
}

TEST_F(Volleys, RepeatedHitsOfOneVolleyWeakenButThoseOfTheNextDoNot) {
  Begin({Item("<FrontArrow>3</FrontArrow><MultiShot>1</MultiShot>")});
  const EnemyUnit& enemy = Dummy({-120, 20});
  Fire();
  Run(0.5f);
  // The enemy stands to the left, so he has to turn before he fires.
  EXPECT_FALSE(player().right());
  // Four shots side by side lose strength from hit to hit, 10, 7, 7 and 3. The second volley
  // starts at 10 again, which makes 54.
  EXPECT_EQ(Lost(enemy), 2 * (10 + 7 + 7 + 3));
  // Both volleys together cost one bullet of three.
  EXPECT_EQ(player().GetBulletCount(), 2);
}

TEST_F(Volleys, EveryHitThatAShotCausesCountsTowardsTheVolleysRepeatsButABoltTakesNoShotsPlace) {
  // Two shots side by side at the target, with one enemy close beside it and one further off. What reaches
  // an enemy second, directly or not, is a repeat; a bolt is weakened by what came before it, but what comes
  // after it is not weakened by it.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"<Splash>1</Splash><SplashRange>100</SplashRange>", {10 + 7, 10 + 7, 0}},
      {"<Bolt>1</Bolt>", {10 + 7, 2 + 1, 0}},
      {"<Splash>1</Splash><SplashRange>200</SplashRange><Bolt>1</Bolt>", {10 + 7, 2 + 10 + 1 + 7, 10 + 7}},
  };
  std::vector<int> ids;
  for (const auto& each : cases) ids.push_back(Item(fmt::format("{}<FrontArrow>1</FrontArrow>", each.first)));
  Begin();
  // The second enemy is 70 from the target and the third 160, so a splash of 100 reaches one of
  // them and a splash of 200 both.
  const std::array enemies{&Dummy({100, 0}), &Dummy({100, -70}), &Dummy({100, -160})};

  for (std::size_t i = 0; i < ids.size(); ++i) {
    Equip(ids[i]);
    EXPECT_EQ(LossesToAVolley(enemies), cases[i].second) << cases[i].first;
  }
}

TEST_F(Volleys, ChargeMultipliesAndRecoilPushesBack) {
  Begin(
      {Item("<ShootKnockback>8</ShootKnockback><DecreaseShootKnockbackPer>50</DecreaseShootKnockbackPer>")});
  const EnemyUnit& enemy = Dummy({150, 0});
  player().ChargeAttack(2);
  Run(1);
  // A charge of 2 makes the hit three times the plain 10.
  EXPECT_EQ(Lost(enemy), 30);
  // The shot goes right, so the recoil moves him left of the start.
  EXPECT_NEAR(player().pos().x, -20, 0.5f);
}

TEST_F(Flight, ABulletEndsAtItsRangeOrBouncesAndSticks) {
  const int rubber = Item("<WallRicochet>1</WallRicochet><ArrowRange>2000</ArrowRange>");
  Begin();
  // Far enough to the left for the plain bullet to spend its range of 350 before it meets the
  // right wall at 320.
  player().SetPosition({-250, 0});
  const float muzzle = player().shootPoint().x;
  Handle arrow = Volley().front();
  ASSERT_TRUE(RunUntil([&] { return !arrow->live(); }));
  EXPECT_NEAR(arrow->node().position().x - muzzle, 350, 7);
  Run(0.2f);
  // The shot stops being live first and is destroyed a little later, when the handle turns empty.
  EXPECT_FALSE(arrow);

  Equip(rubber);
  arrow = Volley().front();
  ASSERT_TRUE(RunUntil([&] { return !arrow->live(); }));
  // It bounces off the right wall once and then sticks in the left one.
  EXPECT_NEAR(arrow->node().position().x, -320, 1);
  EXPECT_EQ(arrow->spriteRenderer->sprite->name, "Shot_Nail_Stuck");
  Run(2.5f);
  // A stuck bullet stays for more than 2.5 seconds and is gone after 3.5.
  EXPECT_TRUE(arrow);
  Run(1);
  EXPECT_FALSE(arrow);
}

TEST_F(Flight, ShotsLeaveTheGunWhenHeStandsAgainstAWall) {
  Begin();
  for (const Key key : {Key::UpArrow, Key::DownArrow}) {
    Hold(key);
    // Three seconds bring him up against the wall from the middle of the field.
    Run(3);
    Release(key);
    // A muzzle that reached into the wall would end the shot at once, so it must still be live
    // right after the volley.
    for (int shot = 0; shot < 10; ++shot) EXPECT_TRUE(Volley().front()->live());
  }
}

TEST_F(Flight, WhoIsHitDependsOnTheShot) {
  // The target, one behind it, one close beside it and one further off.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"", {10, 0, 0, 0}},
      {"<Piercing>1</Piercing>", {10, 10, 0, 0}},
      {"<Bolt>1</Bolt>", {10, 0, 2, 0}},
      {"<Splash>1</Splash><SplashRange>100</SplashRange>", {10, 10, 10, 0}},
      {"<EnemyRicochet>2</EnemyRicochet><FrontArrow>-1</FrontArrow><AngleArrow>8</AngleArrow>",
       {17, 17, 17, 0}},
  };
  std::vector<int> ids;
  for (const auto& each : cases) ids.push_back(Item(each.first));
  Begin();
  const std::array enemies{&Dummy({100, 0}), &Dummy({200, 0}), &Dummy({100, -70}), &Dummy({100, -140})};

  for (std::size_t i = 0; i < ids.size(); ++i) {
    Equip(ids[i]);
    EXPECT_EQ(LossesToAVolley(enemies), cases[i].second) << cases[i].first;
  }
}

TEST_F(Flight, AHomingShotFindsAnotherTargetAndBreaksOnWalls) {
  Begin({Item("<Homing>1</Homing><ArrowSpeedPer>-50</ArrowSpeedPer><ArrowRange>2000</ArrowRange>")});
  // With no enemy about, it flies straight on to the wall.
  Handle blind = Volley().front();
  ASSERT_TRUE(RunUntil([&] { return !blind->live(); }));
  EXPECT_NEAR(blind->node().position().x, 320, 10);

  EnemyUnit& first = Dummy({150, 0});
  const EnemyUnit& second = Dummy({220, -110});
  Volley();
  // The target dies while the shot is in the air, so the hit on the second enemy proves a new
  // choice of target.
  first.Die();
  Run(2);
  EXPECT_EQ(Lost(second), 10);
}

TEST_F(Flight, AHomingShotTurnsGently) {
  Begin();
  EnemyUnit& target = Dummy({0, 200});
  Arrow& shot = ArrowFactory::Instance->Make("Shot_Nail")->SetPosition({0, 0}).SetType(Arrow::Type::Homing);
  // It starts at a right angle to the target, so that all turning comes from the homing.
  shot.SetTeam(Constants::Team::Player).From(&player()).To(&target).DirectionTo({100, 0}).Shoot();
  Step();
  // The heading moves a thirtieth of the way from along x to straight at the target in one frame.
  EXPECT_NEAR(AngleOf(shot.heading()), AngleOf({1 - 1 / 30.f, 1 / 30.f}), 0.05f);
}

TEST_F(Flight, AMortarShellPassesOverEnemiesAndLeavesACrater) {
  Begin({1103});
  EnemyUnit& target = Dummy({220, 0});
  Handle shell = Volley().front();
  // Placed after the shot, so that the shell is aimed at the farther enemy and has to pass over
  // this one.
  const EnemyUnit& between = Dummy({110, 0});
  float peak = 0;
  const float rotation = shell->spriteRenderer->node().rotation();
  bool tumbled = false;
  ASSERT_TRUE(RunUntil([&] {
    peak = std::max(peak, shell->spriteRenderer->node().position().y);
    tumbled |= shell->spriteRenderer->node().rotation() != rotation;
    return !shell->live();
  }));
  EXPECT_FALSE(tumbled) << "the player's lob keeps its aim";
  // The arc rises to a third of the distance: from a muzzle at x = 10 it would be 210 / 3 = 70.
  EXPECT_NEAR(peak, (220 - player().shootPoint().x) / 3, 2);
  EXPECT_EQ(Lost(between), 0);
  // Kept apart so that the further loss below can be put down to the crater.
  const int impact = Lost(target);
  EXPECT_GT(impact, 0);

  Run(0.5f);
  EXPECT_GT(Lost(target), impact);
  Run(2);
  EXPECT_FALSE(hub().gameTransform->Find("Crater_Fire_Lv1"));
}

TEST_F(Flight, AMineCanisterBurstsOnNobodyAndItsFieldOutlastsACrater) {
  Begin({1109});
  EnemyUnit& target = Dummy({220, 0});
  Handle canister = Volley().front();
  ASSERT_TRUE(RunUntil([&] { return !canister->live(); }));
  // The canister does no damage itself; the loss comes later, from the field it leaves.
  EXPECT_EQ(Lost(target), 0);

  Run(2);
  EXPECT_GT(Lost(target), 0);
  EXPECT_TRUE(hub().gameTransform->Find("Mine_Lv1"));
  // The field is still there 2 seconds after landing and gone after 3.5, while the mortar's crater
  // is gone after 2.5.
  Run(1.5f);
  EXPECT_FALSE(hub().gameTransform->Find("Mine_Lv1"));
}

TEST_F(Flight, ARadarThatMakesShotsHomeLeavesLobsToLandWhereTheyFall) {
  constexpr int kRadar = 1402;
  for (const auto& [barrel, left] : {std::pair{1103, "Crater_Fire_Lv1"}, {1109, "Mine_Lv1"}}) {
    // Each barrel gets a fresh game, so nothing that the first one left can be mistaken for the
    // work of the second.
    Restart();
    Begin({barrel});
    Equip(kRadar, 10);
    Dummy({220, 0});
    Handle lob = Volley().front();
    // The radar must not turn the lob into a homing shot, which would not come down at its goal
    // and leave its field there.
    EXPECT_EQ(lob->type(), Arrow::Type::Parabola) << barrel;
    ASSERT_TRUE(RunUntil([&] { return !lob->live(); }));
    Run(0.2f);
    EXPECT_TRUE(hub().gameTransform->Find(left)) << barrel;
  }
}

TEST_F(Flight, WallPiercingShotsPassInnerWallsButNotTheOuterOnes) {
  const int plain = Item("<ArrowRange>2000</ArrowRange>");
  const int piercing = Item("<ArrowRange>2000</ArrowRange><WallPiercing>1</WallPiercing>");
  Begin();
  Spawn("<Node name='Wall_Field' layer='Wall' position='100 0'><BoxCollider size='16 300'/></Node>");
  // The inner wall is 16 wide around x = 100, so its near face is at 92; the outer wall stands at
  // 320.
  for (const auto& [id, stop] : {std::pair{plain, 92.f}, {piercing, 320.f}}) {
    Equip(id);
    Handle arrow = Volley().front();
    ASSERT_TRUE(RunUntil([&] { return !arrow->live(); }));
    EXPECT_NEAR(arrow->node().position().x, stop, 7) << (id == piercing ? "piercing" : "plain");
  }
}

TEST_F(Flight, EveryLobLands) {
  Begin();
  // The first lob has its goal where it starts. The second aims 100 to the right, and the offset
  // of 90 degrees turns that to 100 upwards: (150, 50) becomes (50, 150).
  for (const auto& [goal, angle, landing] :
       {std::tuple{Vec2(50, 50), 0.f, Vec2(50, 50)}, {{150, 50}, 90, {50, 150}}}) {
    std::vector<Vec2> landings;
    Arrow& lob =
        ArrowFactory::Instance->Make("Shot_Mortar")->SetPosition({50, 50}).SetType(Arrow::Type::Parabola);
    lob.SetTeam(Constants::Team::Player).GoalTo(goal).SetAngleOffset(angle);
    lob.SetCompleteCallback(Unowned([&](Vec3 where, const std::string&) { landings.push_back(where); }))
        .Shoot();
    // A lob with no way to go lands within Shoot itself and is no longer live here.
    EXPECT_EQ(lob.live(), goal != Vec2(50, 50));
    Run(1);
    // The callback must come exactly once, for the lob that lands at once as well.
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_LT(glm::distance(landings[0], landing), 7);
  }
}

TEST_F(Flight, FreezesInAPauseAndOutlivesItsShooter) {
  Begin();
  EnemyUnit& shooter = Dummy({200, 100});
  Arrow& shot =
      ArrowFactory::Instance->Make("Shot_Nail")->SetPosition({100, 14}).SetType(Arrow::Type::Bullet);
  // The shot flies level from x = 100 towards the player, while the shooter stands well away from
  // its path.
  shot.SetTeam(Constants::Team::Enemy).From(&shooter).SetDamage({.value = 7}).DirectionTo({0, 14}).Shoot();
  hub().SetPaused(true);
  // Destroyed while the shot hangs in the pause, so the shot has to deliver its damage without the
  // one it came from.
  shooter.node().Destroy();
  Run(1);
  EXPECT_EQ(shot.node().position().x, 100);
  hub().SetPaused(false);
  Run(0.5f);
  EXPECT_EQ(Lost(player()), 7);
}

}  // namespace
}  // namespace df
