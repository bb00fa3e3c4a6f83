/*
 * Writes the text of a key to a label; Reset goes the other way, from text to key.
 */
#include "core/text/LocalizedText.h"

#include "core/text/Localizer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace df {

void LocalizedText::Describe(Fields& fields) {
  fields("target", _target);
  fields("key", key);
}

void LocalizedText::Refresh() {
  if (!key.empty()) target().text = LocalizerUtility::L(key);
}

void LocalizedText::Reset() {
  // Without a match the key becomes empty, and later refreshes do nothing.
  key = Localizer::Instance().FindKeyByText(target().text);
}

Text& LocalizedText::target() {
  if (!_target) _target = &node().Require<Text>();
  return *_target;
}

}  // namespace df
