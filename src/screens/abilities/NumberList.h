#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace df {

/// A layout's binding passes one argument, so several numbers come as one text: "Show(1102 1203 1403)".
inline std::vector<int> ParseNumberList(const std::string& text) {
  std::istringstream words(text);
  std::vector<int> numbers;
  for (int number = 0; words >> number;) numbers.push_back(number);
  return numbers;
}

}  // namespace df
