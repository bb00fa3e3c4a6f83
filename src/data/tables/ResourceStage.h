#pragma once

#include <optional>

#include "data/tables/Table.h"

namespace df {

/// A row of Data/Stages: a stage's kind, titles, maps, energy and story scenes.
class ResourceStage : public Table<ResourceStage> {
 public:
  enum class Type { Start, Field, Boss, Lab, Event, Charge };
  enum class CutsceneType { Prefab, Dialog };

  struct CutsceneData {
    CutsceneType type = CutsceneType::Prefab;
    /// The moment it belongs to, such as "Start" or "Trigger".
    std::string condition;
    /// Narrows the condition; without one, every value matches.
    std::optional<std::string> value;
    /// A cutscene template, or a dialogue id in decimal.
    std::string cutscene;
    bool skippable = false;
  };

  static const TableFormat kFormat;
  explicit ResourceStage(const RowElement& row);

  /// The rows with `isEvent`, which no row of the file has.
  static const ResourceStage* GetEvent(int id);
  static std::vector<const ResourceStage*> GetAllEvents();

  /// A start or a lab: nobody to fight there, so it is cleared as it opens.
  bool IsRestingPlace() const { return type == Type::Start || type == Type::Lab; }
  /// A field or a boss: the countdown runs there, and a clear there is the run's progress, which is saved,
  /// leaves the stage's energy and counts for achievements.
  bool IsTimed() const { return type == Type::Field || type == Type::Boss; }

  bool HasCutscene(std::string_view condition) const;
  std::vector<CutsceneData> GetCutscenes(std::string_view condition) const;

  int id;
  /// Keys of the string table.
  std::string name;
  std::string floor;
  Type type;
  std::vector<std::string> maps;
  /// Leaving this stage wins the run.
  bool end;
  int energyPool;
  int startEnergy;
  bool isEvent = false;
  std::vector<CutsceneData> cutsceneDatas;
};

}  // namespace df
