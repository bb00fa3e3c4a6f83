#pragma once

#include "engine/base/Content.h"
#include "support/BareEngineTest.h"

namespace df {

class TableTest : public BareEngineTest {
 protected:
  /// Replaces a data file by these rows, the first of them on line 1.
  static void Give(std::string_view file, std::string_view rows) {
    Content::Overlay(fmt::format("Data/{}.xml", file), fmt::format("<Rows>{}</Rows>", rows));
  }

  /// Makes `row` the only one of its table; it must have no ID.
  template <class Row>
  static const Row& Only(std::string_view row) {
    for (const auto file : Row::kFormat.files) Give(file, file == Row::kFormat.files.front() ? row : "");
    Row::Load();
    return *Row::GetAll().at(0);
  }
};

}  // namespace df
