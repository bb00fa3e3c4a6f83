#include "support/MemoryInUse.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer replaces malloc and counts for itself; g++ ships no header that declares this.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace df {

std::size_t MemoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace df
