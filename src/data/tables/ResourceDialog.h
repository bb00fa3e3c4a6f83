#pragma once

#include "data/tables/Table.h"

namespace df {

/// A row of Data/Dialogs: one scripted dialogue. The same file holds the cast.
class ResourceDialog : public Table<ResourceDialog> {
 public:
  enum class DialogType { Text, Script };

  /// One line: something said, or a command for the dialogue panel.
  struct DialogContent {
    DialogType type = DialogType::Text;
    /// Rich text ready to show, or the command's argument.
    std::string text;
    int actorId = 0;
    int actor2Id = 0;
    /// 1 when `actorId` speaks; anything else means `actor2Id`.
    int currentActor = 0;
    std::string action;
    std::string sound;
    bool skippable = false;
    /// Seconds after which a line that cannot be skipped moves on.
    float skipAfter = 0;
  };

  struct Actor {
    int id = 0;
    std::string name;
    /// The portrait's sprite.
    std::string image;
    bool flip = false;
  };

  static const TableFormat kFormat;
  explicit ResourceDialog(const RowElement& row);

  /// An all-zero record when there is no such actor.
  static Actor GetActor(int id);

  int id;
  /// A character with this dialogue to offer wears a quest mark.
  bool showQuestMark;
  std::vector<DialogContent> contents;

 private:
  void AddTextLine(const RowElement& line);
};

}  // namespace df
