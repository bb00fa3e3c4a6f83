#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"

namespace df {

class Node;

/// The string table: turns keys into the texts of the current language, from "Data/Strings.xml".
class Localizer {
 public:
  /// A value's name is also that of the element that holds its text.
  enum class Locale { None, KR, EN_US };

  /// Every launch starts in Korean.
  Localizer() { Initialize(Locale::KR); }
  static Localizer& Instance();

  /// Whether a load has ever succeeded, and the locale of the last one that did.
  bool initialized = false;
  Locale currentLocale = Locale::None;

  void Initialize(Locale locale);
  /// Also refreshes the active labels under the canvas root; the others catch up when they are enabled.
  void ChangeLocale(Locale locale);
  void SetCanvasRoot(Node* root);
  void Clear();

  /// An unknown key stands for itself.
  std::string Localize(std::string_view key);
  /// The first key with this text in the current language, or else in Korean; empty when there is none.
  std::string FindKeyByText(std::string_view text) const;

 private:
  std::map<std::string, std::string, std::less<>> _stringMap;
  std::vector<std::string> _keysInOrder;
  Handle<Node> _canvasRoot;
};

namespace LocalizerUtility {

inline std::string L(std::string_view key) {
  return Localizer::Instance().Localize(key);
}

}  // namespace LocalizerUtility
}  // namespace df
