/*
 * Searches a text for each word of a banned list, which is loaded on first use, with both sides
 * lowered so that letter case does not matter.
 */
#include "online/BadwordFilter.h"

#include "core/utility/Resources.h"
#include "core/utility/Unicode.h"
#include "engine/base/Service.h"
#include "engine/base/TextCodec.h"

namespace df::BadwordFilter {
namespace {

struct BannedWords {
  BannedWords() {
    const std::string list = Utility::LoadResource<std::string>("Data/BannedKeywords").value_or("");
    for (const auto word : Split(list, ",")) shortestFirst.push_back(Utility::ToLower(word));
    std::ranges::sort(shortestFirst, {}, &std::string::size);
  }

  std::vector<std::string> shortestFirst;
};

}  // namespace

void Init() {
  Service<BannedWords>();
}

bool Contains(std::string_view text) {
  const std::string lowered = Utility::ToLower(text);
  for (const auto& word : Service<BannedWords>().shortestFirst) {
    // Sizes are in bytes and ascend, so no later word can fit either: a 4-byte text ends the
    // search at the first 5-byte word.
    if (word.size() > lowered.size()) break;
    if (lowered.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace df::BadwordFilter
