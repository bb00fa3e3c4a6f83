/*
 * Turns a compiler's type name into a readable one without the engine's namespace.
 */
#include "engine/base/Error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace df {

std::string TypeName(const std::type_info& type) {
  // The demangled text is malloc'ed, hence free; null on failure, when the raw name serves.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  std::string name = readable ? readable.get() : type.name();
  constexpr std::string_view kOurs = "df::";
  for (auto at = name.find(kOurs); at != std::string::npos; at = name.find(kOurs))
    name.erase(at, kOurs.size());
  return name;
}

}  // namespace df
