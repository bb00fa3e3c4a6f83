#pragma once

#include "data/UnitKinds.h"
#include "data/tables/DataValue.h"
#include "data/tables/Table.h"

namespace df {

/// A row of Data/Units: the player, an enemy, a boss, a friendly character or a box.
class ResourceUnit final : public Table<ResourceUnit>, public ValueReader {
 public:
  enum class HpType { None, Normal, Armor, Android, Random, EVE };
  enum class InteractionCondition { None, StageClear };

  struct Value {
    std::string key;
    std::string value;
  };

  /// One rule for choosing a character's dialogue.
  struct DialogInfo {
    /// "Default", "StageClear" or "Progress".
    std::string type;
    /// A dialogue id.
    int result = 0;
    TextMap attr;
  };

  static const TableFormat kFormat;
  explicit ResourceUnit(const RowElement& row);

  /// The body that fits the current story progress; empty when none does.
  std::string GetTemplateName() const;
  bool ContainsInteraction(std::string_view key) const;
  /// Empty when the interaction has no such result.
  std::string GetInteraction(std::string_view key) const;
  /// The dialogue of the last rule that the player has reached; -1 when there is none.
  int GetMatchedCutscene(int lastClearedStageId, int progress) const;

  int id;
  std::string name;
  std::string subName;
  /// By the story progress from which each applies, ascending.
  OrderedMap<int, std::string> templates;
  HpType hpType;
  int hp;
  int armorHp;
  int androidHp;
  int atk;
  int exp;
  float speed;
  bool movable;
  AIType aiType;
  int multiShotCount;
  std::string arrowTemplate;
  std::string arrowSound;
  float arrowSpeed;
  ArrowType arrowType;
  float arrowOffsetX;
  float arrowOffsetY;
  bool boss;
  float height;
  float floatingY;
  bool interaction;
  InteractionCondition interactionCondition = InteractionCondition::None;
  std::string interactionText;
  std::string interactionTrigger;
  std::vector<std::pair<std::string, std::string>> interactionResults;
  float interactionTime = 0;
  std::string interactionActivatedChangeTemplate;
  std::vector<DialogInfo> dialogInfos;
  int progressCondition;
  OrderedMap<std::string, Value> values;
  OrderedMap<int, int> skillAtks;
  int objectAtk;
  float knockbackResistPer;

 private:
  void ReadStats(const RowElement& row);
  void ReadValues(const RowElement& row);
  void ReadInteraction(const RowElement& row);
  bool IsReached(const DialogInfo& rule, int lastClearedStageId, int progress) const;
  const std::string* FindValueText(std::string_view key) const override;
};

}  // namespace df
