#pragma once

#include <string>
#include <vector>

/// What the game asks of the machine beyond its window. Whatever the machine cannot do is passed over
/// quietly.
namespace df::Platform {

/// One short pulse.
void Vibrate();
/// Hands a link such as "scheme://..." to the program that is registered for it.
void OpenLink(const std::string& url);

/// A headless Engine leaves the machine alone and notes the requests here.
struct History {
  int vibrations = 0;
  std::vector<std::string> links;
};
History& history();

}  // namespace df::Platform
