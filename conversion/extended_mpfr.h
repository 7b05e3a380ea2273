// The MPFR backend of the extended value, for compilers whose long double is not the x87 80-bit
// format. Include extended.h, not this file, except to compare the two backends.
//
// A value is held exactly as the 80-bit format lays it out: a 64-bit significand with its
// explicit integer bit, and the sign with the 15-bit biased exponent. Each operation hands the
// operands to MPFR at 64-bit precision, in the format's exponent range (emin -16444, emax 16384),
// rounds to nearest, and lets mpfr_subnormalize round a tiny result to a denormal, so the result
// is the one the x87 format gives. The code lives in conversion/mpfr/ and needs libmpfr; this
// header does not.
// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

#include "conversion/extended_common.h"

namespace nebokal::mpfr_backend {

class Extended {
  public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kSignBit = 0x8000;

    constexpr Extended() = default;

    // Exact for every integer below 2^64 in magnitude.
    template <std::integral Integer>
    constexpr Extended(Integer n) {  // NOLINT: made from integers like a built-in number
        const bool negative = n < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(n);
        if (negative) {
            magnitude = ~magnitude + 1;
        }
        *this = Make(negative, magnitude, 0);
    }

    // +-significand x 2^exponent, exact while that is a normal value.
    static constexpr Extended Make(bool negative, std::uint64_t significand, int exponent) {
        Extended v;
        if (significand != 0) {
            const int shift = std::countl_zero(significand);
            v.significand_ = significand << shift;
            v.signExponent_ = static_cast<std::uint16_t>(kBias + 63 - shift + exponent);
        }
        if (negative) {
            v.signExponent_ = static_cast<std::uint16_t>(v.signExponent_ | kSignBit);
        }
        return v;
    }

    static constexpr Extended FromBits(std::uint64_t significand, std::uint16_t signExponent) {
        Extended v;
        v.significand_ = significand;
        v.signExponent_ = signExponent;
        return v;
    }

    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr int BiasedExponent() const { return signExponent_ & ~kSignBit; }
    constexpr bool Negative() const { return (signExponent_ & kSignBit) != 0; }

  private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr Extended FromParts(bool negative, std::uint64_t significand, int exponent) {
    return Extended::Make(negative, significand, exponent);
}

Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);
bool Less(Extended a, Extended b);

constexpr Extended Abs(Extended v) {
    return Extended::FromBits(v.Significand(), static_cast<std::uint16_t>(v.BiasedExponent()));
}
constexpr Extended Negate(Extended v) {
    return Extended::FromBits(v.Significand(),
                              static_cast<std::uint16_t>(v.SignExponent() ^ Extended::kSignBit));
}
constexpr bool SignBit(Extended v) {
    return v.Negative();
}
// True for zero and for values below the smallest normal extended value.
constexpr bool IsZeroOrDenormal(Extended v) {
    return v.BiasedExponent() == 0;
}

using DecimalReading = DecimalReadingOf<Extended>;
// ReadDecimal and SignificantDigits: as ExtendedBackend (extended_common.h) describes them.
DecimalReading ReadDecimal(const char* text);
LeadingDigits SignificantDigits(Extended magnitude);

}  // namespace nebokal::mpfr_backend

namespace nebokal {

// The MPFR backend as one type, each member the function above: what extended.h gives the rules
// as `ext`, checked against ExtendedBackend where the backend is built.
NEBOKAL_EXTENDED_BACKEND_TYPE(MpfrBackend, mpfr_backend);

}  // namespace nebokal
