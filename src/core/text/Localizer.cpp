/*
 * Loads the strings of one language from an XML file into a map and answers lookups from it. The
 * order of the keys is kept apart in _keysInOrder, because the map sorts them and FindKeyByText
 * wants the first in the file. ChangeLocale reloads the table before it refreshes the labels,
 * which read from it. A failed load is logged, not thrown on, and leaves the table empty.
 */
#include "core/text/Localizer.h"

#include "core/text/LocalizedText.h"
#include "core/utility/Logging.h"
#include "core/utility/XmlReaders.h"
#include "engine/base/Content.h"
#include "engine/base/Enum.h"
#include "engine/base/Service.h"
#include "engine/scene/Node.h"

namespace df {
namespace {

constexpr std::string_view kFile = "Data/Strings.xml";
constexpr int kMaxKeys = 9;

/// One <String> in one language.
struct Entry {
  std::vector<std::string> keys;
  std::string text;
  /// Every Korean text it holds, by which an author finds its key.
  std::vector<std::string> korean;
};

std::vector<std::string> KeysOf(pugi::xml_node element) {
  std::vector<std::string> keys;
  // Takes Key, Key2, Key3 and so on up to Key9, and stops at the first gap: of Key and Key3, only
  // Key is read.
  for (int n = 1; n <= kMaxKeys; ++n) {
    const auto attribute = element.attribute(n == 1 ? "Key" : fmt::format("Key{}", n).c_str());
    if (!attribute) break;
    keys.emplace_back(attribute.value());
  }
  return keys;
}

std::string WithLineBreaks(std::string text) {
  // Turns a written backslash and n into one line break: the erase drops the backslash, and the n
  // that slides into its place is overwritten.
  for (auto at = text.find("\\n"); at != text.npos; at = text.find("\\n", at)) text.erase(at, 1)[at] = '\n';
  return text;
}

std::vector<Entry> ReadEntries(Localizer::Locale locale) {
  const auto source = Content::Read(kFile);
  if (!source) throw Error("{} is missing", kFile);
  pugi::xml_document document;
  // The extra flag keeps texts made only of white space, which the default would drop.
  const auto parsed =
      document.load_buffer(source->data(), source->size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed) throw Error("{}: {}", kFile, parsed.description());

  const std::string language(EnumName(locale)), korean(EnumName(Localizer::Locale::KR));
  std::vector<Entry> entries;
  auto elements = document.select_nodes("//String");
  // The query promises no order; sorting gives that of the document, on which "first key" depends.
  elements.sort();
  for (const auto& found : elements) {
    Entry& entry = entries.emplace_back(KeysOf(found.node()),
                                        WithLineBreaks(Utility::GetChildText(found.node(), language, "")));
    for (const auto text : found.node().children(korean.c_str()))
      entry.korean.push_back(WithLineBreaks(Utility::InnerText(text)));
  }
  return entries;
}

}  // namespace

Localizer& Localizer::Instance() {
  return Service<Localizer>();
}

void Localizer::Initialize(Locale locale) {
  Clear();
  try {
    const std::vector<Entry> entries = ReadEntries(locale);
    for (const Entry& entry : entries) {
      for (const std::string& key : entry.keys) {
        // The first entry with a key wins, and a repeated key is not listed twice.
        if (_stringMap.try_emplace(key, entry.text).second) _keysInOrder.push_back(key);
      }
    }
    // Reached only after a good read, so while no load has succeeded, Localize tries again at each
    // non-empty key.
    initialized = true;
    currentLocale = locale;
    Utility::Log(fmt::format("Loaded {0} strings (locale={1})", entries.size(), EnumName(locale)));
  } catch (const Error& error) {
    Utility::LogException(error);
  }
}

void Localizer::ChangeLocale(Locale locale) {
  Initialize(locale);
  if (!_canvasRoot) return;
  for (LocalizedText* label : _canvasRoot->GetAllInChildren<LocalizedText>()) {
    if (label->isActiveAndEnabled()) label->Guard("Refresh", [label] { label->Refresh(); });
  }
}

void Localizer::SetCanvasRoot(Node* root) {
  _canvasRoot = root;
}

void Localizer::Clear() {
  _stringMap.clear();
  _keysInOrder.clear();
}

std::string Localizer::Localize(std::string_view key) {
  if (key.empty()) return {};
  if (!initialized) Initialize(Locale::KR);
  const auto found = _stringMap.find(key);
  return found != _stringMap.end() ? found->second : std::string(key);
}

std::string Localizer::FindKeyByText(std::string_view text) const {
  for (const std::string& key : _keysInOrder) {
    if (_stringMap.at(key) == text) return key;
  }
  // Reads the file again, as the table holds only the current language. Entries without a key are
  // passed over, having nothing to return.
  for (const Entry& entry : ReadEntries(Locale::KR)) {
    if (!entry.keys.empty() && std::ranges::find(entry.korean, text) != entry.korean.end())
      return entry.keys.front();
  }
  return {};
}

}  // namespace df
