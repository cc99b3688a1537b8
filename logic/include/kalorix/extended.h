// An 80-bit extended value as the reader returns it: the bits of the x87 format, whatever the
// compiler's long double is. Where long double is that format the value converts to and from it
// without loss; elsewhere no built-in type can hold it.
#pragma once

#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && __LDBL_MANT_DIG__ == 64
#define KALORIX_LONG_DOUBLE_IS_X87 1
#include <cstring>
#else
#define KALORIX_LONG_DOUBLE_IS_X87 0
#endif

namespace kalorix {

class Extended {
public:
    static constexpr std::uint16_t kExponentBias = 16383;
    static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF; // infinities and NaNs

    constexpr Extended() = default; // +0
    // The significand carries its integer bit explicitly, as in the x87 format: it is set for a
    // normal number, clear for zero and the denormals (biased exponent 0).
    constexpr Extended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
        : significand_(significand),
          signAndExponent_(static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                      (biasedExponent & kMaxBiasedExponent))) {}

    constexpr bool negative() const { return (signAndExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t biasedExponent() const { return signAndExponent_ & kMaxBiasedExponent; }
    constexpr std::uint64_t significand() const { return significand_; }

#if KALORIX_LONG_DOUBLE_IS_X87
    explicit Extended(long double value) {
        // Bytes 0-7 hold the significand, bytes 8-9 the sign and the exponent.
        std::memcpy(&significand_, &value, sizeof significand_);
        std::memcpy(&signAndExponent_, reinterpret_cast<const char*>(&value) + 8,
                    sizeof signAndExponent_);
    }
    operator long double() const {
        long double value = 0.0L;
        std::memcpy(&value, &significand_, sizeof significand_);
        std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent_,
                    sizeof signAndExponent_);
        return value;
    }
#endif

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

} // namespace kalorix
