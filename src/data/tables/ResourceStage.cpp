/*
 * Reads a stage row and answers questions about its story scenes. Maps and cutscenes are gathered
 * at any depth below the row and kept in file order. GetCutscenes filters by condition alone, so a
 * caller that cares about an entry's value has to compare it itself.
 */
#include "data/tables/ResourceStage.h"

#include "data/tables/RowElement.h"

namespace df {
namespace {

ResourceStage::CutsceneData ReadCutscene(const RowElement& entry) {
  // Attribute gives an empty text for a missing attribute, so presence is tested separately:
  // without a Value the entry gets nullopt, and a Value that is present is kept even when empty.
  const bool narrowed = entry.attributes().contains("Value");
  return {
      .type = entry.Attribute("Type", ResourceStage::CutsceneType::Prefab),
      .condition = entry.Attribute("Condition"),
      .value = narrowed ? std::optional(entry.Attribute("Value")) : std::nullopt,
      .cutscene = entry.text(),
      .skippable = entry.Attribute("Skippable", false),
  };
}

}  // namespace

const TableFormat ResourceStage::kFormat{
    .className = "ResourceStage",
    .files = {"Stages"},
    .rowElement = "Stage",
    .noListText = "Stages are null!",
    .loadedText = "Loaded {0} stages & 0 event stages.",
};

ResourceStage::ResourceStage(const RowElement& row) {
  id = row.Attribute("ID", -1);
  name = row.Child("Name");
  floor = row.Child("Floor");
  // A row without a Type is a Field; a Type that names no enumerator becomes Start.
  type = row.Child("Type", Type::Field, Type::Start);
  end = row.Child("End", false);
  energyPool = row.Child("EnergyPool", 0);
  startEnergy = row.Child("StartEnergy", 0);
  for (const auto& map : row.AllBelow("Map")) maps.push_back(map.text());
  for (const auto& entry : row.AllBelow("Cutscene")) cutsceneDatas.push_back(ReadCutscene(entry));
}

// Null both for an unknown id and for a stage that is not an event.
const ResourceStage* ResourceStage::GetEvent(int id) {
  const ResourceStage* stage = Get(id);
  return stage && stage->isEvent ? stage : nullptr;
}

std::vector<const ResourceStage*> ResourceStage::GetAllEvents() {
  return GetAll(&ResourceStage::isEvent);
}

bool ResourceStage::HasCutscene(std::string_view condition) const {
  return !GetCutscenes(condition).empty();
}

std::vector<ResourceStage::CutsceneData> ResourceStage::GetCutscenes(std::string_view condition) const {
  std::vector<CutsceneData> entries;
  for (const CutsceneData& entry : cutsceneDatas) {
    if (entry.condition == condition) entries.push_back(entry);
  }
  return entries;
}

}  // namespace df
