/*
 * Builds a unit from its row, then answers lookups that depend on how far the player has come.
 * Children outside a short list are also kept as plain text, which FindValueText serves to the
 * ValueReader base. The body and the dialogue are each chosen by walking a list and stopping at
 * the first entry not yet reached, so the order of those entries matters.
 */
#include "data/tables/ResourceUnit.h"

#include "data/BattleLink.h"
#include "data/tables/RowElement.h"

namespace df {

const TableFormat ResourceUnit::kFormat{
    .className = "ResourceUnit",
    .files = {"Units"},
    .rowElement = "Unit",
    .noListText = "Units are null!",
    .loadedText = "Loaded {0} units.",
};

ResourceUnit::ResourceUnit(const RowElement& row) {
  id = row.Attribute("ID", -1);
  name = row.Child("Name");
  subName = row.Child("SubName");
  for (const auto& body : row.AllBelow("Prefab"))
    body.AddTo(templates, body.Attribute("Progress", -1), body.text());
  ReadStats(row);
  ReadValues(row);
  interaction = row.Child("Interaction", false);
  // Without the flag the other interaction fields keep their defaults, so interactionTime is 0
  // then, but 1 for an interaction that gives no time.
  if (interaction) ReadInteraction(row);
  for (const auto& rule : row.ChildrenOf("Dialogs")) {
    dialogInfos.push_back({rule.name(), Utility::ToInt(rule.text()), rule.attributes()});
  }
  progressCondition = row.Child("ProgressCondition", -1);
}

void ResourceUnit::ReadStats(const RowElement& row) {
  hpType = row.Child("HpType", HpType::Normal, HpType::None);
  hp = row.Child("Hp", 1);
  armorHp = row.Child("ArmorHp", 0);
  androidHp = row.Child("AndroidHp", 0);
  atk = row.Child("Atk", 0);
  exp = row.Child("Exp", 1);
  speed = row.Child("Speed", 100.f);
  movable = row.Child("Movable", true);
  aiType = row.Child("AI", AIType::None);
  multiShotCount = row.Child("MultiShotCount", 0);
  arrowTemplate = row.Child("ArrowPrefab", "Arrow");
  arrowSound = row.Child("ArrowSound", "se_skill_arrow_attack_no_delay");
  arrowSpeed = row.Child("ArrowSpeed", 400.f);
  arrowType = row.Child("ArrowType", ArrowType::Bullet, ArrowType{});
  arrowOffsetX = row.Child("ArrowOffsetX", 0.f);
  arrowOffsetY = row.Child("ArrowOffsetY", 0.f);
  boss = row.Child("Boss", false);
  height = row.Child("Height", 30.f);
  floatingY = row.Child("FloatingY", 0.f);
  objectAtk = row.Child("ObjectAtk", 0);
  knockbackResistPer = row.Child("KnockbackResistPer", 0.f);
  for (const auto& skill : row.AllBelow("SkillAtk")) {
    skill.AddTo(skillAtks, skill.Attribute("ID", 1), Utility::ToInt(skill.text()));
  }
}

void ResourceUnit::ReadValues(const RowElement& row) {
  for (const auto& child : row.children()) {
    // The listed names go to typed fields only. Prefab and SkillAtk may repeat within a row, which
    // AddTo would reject, so they have to stay in this list. Names left out of it, such as ArmorHp
    // and ArrowSound, end up both typed and in `values`, and may occur only once.
    const bool typedOnly =
        child.NamedAnyOf({"Name", "Prefab", "Hp", "Atk", "Speed", "AI", "ArrowPrefab", "ArrowSpeed",
                          "ArrowType", "ArrowOffsetY", "Boss", "Height", "SkillAtk"});
    if (!typedOnly) child.AddTo(values, child.name(), Value{child.name(), child.text()});
  }
}

void ResourceUnit::ReadInteraction(const RowElement& row) {
  interactionCondition = row.Child("InteractionCondition", InteractionCondition::None);
  interactionText = row.Child("InteractionText");
  interactionTrigger = row.Child("InteractionTrigger");
  interactionTime = row.Child("InteractionTime", 1.f);
  interactionActivatedChangeTemplate = row.Child("InteractionActivatedChangePrefab");
  for (const auto& result : row.ChildrenOf("InteractionResult")) {
    interactionResults.emplace_back(result.name(), result.text());
  }
}

const std::string* ResourceUnit::FindValueText(std::string_view key) const {
  const Value* found = values.Find(key);
  return found ? &found->value : nullptr;
}

std::string ResourceUnit::GetTemplateName() const {
  const int progress = BattleLink::Get().GetRun().value_or(BattleLink::Run{}).progress;
  std::string reached;
  // Relies on ascending keys. With bodies from -1, 3 and 5 and a progress of 4, the third ends the
  // loop and the second is returned.
  for (const auto& [fromProgress, templateName] : templates) {
    if (progress < fromProgress) break;
    reached = templateName;
  }
  return reached;
}

bool ResourceUnit::ContainsInteraction(std::string_view key) const {
  return std::ranges::any_of(interactionResults, [key](const auto& result) { return result.first == key; });
}

std::string ResourceUnit::GetInteraction(std::string_view key) const {
  for (const auto& [resultName, text] : interactionResults) {
    if (resultName == key) return text;
  }
  return {};
}

int ResourceUnit::GetMatchedCutscene(int lastClearedStageId, int progress) const {
  int dialogId = -1;
  // A later rule overrides an earlier one, but only up to the first rule not reached. Take Default
  // giving 10, StageClear with ID 3 giving 11 and Progress with Value 5 giving 12: last cleared
  // stage 4 and progress 2 give 11, while stage 2 and progress 9 give 10, because the StageClear
  // rule ends the walk.
  for (const DialogInfo& rule : dialogInfos) {
    if (!IsReached(rule, lastClearedStageId, progress)) break;
    dialogId = rule.result;
  }
  return dialogId;
}

bool ResourceUnit::IsReached(const DialogInfo& rule, int lastClearedStageId, int progress) const {
  // Runs only when a rule of that type is evaluated, so a missing attribute throws at the dialogue
  // lookup and not at load.
  const auto threshold = [&](std::string_view attribute) {
    if (const std::string* text = rule.attr.Find(attribute)) return Utility::ToInt(*text);
    throw Error("the dialogue rule <{}> of unit {} needs the attribute \"{}\"", rule.type, id, attribute);
  };
  if (rule.type == "StageClear") return lastClearedStageId >= threshold("ID");
  if (rule.type == "Progress") return progress >= threshold("Value");
  return rule.type == "Default";
}

}  // namespace df
