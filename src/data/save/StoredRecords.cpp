/*
 * Turns the player data and the settings into JSON text and back by walking one list of named
 * members per record type. Write builds the JSON tree from these lists and Read fills a record
 * through the same ones, so a name cannot differ between saving and loading. Both choose their way
 * at compile time: scalar, vector or record. Read notes each value of the wrong type and carries
 * on; Overwrite throws only once the whole tree has been walked.
 */
#include "data/save/StoredRecords.h"

#include "core/utility/Json.h"
#include "engine/base/Error.h"

namespace df {
namespace {

/// T, const or not, so that one list of members serves both writing and reading.
template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// The quoted names are the stored keys. After renaming one, Read no longer finds what was saved
// under the old name, and the member silently keeps the value it had.
void ForEachMember(Is<EquipmentData> auto& item, auto member) {
  member("id", item.id);
  member("level", item.level);
  member("equipped", item.equipped);
}

// A member added to SaveData but not listed here is neither written nor read, and nothing reports
// it.
void ForEachMember(Is<SaveData> auto& run, auto member) {
  member("lastLabStage", run.lastLabStage);
  member("lastClearedStage", run.lastClearedStage);
  member("energy", run.energy);
  member("equipmentDatas", run.equipmentDatas);
  member("selfSays", run.selfSays);
  member("visitedNpcs", run.visitedNpcs);
  member("visitedEquipments", run.visitedEquipments);
  member("cutscenes", run.cutscenes);
  member("timeScore", run.timeScore);
  member("playTime", run.playTime);
  member("progress", run.progress);
  member("clearRecord", run.clearRecord);
  member("rankingRegistered", run.rankingRegistered);
  member("rankingRecordKey", run.rankingRecordKey);
}

void ForEachMember(Is<PlayerData> auto& player, auto member) {
  member("userId", player.userId);
  member("achievements", player.achievements);
  member("saveData", player.saveData);
}

void ForEachMember(Is<Settings> auto& settings, auto member) {
  member("bgmOn", settings.bgmOn);
  member("fxOn", settings.fxOn);
  member("fixController", settings.fixController);
  member("vibrate", settings.vibrate);
  member("invisibleController", settings.invisibleController);
}

// This includes bool, which is an arithmetic type in C++.
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::same_as<T, std::string>;

// A type without a value_type just fails the concept, so records fall through to the last branch
// of Write, Holds and Read.
template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;

template <class T>
Json Write(const T& value) {
  if constexpr (Scalar<T>) {
    return value;
  } else if constexpr (List<T>) {
    Json list = Json::array();
    for (const auto& item : value) list.push_back(Write(item));
    return list;
  } else {
    Json record = Json::object();
    // Write calls itself for every member, so a vector of EquipmentData becomes an array of
    // objects.
    ForEachMember(value, [&](const char* name, const auto& member) { record[name] = Write(member); });
    return record;
  }
}

template <class T>
bool Holds(const Json& json) {
  // The test for bool has to come before the one for numbers, which would otherwise claim it.
  if constexpr (std::same_as<T, bool>) {
    return json.is_boolean();
  } else if constexpr (std::is_arithmetic_v<T>) {
    // An integer member refuses 3.0, while a float member accepts 3.
    const bool isNumber = std::is_integral_v<T> ? json.is_number_integer() : json.is_number();
    // The range is compared as double before anything is narrowed: 3000000000 is refused for an
    // int instead of wrapping.
    return isNumber && json.get<double>() >= std::numeric_limits<T>::lowest() &&
           json.get<double>() <= std::numeric_limits<T>::max();
  } else {
    return Scalar<T> ? json.is_string() : List<T> ? json.is_array() : json.is_object();
  }
}

/// Returns false, and adds `name` to `misfits`, when `json` cannot be a T at all.
template <class T>
bool Read(const Json& json, T& value, std::string_view name, std::vector<std::string_view>& misfits) {
  if (!Holds<T>(json)) {
    // Storing views is sound because every name passed in is a string literal.
    misfits.push_back(name);
    return false;
  }
  if constexpr (Scalar<T>) {
    json.get_to(value);
  } else if constexpr (List<T>) {
    // A list is replaced, not merged; otherwise stored items would be appended to those already in
    // the record.
    value.clear();
    for (const Json& item : json) {
      // The element is created first so that Read can fill it in place, and is dropped if it does
      // not fit: [1, "x", 3] read as ints leaves 1 and 3 and one misfit.
      if (!Read(item, value.emplace_back(), name, misfits)) value.pop_back();
    }
  } else {
    ForEachMember(value, [&](const char* memberName, auto& member) {
      if (const auto found = json.find(memberName); found != json.end())
        Read(*found, member, memberName, misfits);
    });
  }
  // Also true when a nested member was a misfit, so an item with one bad field stays in its list
  // with the default there.
  return true;
}

void Overwrite(std::string_view text, auto& record) {
  // Parsing ends before the record is touched, so an exception from it leaves the record as it
  // was.
  const Json json = ParseJson(text, "the record");
  std::vector<std::string_view> misfits;
  Read(json, record, "the record", misfits);
  if (!misfits.empty()) throw Error("expected another type of value for {}", fmt::join(misfits, ", "));
}

}  // namespace

std::string ToJson(const PlayerData& record) {
  return ToText(Write(record));
}
std::string ToJson(const Settings& record) {
  return ToText(Write(record));
}

void OverwriteFromJson(std::string_view json, PlayerData& record) {
  Overwrite(json, record);
}
void OverwriteFromJson(std::string_view json, Settings& record) {
  Overwrite(json, record);
}

}  // namespace df
