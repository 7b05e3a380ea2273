// The native backend of the extended value: the compiler's long double, where it is the x87
// 80-bit format. Include extended.h, not this file, except to compare the two backends.
//
// Each operation is the hardware's own, one rounding to nearest with ties to even; the check
// afterwards turns a non-finite result into EOverflow. Reading is the exact decimal reader of
// decimal_reader.h (with a shortcut through one hardware operation where that is exact), and digit
// generation the standard library's to_chars; neither depends on the C runtime's locale.
// SPDX-License-Identifier: MIT
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "conversion/extended_common.h"

namespace nebokal::native_backend {

// On x86-64 with GCC or Clang, long double is the x87 80-bit format: 64-bit significand,
// 15-bit exponent. Builds without it are refused here rather than silently giving other digits;
// they take the MPFR backend.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "the native backend needs a 64-bit long double significand");
static_assert(LDBL_MAX_EXP == 16384, "the native backend needs the 15-bit exponent range");

constexpr Extended FromParts(bool negative, std::uint64_t significand, int exponent) {
    Extended value = static_cast<Extended>(significand);  // exact: the significand has 64 bits
    for (; exponent > 0; --exponent) {
        value *= 2;
    }
    for (; exponent < 0; ++exponent) {
        value /= 2;  // exact while the value stays normal, as every constant does
    }
    return negative ? -value : value;
}

inline Extended Checked(Extended result) {
    if (!std::isfinite(result)) {
        throw EOverflow();
    }
    return result;
}

inline Extended Add(Extended a, Extended b) {
    return Checked(a + b);
}
inline Extended Sub(Extended a, Extended b) {
    return Checked(a - b);
}
inline Extended Mul(Extended a, Extended b) {
    return Checked(a * b);
}
inline Extended Div(Extended a, Extended b) {
    return Checked(a / b);
}

inline bool Less(Extended a, Extended b) {
    return a < b;
}
inline Extended Abs(Extended v) {
    return std::fabs(v);
}
inline Extended Negate(Extended v) {
    return -v;
}
inline bool SignBit(Extended v) {
    return std::signbit(v);
}

// True for zero and for values below the smallest normal extended value.
inline bool IsZeroOrDenormal(Extended v) {
    const int kind = std::fpclassify(v);
    return kind == FP_ZERO || kind == FP_SUBNORMAL;
}

using DecimalReading = DecimalReadingOf<Extended>;
// ReadDecimal and SignificantDigits: as ExtendedBackend (extended_common.h) describes them.
DecimalReading ReadDecimal(const char* text);
LeadingDigits SignificantDigits(Extended magnitude);

}  // namespace nebokal::native_backend

namespace nebokal {

// The native backend as one type, each member the function above: what extended.h gives the rules
// as `ext`, checked against ExtendedBackend where the backend is built.
NEBOKAL_EXTENDED_BACKEND_TYPE(NativeBackend, native_backend);

}  // namespace nebokal
