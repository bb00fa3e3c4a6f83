/*
 * Runs particle systems built from markup through the frame loop and checks them by the number of
 * live particles and by the colour of one drawn pixel.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "support/Harness.h"

namespace df {
namespace {

TEST(ParticleTest, EmitsUntilStoppedAndLetsItsParticlesLiveOn) {
  Harness game;
  auto& fire = game.Spawn(R"(<Node name="Fire">
      <ParticleSystem burst="5" duration="0.1" startLifetime="1 2"/>
      <Node name="Smoke"><ParticleSystem rate="20" loop="true" duration="0.2" startLifetime="1"/></Node>
    </Node>)")
                   .Require<ParticleSystem>();
  auto& smoke = game.Find<ParticleSystem>("Smoke");
  // At 60 frames a second this is just over half a second, so a rate of 20 has given ten
  // particles. They live for one second and are still there 20 frames later, which shows that Stop
  // on the parent also ended the looping child.
  game.Step(31);
  EXPECT_FALSE(fire.isEmitting());
  fire.Stop();
  game.Step(20);
  EXPECT_EQ(std::pair(fire.particleCount(), smoke.particleCount()), std::pair(5, 10));
  // The 51 frames before plus 1.2 seconds make about 2.05, just past the longest lifetime of 2.
  game.Run(1.2f);
  EXPECT_EQ(fire.particleCount() + smoke.particleCount(), 0);
  fire.Play();
  game.Step();
  EXPECT_EQ(fire.particleCount(), 5);
  EXPECT_TRUE(smoke.isEmitting());
}

TEST(ParticleTest, AWorldParticleIsDrawnAlongItsOwnFlightInTheColourOfItsAge) {
  Harness game;
  game.Spawn(R"(<Node name="Camera"><Camera orthographicSize="360"/></Node>)");
  Node& gun = game.Spawn(R"(<Node name="Gun" rotation="90">
      <ParticleSystem sprite="Fx_Dot" burst="1" direction="0" startSpeed="200" startSize="4" worldSpace="true"
                      colorOverLife="#f00, #0f0, #0f0"/></Node>)");
  game.Step();
  gun.SetPosition(Vec2(300, 0));
  game.Step(45);
  // After 46 frames at speed 200 the particle is about 153 above the middle, hence row 510. The
  // column stays 640 because the gun's later move must not drag a world-space particle along.
  const auto pixel = game.Capture().At({640, 510});
  EXPECT_GT(pixel.g, 230);
  EXPECT_LT(pixel.r, 25);
}

}  // namespace
}  // namespace df
