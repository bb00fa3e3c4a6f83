#pragma once

#include <cstddef>

namespace df {

/// The bytes that the program has allocated and not yet freed, as its allocator counts them.
std::size_t MemoryInUse();

}  // namespace df
