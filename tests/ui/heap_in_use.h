// How many bytes the process holds on its heap right now, from the allocator itself: glibc's
// malloc, the C runtime's heap on Windows, or the sanitizers' own where they replace it.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KALORIX_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALORIX_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef KALORIX_HEAP_FROM_SANITIZER
// From the sanitizers' allocator interface, whose header GCC does not ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace kalorix::test {

inline std::size_t heapInUse() {
#ifdef KALORIX_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
    std::size_t used = 0;
    _HEAPINFO block{};
    while (_heapwalk(&block) == _HEAPOK) {
        if (block._useflag == _USEDENTRY) {
            used += block._size;
        }
    }
    return used;
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped one by one and counted apart.
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace kalorix::test
