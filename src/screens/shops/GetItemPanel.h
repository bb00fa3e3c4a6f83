#pragma once

#include "screens/shops/ItemPanel.h"

namespace df {

/// Shows an item and gives it to the player for nothing.
class GetItemPanel : public ItemPanel {
 public:
  void Show(int item);
  void OnClickClose();

  void Describe(Fields& fields) override;

 private:
  void InitPanel();
};

}  // namespace df
