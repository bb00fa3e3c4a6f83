/*
 * A tool panel that lists the records of the ranking, removes them by mark or by typed key, and
 * adds trial records to a collection of their own. Requests are answered through _requests, and
 * the answers refill _rowItems, which ShowRows then gives to the table. Fetch prefers the board
 * that the listener last stored in _fetched, while ReadBoard asks the database and opens the
 * listener on its first call. The listener's callbacks share _fetched with the panel under its
 * mutex.
 */
#include "online/tool/FirebaseToolUI.h"

#include <fmt/chrono.h>

#include "core/utility/Formatting.h"
#include "core/widgets/UITableView.h"
#include "engine/base/Random.h"
#include "engine/scene/Fields.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/FirebaseManager.h"
#include "online/database/Database.h"
#include "online/screens/OnlinePanel.h"

namespace df {
namespace {

constexpr float kLowestTrialScore = 1000;
constexpr float kHighestTrialScore = 1500;
/// As much of a long key as a row has room for, beside its size.
constexpr std::size_t kKeyShownInARow = 32;

Database& database() {
  return FirebaseToolManager::Instance().database();
}

/// For other people's text inside a label that reads tags.
std::string WithoutTags(const std::string& text) {
  // With the opening bracket replaced by a similar character, a name such as <size=90> is shown as
  // text and does not change the label.
  return Utility::ReplaceAll(AsOneLine(text), "<", "‹");
}

}  // namespace

void FirebaseToolUI::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("resultText", resultText);
  fields("logText", logText);
  fields("deleteKeyField", deleteKeyField);
  fields("tableView", tableView);
  fields.Operation("OnClickRun", &FirebaseToolUI::OnClickRun);
  fields.Operation("OnClickListKeys", &FirebaseToolUI::OnClickListKeys);
  fields.Operation("OnClickRemoveSelection", &FirebaseToolUI::OnClickRemoveSelection);
  // OnClickRemove is overloaded, so the cast picks the form without an argument.
  fields.Operation("OnClickRemove", static_cast<void (FirebaseToolUI::*)()>(&FirebaseToolUI::OnClickRemove));
  fields.Operation("OnClickAdd", &FirebaseToolUI::OnClickAdd);
}

void FirebaseToolUI::Start() {
  canvasGroup->takesTouches = false;
  logText->text.clear();
  AddLog("Firebase Init...");
  FirebaseToolManager::Instance().Init(_requests.Queued(Owned([this](bool connected) {
    // Without a connection the panel keeps refusing touches, so no button can send a request to a
    // database that was not started.
    if (!connected) return;
    AddLog("Firebase Init Success.");
    canvasGroup->takesTouches = true;
  })));
}

void FirebaseToolUI::OnDestroy() {
  // There is a listener only if the board has been read at least once.
  if (_listener) database().Unlisten(*_listener);
}

void FirebaseToolUI::AddLog(const std::string& text) {
  logText->text += fmt::format("[{:%p %I:%M:%S}] {}\n", fmt::localtime(std::time(nullptr)), text);
}

// The listener's board is shown only while its stream is open: once that has ended, what it last brought may
// be stale, and each fetch reads the board again.
void FirebaseToolUI::Fetch() {
  resultText->text = "Fetching...";
  AddLog("Fetching...");
  // Held just long enough to copy the board, so that the listener's callbacks need not wait while
  // the rows are built.
  std::unique_lock lock(_fetched->mutex);
  const auto held = _fetched->board;
  lock.unlock();
  if (held) return ShowFetchedData(*held);
  ReadBoard();
}

// Reads from the database even when the listener holds a board. A removal calls this directly and
// not Fetch, because the held board may still contain the records just removed.
void FirebaseToolUI::ReadBoard() {
  const Query board{.collection = RankingService::kCollection, .limitToFirst = RankingService::kBoardSize};
  // One listener serves the panel for its whole life; later calls only read.
  if (!_listener) {
    _listener = database().Listen(
        board,
        [latest = _fetched](const Snapshot& snapshot) {
          // The callbacks hold a copy of _fetched and not the panel itself, so one that comes late
          // writes to the shared board without touching a destroyed panel.
          const std::scoped_lock lock(latest->mutex);
          latest->board = snapshot;
        },
        [latest = _fetched] {
          const std::scoped_lock lock(latest->mutex);
          latest->board.reset();
        });
  }
  database().Read(board, _requests.Queued(Owned([this](const std::optional<Snapshot>& snapshot) {
    if (!snapshot) return AddLog("Exception");
    ShowFetchedData(*snapshot);
  })));
}

void FirebaseToolUI::ShowFetchedData(const Snapshot& board) {
  _rowItems.clear();
  for (const auto& record : board) _rowItems.push_back({record});
  // The state line says the fetch has ended either way, so that it never stays at "Fetching...".
  const std::string state =
      _rowItems.empty() ? "No Results." : fmt::format("{} results fetched.", _rowItems.size());
  resultText->text = state;
  AddLog(state);
  ShowRows();
}

