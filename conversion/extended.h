// The extended value: the 80-bit floating-point format every number of Nebokal lives in,
// and the checked arithmetic on it.
//
// Each operation is one rounding to nearest, ties to even, done in exactly the order the caller
// writes it. An operation whose result leaves the finite range throws EOverflow; a result too
// small for the format quietly becomes a denormal or zero. This header does no reading or
// writing of text (see entry.h and digits.h).
#pragma once

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace nebokal {

// On x86-64 with GCC or Clang, long double is the x87 80-bit format: 64-bit significand,
// 15-bit exponent. Builds without it are refused here rather than silently giving other digits.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended must have a 64-bit significand");
static_assert(LDBL_MAX_EXP == 16384, "Extended must have the 15-bit exponent range");

// Raised by any arithmetic step whose result is not finite.
class EOverflow : public std::runtime_error {
  public:
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

namespace ext {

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

// True for zero and for values below the smallest normal extended value.
inline bool IsZeroOrDenormal(Extended v) {
    const int kind = std::fpclassify(v);
    return kind == FP_ZERO || kind == FP_SUBNORMAL;
}

}  // namespace ext
}  // namespace nebokal
