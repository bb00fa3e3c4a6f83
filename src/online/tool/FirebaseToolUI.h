#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "online/RequestQueue.h"
#include "online/database/Backend.h"

namespace df {

class FadeGroup;
class InputField;
class Text;
class Toggle;
class UITableView;

/// The ranking maintenance screen: it lists the board, removes records and adds trial ones.
class FirebaseToolUI : public Component {
 public:
  struct RowItemData {
    Record record;
    bool selected = false;
  };

  Handle<FadeGroup> canvasGroup;
  Handle<Text> resultText;
  Handle<Text> logText;
  Handle<InputField> deleteKeyField;
  Handle<UITableView> tableView;

  void AddLog(const std::string& text);
  void OnClickRun() { Fetch(); }
  /// Lists the keys alone: a record too large to fetch can still be marked and removed.
  void OnClickListKeys();
  void OnClickRemoveSelection();
  /// Removes the record whose key is typed in.
  void OnClickRemove();
  /// Removes a trial record.
  void OnClickRemove(const std::string& key);
  void OnClickAdd();
  /// A trial record: a ranking record up to its timestamp.
  static Json MakeData(const std::string& name, float score);

  void Describe(Fields& fields) override;
  void Start() override;
  void Update() override { _requests.Drain(); }
  void OnDestroy() override;

 private:
  void Fetch();
  /// Reads the board, and starts its listener unless it runs.
  void ReadBoard();
  void ShowFetchedData(const Snapshot& board);
  void ShowRows();
  /// False when the key is refused. `waiting` counts the removals not yet answered; the list is fetched again
  /// once none is left.
  bool Remove(const std::string& collection, const std::string& key, const std::shared_ptr<int>& waiting);

  /// The board as the listener last reported it, while its stream is open. The listener only ever replaces
  /// it, however fast a stream runs, so that a flood of changes can neither fill the memory nor the frame
  /// step.
  struct Latest {
    std::mutex mutex;
    std::optional<Snapshot> board;
  };

  RequestQueue _requests;
  std::vector<RowItemData> _rowItems;
  std::shared_ptr<Latest> _fetched = std::make_shared<Latest>();
  std::optional<int> _listener;
};

/// One row of the maintenance screen's list.
class DBRowItem : public Component {
 public:
  Handle<Text> rowText;
  Handle<Toggle> toggle;
  int id = 0;

  void Init(int index, const FirebaseToolUI::RowItemData& data);

  void Describe(Fields& fields) override;
};

}  // namespace df