void FirebaseToolUI::OnClickListKeys() {
  resultText->text = "Listing keys...";
  AddLog("Listing keys...");
  database().Keys(RankingService::kCollection,
                  _requests.Queued(Owned([this](const std::optional<std::vector<std::string>>& keys) {
                    if (!keys) return AddLog("Exception");
                    // Cleared only once the keys are there, so a failed listing leaves the earlier
                    // rows in place.
                    _rowItems.clear();
                    // The null value marks a row of which just the key is known; DBRowItem::Init
                    // shows it as "(key only)". Its key is enough for it to be marked and removed.
                    for (const auto& key : *keys) _rowItems.push_back({{key, nullptr}});
                    resultText->text = fmt::format("{} keys", keys->size());
                    AddLog(fmt::format("{} keys listed.", keys->size()));
                    ShowRows();
                  })));
}

// Both callbacks look rows up in _rowItems by index when they are called, not now. Whoever
// replaces _rowItems must therefore call this again, or the table keeps the old count and at()
// throws for an index past the end.
void FirebaseToolUI::ShowRows() {
  const auto fill =
      Owned([this](int index, Node& row) { row.Require<DBRowItem>().Init(index, _rowItems.at(index)); });
  const auto flip = Owned([this](int index) {
    _rowItems.at(index).selected = !_rowItems.at(index).selected;
    // The mark is kept in the row data, so the table has to be filled again before the toggle
    // shows it.
    tableView->ReloadData();
  });
  tableView->Initialize(static_cast<int>(_rowItems.size()), fill, flip);
}

// Gives true when the removal has been asked for, not when it is done. All removals of one click
// share the counter in waiting, and the last answer reads the board again. With three rows marked
// and one key refused, the counter rises to 2, and the second answer brings it to 0.
bool FirebaseToolUI::Remove(const std::string& collection, const std::string& key,
                            const std::shared_ptr<int>& waiting) {
  // Comes before the counter is raised: a refused key gets no answer, and counting it would keep
  // the counter from reaching 0.
  if (!Database::IsValidKey(key)) {
    AddLog(fmt::format("Refused: {} is not the key of one record.",
                       WithoutTags(ShortKey(key, kKeyShownInARow))));
    return false;
  }
  ++*waiting;
  database().Remove(collection, key, _requests.Queued(Owned([this, key, waiting](bool removed) {
    // A failed removal is logged and still counts as answered, so one failure does not hold up the
    // new list.
    if (!removed) AddLog(fmt::format("Could not remove {}.", WithoutTags(ShortKey(key, kKeyShownInARow))));
    // Once every removal has been answered, the list shows what the database now holds.
    if (--*waiting > 0) return;
    resultText->text = "Fetching...";
    AddLog("Fetching...");
    ReadBoard();
  })));
  return true;
}

void FirebaseToolUI::OnClickRemoveSelection() {
  int removed = 0;
  const auto waiting = std::make_shared<int>(0);
  for (const auto& item : _rowItems) {
    // The mark is tested first, so that Remove is not called for the other rows. The count holds
    // requests sent; failures are logged later, one by one.
    if (item.selected && Remove(RankingService::kCollection, item.record.key, waiting)) ++removed;
  }
  AddLog(fmt::format("Remove {} rows.", removed));
}

void FirebaseToolUI::OnClickRemove() {
  // A counter of its own makes the single answer the last one, and the board is read again right
  // after it.
  if (!deleteKeyField->text.empty())
    Remove(RankingService::kCollection, deleteKeyField->text, std::make_shared<int>(0));
}

// Works on the trial collection, unlike the form without an argument, which removes from the
// ranking itself.
void FirebaseToolUI::OnClickRemove(const std::string& key) {
  Remove(FirebaseToolManager::kTrialCollection, key, std::make_shared<int>(0));
}

Json FirebaseToolUI::MakeData(const std::string& name, float score) {
  Json data = RankingService::MakeData(name, score);
  // Without these three fields a trial record does not pass WhyNotWritten, which asks for every
  // field of the table.
  for (const char* field : {"version", "platform", "key"}) data.erase(field);
  return data;
}

void FirebaseToolUI::OnClickAdd() {
  database().Push(FirebaseToolManager::kTrialCollection,
                  MakeData(node().name, Random::Range(kLowestTrialScore, kHighestTrialScore)),
                  _requests.Queued(Owned([](const std::optional<std::string>& key) {
                    if (key) Log::Info("Added: {}", *key);
                  })));
}

void DBRowItem::Describe(Fields& fields) {
  fields("rowText", rowText);
  fields("toggle", toggle);
}

void DBRowItem::Init(int index, const FirebaseToolUI::RowItemData& data) {
  id = index;
  // Table rows are filled again for other data, so the toggle is set from the data each time.
  toggle->SetOnWithoutNotify(data.selected);
  if (data.record.value.is_null()) {
    rowText->text = fmt::format("<color=#AAAAAA>{}</color>\n(key only)",
                                WithoutTags(ShortKey(data.record.key, kKeyShownInARow)));
    return;
  }
  // A missing field leaves its column empty, so that an incomplete record can still be listed.
  const auto field = [&](const char* name) { return WithoutTags(data.record.TextOf(name).value_or("")); };
  // A record with an overlong name stays listed, so that it can be marked and removed.
  rowText->text = fmt::format(
      "<color=#AAAAAA>{}</color>\n{} | {} | {}", WithoutTags(ShortKey(data.record.key, kKeyShownInARow)),
      WithoutTags(RankingService::NameOf(data.record).value_or("")), field("score"), field("user_id"));
}

}  // namespace df
