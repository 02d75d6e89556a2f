/*
 * Pins glibc's mmap threshold at 128 KiB; other C libraries are left alone.
 */
#include "engine/base/MemoryPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace eng {

void returnLargeBlocksToSystem() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace eng
