#include <gmock/gmock.h>

#include <fstream>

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

/// Evaluates the part of the rules' expression language that the README uses, with `newData` standing for
/// `data`: `&&`, comparisons, numbers, quoted texts, isString(), isNumber(), val(), .length and hasChildren.
class Condition {
 public:
  Condition(std::string_view text, const Json& data) : _text(text), _data(data) {}

  bool Holds() {
    const Json result = All();
    Skip();
    if (_at != _text.size()) throw Error("cannot read the rule from \"{}\"", _text.substr(_at));
    return result.is_boolean() && result.get<bool>();
  }

 private:
  Json All() {
    Json result = Comparison();
    while (Take("&&")) {
      const Json next = Comparison();
      result = result == true && next == true;
    }
    return result;
  }

  Json Comparison() {
    const Json left = Term();
    for (const std::string_view op : {"==", "!=", ">=", "<=", ">", "<"}) {
      if (!Take(op)) continue;
      const Json right = Term();
      if (left.is_number() != right.is_number() || left.is_string() != right.is_string()) return false;
      if (op == "==") return left == right;
      if (op == "!=") return left != right;
      if (op == ">=") return left >= right;
      if (op == "<=") return left <= right;
      return op == ">" ? left > right : left < right;
    }
    return left;
  }

  Json Term() {
    Skip();
    if (Take("true")) return true;
    if (Take("false")) return false;
    if (Take("'")) {
      const auto start = _at, end = _text.find('\'', start);
      _at = end + 1;
      return std::string(_text.substr(start, end - start));
    }
    if (std::isdigit(static_cast<unsigned char>(_text[_at]))) {
      std::size_t length = 0;
      const double number = std::stod(std::string(_text.substr(_at)), &length);
      _at += length;
      return number;
    }
    if (!Take("newData")) throw Error("cannot read the rule from \"{}\"", _text.substr(_at));
    if (Take(".isString()")) return _data.is_string();
    if (Take(".isNumber()")) return _data.is_number();
    if (Take(".hasChildren([")) {
      bool all = _data.is_object();
      do {
        const Json name = Term();
        all = all && _data.contains(name.get<std::string>());
      } while (Take(","));
      if (!Take("])")) throw Error("a list of names must end the call");
      return all;
    }
    if (!Take(".val()")) throw Error("cannot read the rule from \"{}\"", _text.substr(_at));
    if (!Take(".length")) return _data;
    if (!_data.is_string()) return nullptr;
    // Lengths are counted as the rules count them, in UTF-16 units.
    int units = 0;
    for (const char32_t c : ToCodePoints(_data.get<std::string>())) units += c > 0xffff ? 2 : 1;
    return units;
  }

  bool Take(std::string_view word) {
    Skip();
    if (!_text.substr(_at).starts_with(word)) return false;
    _at += word.size();
    return true;
  }
  void Skip() {
    while (_at < _text.size() && _text[_at] == ' ') ++_at;
  }

  std::string_view _text;
  const Json& _data;
  std::size_t _at = 0;
};

bool Holds(const Json& rule, const Json& data) {
  if (!rule.contains(".validate")) return true;
  const Json& validate = rule[".validate"];
  return validate.is_boolean() ? validate.get<bool>() : Condition(validate.get<std::string>(), data).Holds();
}

/// Whether the rules would let a player write `record` as a new child of the collection.
bool Accepts(const Json& rules, const Json& record) {
  const Json& each = rules.at("rules").at("ranking").at("$record");
  if (each.value(".write", false) != true || !Holds(each, record)) return false;
  for (const auto& field : record.items()) {
    if (!Holds(each.contains(field.key()) ? each[field.key()] : each.at("$other"), field.value()))
      return false;
  }
  return true;
}

TEST(RulesTest, TheReadmeRulesAcceptWhatTheGameWritesAndRefuseWhatCouldBlockTheBoard) {
  Harness game;
  const Json rules = ReadmeRules();
  EXPECT_THAT(rules["rules"]["ranking"][".indexOn"], testing::UnorderedElementsAre("score", "user_id"));
  const auto written = [](const std::string& name, float score) {
    return RankingService::MakeData(name, score);
  };
  for (const Json& record :
       {written("반 Van", 75.9f), written("V", 60), written("가나다라마바사아자차카타파하거너", 1e6f),
        written("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇🙂🙂🙂🙂🙂🙂🙂🙂", 300)})
    EXPECT_TRUE(Accepts(rules, record)) << record;

  const auto with = [&](const char* field, const Json& value) {
    Json record = written("Van", 300);
    if (value.is_discarded()) {
      record.erase(field);
    } else {
      record[field] = value;
    }
    return record;
  };
  const Json missing(Json::value_t::discarded);
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  for (const Json& record :
       {with("username", std::string(1 << 20, 'w')), with("username", Json::parse(deep)),
        with("username", ""), with("username", std::string(33, 'x')), with("username", 5),
        with("username", missing), with("score", "NaN"), with("score", -5), with("score", 59.9),
        with("score", missing), with("user_id", Json::array()), with("key", missing),
        with("timestamp", "now"), with("extra", true)}) {
    EXPECT_FALSE(Accepts(rules, record)) << ToText(record).substr(0, 200);
  }
}

}  // namespace
}  // namespace df
