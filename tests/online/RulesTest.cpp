#include <gmock/gmock.h>

#include <fstream>
#include <regex>

#include "core/utility/Json.h"
#include "engine/base/Content.h"
#include "engine/base/Error.h"
#include "engine/text/Utf8.h"
#include "online/FirebaseManager.h"
#include "support/Harness.h"

namespace df {
namespace {

/// The hosted database's rules, as the README gives them.
Json ReadmeRules() {
  std::ifstream file(std::filesystem::canonical(Content::SourceFolder()).parent_path() / "README.md");
  const std::string text{std::istreambuf_iterator<char>(file), {}};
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

FieldRule ReadRule(const Json& rule) {
  const std::string text = rule.at(".validate").get<std::string>();
  static const std::regex kBound(R"(newData\.val\(\)(\.length)? (==|>=|<=|>) (\d+(?:\.\d+)?))");
  FieldRule read;
  std::size_t at = 0;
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
  for (const char32_t c : ToCodePoints(text)) units += c > 0xffff ? 2 : 1;
  return units;
}

bool Within(const Json& value, const std::tuple<bool, std::string, double>& bound) {
  const auto& [length, comparison, number] = bound;
  const double v = length ? LengthOf(value.get<std::string>()) : value.get<double>();
  if (comparison == "==") return v == number;
  if (comparison == ">=") return v >= number;
  return comparison == "<=" ? v <= number : v > number;
}

// The rules require each field that the game writes, with its type, and nothing else: so a record that
// could block or garble the board (nested, mistyped, incomplete, with a field more) is refused. Each bound
// lets the game's own records through and holds names to what the registration field allows.
TEST(RulesTest, TheReadmeRulesHoldEachRecordToTheFieldsThatTheGameWrites) {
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
  EXPECT_EQ(ruled, fields);
  for (const auto& field : fields) required.push_back("'" + field + "'");
  EXPECT_EQ(each.at(".validate"), fmt::format("newData.hasChildren([{}])", fmt::join(required, ", ")));

  for (const auto& field : fields) {
    SCOPED_TRACE(field);
    const FieldRule rule = ReadRule(each.at(field));
    EXPECT_EQ(rule.type, written[field].is_string() ? "newData.isString()" : "newData.isNumber()");
    for (const auto& bound : rule.bounds) EXPECT_TRUE(Within(written[field], bound)) << written[field];
  }

  // Names: from one character to the longest the game takes, in any script; no shorter time than the
  // game registers.
  const FieldRule name = ReadRule(each.at("username"));
  const std::string longest(RankingService::kLongestName, 'x');
  std::string longestAstral;
  for (int i = 0; i < RankingService::kLongestName; ++i) longestAstral += "🙂";
  for (const std::string& typed :
       {std::string("V"), longest, longestAstral, std::string("가나다라마바사아자차카타파하거너")}) {
    for (const auto& bound : name.bounds) EXPECT_TRUE(Within(typed, bound)) << typed;
  }
  for (const std::string& refused : {std::string(), longest + longest + "x"}) {
    EXPECT_FALSE(std::ranges::all_of(name.bounds, [&](const auto& bound) { return Within(refused, bound); }))
        << refused;
  }
  const FieldRule score = ReadRule(each.at("score"));
  EXPECT_THAT(score.bounds,
              testing::ElementsAre(std::tuple(false, ">=", double{RankingService::kShortestClearTime})));
}

}  // namespace
}  // namespace df
