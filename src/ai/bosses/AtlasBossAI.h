#pragma once

#include "ai/bosses/BossAI.h"
#include "ai/bosses/Dash.h"

namespace df {

class Node;

/// A titan shielded by two self-repairing amplifiers, which only its own fists and gun can break. It takes
/// turns at a series of dashes and its energy gun, and with both amplifiers gone it throws the earth as well.
class AtlasBossAI : public BossAI {
 public:
  /// The dash series, the energy gun and the earth throw.
  enum class Pattern { 티탄_주먹, 에너지_건, 지구_던지기 };

  explicit AtlasBossAI(EnemyUnit& unit);

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;
  void HandleDie() override;
  void HandleWorldObjectDestroyed() override;
  /// The amplifiers still standing, that feed his shield.
  std::vector<const Node*> WhatItFightsWith() const override;

 private:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;
  void SetPattern(Pattern pattern);
  void SetPhase(int phase);
  /// The shield takes what the amplifiers allow, and what it stops wears them down.
  DamageInfo DamagedPostProcess(DamageInfo hit);
  /// The weakest amplifier standing loses that many hit points.
  static void WearAmplifiers(int points);
  /// A thrown earth bursts where it lands.
  void OnArrowComplete(Vec2 point, const std::string& id);
  static int GetLiveAmplifierCount() { return CountLiveWorldObjects(); }
  static void HealAmplifiers();
  Node* FindPart(const char* name) const;

  void WindUp();
  void OnRushEnd();
  void OnRushSequenceEnd();
  void BeginAttack();
  void Shoot();
  void OnSkillEnd();

  const float _rushReadyRange;
  const float _afterRushIdleTime;
  const float _rushInterval;
  const std::string _rushSound;
  Dash _dash;
  /// The dashes left in this series.
  int _rushCount = 0;
  /// 1 with both amplifiers, 2 with one, 3 with none.
  int _phase = 1;
  int _phaseAtStart = 1;
  int _amplifierCount = 2;
  Pattern _pattern = Pattern::티탄_주먹;
  int _shootCount = 0;
  bool _nextIsEarthShot = false;
};

}  // namespace df
