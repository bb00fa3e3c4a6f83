/*
 * Checks that the database rules printed in the README and the game's own filter on ranking
 * records give the same verdicts. The rules are cut out of the README as JSON, and a small
 * interpreter splits a field's validation text into a type test and numeric bounds, then judges a
 * record by them. The test first compares the shape of the rules with a record the game makes,
 * then passes a table of altered records to both judges. The interpreter knows just a few forms of
 * expression and fails the test when it meets another.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <regex>

#include "core/utility/Json.h"
#include "engine/base/Content.h"
#include "engine/base/Error.h"
#include "engine/text/Utf8.h"
#include "online/FirebaseManager.h"
#include "online/database/RecordFields.h"
#include "support/Harness.h"

namespace df {
namespace {

/// The hosted database's rules, as the README gives them.
Json ReadmeRules() {
  std::ifstream file(std::filesystem::canonical(Content::SourceFolder()).parent_path() / "README.md");
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  // The marker runs on into the object, so other JSON blocks are passed over. A README that could
  // not be opened reads as empty text and ends in the throw below.
  const auto start = text.find("```json\n{\"rules\"");
  if (start == std::string::npos) throw Error("the README gives no rules");
  const auto body = start + std::string_view("```json\n").size();
  return Json::parse(text.substr(body, text.find("```", body) - body));
}

/// A field's rule: its type test, and the bounds that follow it.
struct FieldRule {
  std::string type;
  /// (whether it bounds the length, the comparison, the number)
  std::vector<std::tuple<bool, std::string, double>> bounds;
};

// Splits at " && ": a text like "newData.isString() && newData.val().length <= 32" gives the type
// "newData.isString()" and the bound (true, "<=", 32).
FieldRule ReadRule(const Json& rule) {
  const std::string text = rule.at(".validate").get<std::string>();
  static const std::regex kBound(R"(newData\.val\(\)(\.length)? (==|>=|<=|>) (\d+(?:\.\d+)?))");
  FieldRule read;
  std::size_t at = 0;
  // The last clause has no separator after it, so end is npos and passes on to stop the loop;
  // otherwise 4 skips " && ".
  for (std::size_t end; at != std::string::npos; at = end == std::string::npos ? end : end + 4) {
    end = text.find(" && ", at);
    const std::string clause = text.substr(at, end - at);
    std::smatch bound;
    if (read.type.empty()) {
      read.type = clause;
    } else if (std::regex_match(clause, bound, kBound)) {
      read.bounds.emplace_back(bound[1].matched, bound[2], std::stod(bound[3]));
    } else {
      ADD_FAILURE() << "a clause that is neither a type test nor a bound: " << clause;
    }
  }
  return read;
}

/// Lengths are counted as the rules count them, in UTF-16 units.
double LengthOf(const std::string& text) {
  double units = 0;
  // A code point above 0xffff takes a surrogate pair: "🙂" counts 2, "반" counts 1.
  for (const char32_t c : ToCodePoints(text)) units += c > 0xffff ? 2 : 1;
  return units;
}

// get throws on a value of the wrong type, so the type test must have passed first.
bool Within(const Json& value, const std::tuple<bool, std::string, double>& bound) {
  const auto& [length, comparison, number] = bound;
  const double v = length ? LengthOf(value.get<std::string>()) : value.get<double>();
  if (comparison == "==") return v == number;
  if (comparison == ">=") return v >= number;
  // What is left can only be ">", since the pattern in ReadRule lets just four comparisons
  // through.
  return comparison == "<=" ? v <= number : v > number;
}

/// Whether the README's rules let this record be written, as the hosted database would judge it.
bool RulesAdmit(const Json& each, const Json& record) {
  if (!record.is_object()) return false;
  const std::string required = each.at(".validate").get<std::string>();
  for (const auto& field : each.items()) {
    if (field.key().starts_with('.') || field.key().starts_with('$')) continue;
    // The quotes keep a name from matching inside a longer one, as id would in 'user_id'.
    const bool needed = required.find("'" + field.key() + "'") != std::string::npos;
    if (!record.contains(field.key())) {
      if (needed) return false;
      continue;
    }
    const FieldRule rule = ReadRule(field.value());
    const Json& value = record[field.key()];
    const bool typed = rule.type == "newData.isString()"   ? value.is_string()
                       : rule.type == "newData.isNumber()" ? value.is_number()
                                                           : (ADD_FAILURE() << rule.type, false);
    if (!typed || !std::ranges::all_of(rule.bounds, [&](const auto& bound) { return Within(value, bound); }))
      return false;
  }
  // This plays the part of the "$other" rule, whose value of false the test pins.
  return std::ranges::all_of(record.items(), [&](const auto& field) { return each.contains(field.key()); });
}

// The rules require each field that the game writes, with its type, and nothing else, and the game shows
// exactly the records that they let in: so nothing the rules let a stranger write is left out of the board
// (where it would take a row from someone), and a record that could block or garble the board is refused.
TEST(RulesTest, TheReadmeRulesRefuseExactlyWhatTheBoardLeavesOut) {
  Harness game;
  const Json rules = ReadmeRules();
  const Json& ranking = rules.at("rules").at("ranking");
  EXPECT_THAT(ranking.at(".indexOn"), testing::UnorderedElementsAre("score", "user_id"));
  const Json& each = ranking.at("$record");
  EXPECT_EQ(each.at(".write"), true);
  EXPECT_EQ(each.at("$other").at(".validate"), false);

  const Json written = RankingService::MakeData("반 Van", 75.9f);
  std::vector<std::string> fields, ruled, required;
  for (const auto& field : written.items()) fields.push_back(field.key());
  for (const auto& field : each.items()) {
    if (!field.key().starts_with('.') && !field.key().starts_with('$')) ruled.push_back(field.key());
  }
  // Order counts as well as content, here and in the hasChildren text below.
  EXPECT_EQ(ruled, fields);
  for (const auto& field : fields) required.push_back("'" + field + "'");
  EXPECT_EQ(each.at(".validate"), fmt::format("newData.hasChildren([{}])", fmt::join(required, ", ")));

  std::string astral16, astral17;
  for (int i = 0; i < RankingService::kLongestName; ++i) astral16 += "🙂";
  // With 16 as the longest name, astral16 is 32 UTF-16 units and astral17 is 33, one on each side
  // of the limit that the case names give.
  astral17 = astral16 + "x";
  const auto with = [&](const char* field, Json value) {
    Json record = written;
    // Assigning to a key that is not there adds it, which the "pad" case relies on.
    record[field] = std::move(value);
    return record;
  };
  const auto without = [&](const char* field) {
    Json record = written;
    record.erase(field);
    return record;
  };
  // No verdicts are listed, because the two judges need only agree; the names just label failures.
  const std::pair<const char*, Json> cases[] = {
      {"the game's own", written},
      {"one letter", with("username", "V")},
      {"16 astral characters", with("username", astral16)},
      {"a Hangul name of 16", with("username", "가나다라마바사아자차카타파하거너")},
      {"a name of 20", with("username", std::string(20, 'n'))},
      {"a name of 32 units", with("username", std::string(32, 'n'))},
      {"a name of 33 units", with("username", astral17)},
      {"an empty name", with("username", "")},
      {"a number for a name", with("username", 5)},
      {"a nested name", with("username", Json::array({"x"}))},
      {"60 s", with("score", 60)},
      {"59.9 s", with("score", 59.9)},
      {"the longest time", with("score", 1e9)},
      {"longer than that", with("score", 1e9 + 1)},
      {"a score as text", with("score", "61")},
      {"no score", without("score")},
      {"no name", without("username")},
      {"no id", without("user_id")},
      {"no timestamp", without("timestamp")},
      {"a short id", with("user_id", std::string(35, 'i'))},
      {"a long id", with("user_id", std::string(37, 'i'))},
      {"a timestamp of 0", with("timestamp", 0)},
      {"a long version", with("version", std::string(33, 'v'))},
      {"an empty platform", with("platform", "")},
      {"a short key", with("key", std::string(31, 'f'))},
      {"another field", with("pad", Json::array())},
      {"an empty record", Json::object()},
      {"text", "only text"},
  };
  for (const auto& [name, record] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RankingService::Shows(ReadRecordText("k1", ToText(record))), RulesAdmit(each, record))
        << record;
  }
  // Agreement alone would also hold if both judges refused everything.
  EXPECT_TRUE(RulesAdmit(each, written));
}

}  // namespace
}  // namespace df
