// Setting the x87 unit's exception flags to a given set. No instruction sets or clears single
// flags, so the whole environment is stored, its status word changed and the environment loaded
// again.
#pragma once

#include "kalorix/extended.h"

#if !KALORIX_LONG_DOUBLE_IS_X87
#error "the x87 status flags need the x87 unit"
#endif

namespace kalorix::detail {

// The six exception flags of the status word: invalid, denormal, zero divide, overflow,
// underflow, inexact.
inline constexpr unsigned short kX87ExceptionFlags = 0x3F;

// The 28-byte image that fnstenv writes and fldenv reads.
struct X87Environment {
    unsigned short control, unused1, status, unused2, tags, unused3;
    unsigned int pointers[4];
};
static_assert(sizeof(X87Environment) == 28);

inline void setX87ExceptionFlags(unsigned short flags) noexcept {
    X87Environment environment;
    asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment.status = static_cast<unsigned short>((environment.status & ~kX87ExceptionFlags) |
                                                     (flags & kX87ExceptionFlags));
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

} // namespace kalorix::detail
