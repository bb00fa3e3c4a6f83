#pragma once

#include "data/tables/DataValue.h"
#include "data/tables/Table.h"

namespace df {

/// A row of Data/Events: a character's offer, with its price, its odds and what comes of it.
class ResourceEvent : public Table<ResourceEvent> {
 public:
  enum class Type { Normal, Special };
  enum class SelectionType { Talk, Try };

  /// One choice offered to the player.
  struct Selection {
    int id = -1;
    SelectionType type = SelectionType::Talk;
    TextMap values;
  };

  static const TableFormat kFormat;
  explicit ResourceEvent(const RowElement& row);

  int id;
  std::string name;
  Type type;
  std::string content;
  std::string say;
  int energyCost;
  int hpCost;
  /// In percent.
  int successRate;
  std::vector<Selection> selections;
  TextMap success;
  TextMap fail;
};

}  // namespace df
