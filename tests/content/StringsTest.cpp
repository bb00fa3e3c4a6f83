/*
 * Checks the string entries under Data/Strings against each other and against the content that
 * refers to them. VisitStrings feeds the first two tests: one compares the Korean and English
 * texts of an entry, the other gathers the keys and then looks for content that names a key not
 * among them. The last test instead walks the characters used in content and asks the fonts for
 * each. Failures carry the location in the content, so a report leads straight to the entry.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "content/ContentFiles.h"
#include "engine/text/Fonts.h"
#include "engine/text/Utf8.h"
#include "support/Harness.h"

namespace df {
namespace {

struct Texts {
  std::string korean, english;
  bool operator==(const Texts&) const = default;
};

// Calls visit once per attribute, so an entry with three keys is visited three times with the same
// texts. A language without a child element comes through as an empty text.
void VisitStrings(const std::function<void(const XmlAttribute& key, const Texts&)>& visit) {
  VisitContent("Data/Strings", [&](const XmlElement& entry, const XmlElement&) {
    if (entry.name != "String") return;
    const auto in = [&](std::string_view language) {
      return entry.FindChild(language) ? entry.FindChild(language)->text : "";
    };
    for (const XmlAttribute& key : entry.attributes) visit(key, {in("KR"), in("EN_US")});
  });
}

// Compares whole code points, not bytes, and counts composed syllables only; a lone consonant or
// vowel letter is not in the range.
bool HasHangul(std::string_view text) {
  return std::ranges::any_of(ToCodePoints(text),
                             [](char32_t letter) { return letter >= U'가' && letter <= U'힣'; });
}

// The result is a set, so translations may put "{0}" and "{1}" in a different order or repeat one.
std::set<std::string> Placeholders(const std::string& text) {
  const std::regex braces(R"(\{[^}]*\})");
  return {std::sregex_token_iterator(text.begin(), text.end(), braces), std::sregex_token_iterator()};
}

TEST(StringsTest, EveryKeyHasOneTextInEachLanguage) {
  Harness game;
  std::map<std::string, Texts> seen;
  VisitStrings([&](const XmlAttribute& key, const Texts& texts) {
    SCOPED_TRACE(key.where.ToString() + ": " + key.value);
    EXPECT_NE(texts.korean, "");
    EXPECT_NE(texts.english, "");
    EXPECT_EQ(Placeholders(texts.korean), Placeholders(texts.english));
    // emplace leaves an earlier entry in place and returns it, so a repeated key passes only if
    // both of its texts are the same.
    EXPECT_TRUE(seen.emplace(key.value, texts).first->second == texts) << "an earlier entry says otherwise";
  });
}

TEST(StringsTest, EveryKeyThatIsLookedUpExists) {
  Harness game;
  std::set<std::string> keys;
  VisitStrings([&](const XmlAttribute& key, const Texts&) { keys.insert(key.value); });

  VisitContent("", [&](const XmlElement& element, const XmlElement&) {
    const auto key = element.name == "LocalizedText" ? element.Get<std::string>("key", "") : "";
    EXPECT_TRUE(key.empty() || keys.contains(key)) << element.where.ToString() << ": " << key;
  });

  // A row's Korean text is its own key; one without Korean may stand for itself.
  const std::pair<const char*, const char*> columns[] = {
      {"Data/Equipments", R"(Name|Desc|Story|LevelDesc\d+)"},
      {"Data/Instants", "Name|Desc"},
      {"Data/Stages", "Name|Floor"},
      {"Data/Units", "InteractionText"}};
  for (const auto& [file, names] : columns) {
    const std::regex lookedUp(names);
    VisitContent(file, [&](const XmlElement& element, const XmlElement&) {
      // regex_match needs the whole name to fit: "LevelDesc12" is looked up, "LevelDesc" is not.
      if (!std::regex_match(element.name, lookedUp) || !HasHangul(element.text)) return;
      EXPECT_TRUE(keys.contains(element.text)) << element.where.ToString() << ": " << element.text;
    });
  }
}

TEST(StringsTest, EveryCharacterHasAGlyph) {
  Harness game;
  std::map<char32_t, SourceLocation> firstUses;
  const auto note = [&](std::string_view text, const SourceLocation& where) {
    // try_emplace keeps the first location, so a missing glyph is reported once however often the
    // character occurs.
    for (const char32_t character : ToCodePoints(text)) firstUses.try_emplace(character, where);
  };
  VisitContent("", [&](const XmlElement& element, const XmlElement&) {
    note(element.text, element.where);
    for (const XmlAttribute& attribute : element.attributes) note(attribute.value, attribute.where);
  });
  for (const auto& [character, where] : firstUses) {
    EXPECT_TRUE(IsControl(character) || Fonts::HasGlyph(character))
        << where.ToString() << ": " << FromCodePoints({&character, 1});
  }
}

}  // namespace
}  // namespace df
