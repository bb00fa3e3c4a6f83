#pragma once

namespace df {

/// A stack of one avatar item. It is not part of the saved state.
struct ItemData {
  int id = 0;
  int count = 1;
  int exp = 0;
};

}  // namespace df
