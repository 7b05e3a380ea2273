// MPFR set up as the 80-bit format, the independent reference of the tests and fuzz targets:
// 64-bit precision, the format's exponent range, denormals through mpfr_subnormalize and
// rounding to nearest with ties to even. Works on the format's bits (x87.h), never on either
// backend, so it checks both alike. Built only where MPFR exists (NEBOKAL_HAVE_MPFR).
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>  // before mpfr.h, for its uintmax_t functions

#include <mpfr.h>

#include <optional>
#include <string>

#include "support/x87.h"

namespace nebokal::testing {

// MPFR's exponent range for the format while it lives: the largest finite value is below 2^16384
// and the smallest denormal is 2^-16445 = 0.5 x 2^-16444.
class FormatRange {
  public:
    static constexpr mpfr_exp_t kEmax = 16384;
    static constexpr mpfr_exp_t kEmin = -16444;

    FormatRange();
    ~FormatRange();
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

  private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// Sets x (of any precision of at least 64 bits) to the exact value of v.
void SetX87(mpfr_t x, X87 v);

// The bits of x, which must already be a finite value of the format (64 bits of precision,
// rounded in its range).
X87 ToX87(mpfr_srcptr x);

// One operation (mpfr_add, mpfr_sub, mpfr_mul, mpfr_div) rounded once to the format; nothing
// where the result is not finite.
using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
std::optional<X87> ReferenceOperation(Operation operation, X87 a, X87 b);

// The correctly rounded reading of a decimal text with '.' as the point; nothing where it is
// beyond the range.
std::optional<X87> ReferenceRead(const std::string& text);

// The 18 (or count) correctly rounded significant digits of a normal value, ties to even, and
// the exponent E of 0.d1d2... x 10^E; the sign is left out.
struct ReferenceDigits {
    std::string digits;
    long exponent = 0;
};
ReferenceDigits SignificantDigitsOf(X87 v, int count);

// The exact decimal text of the midpoint between v and the next value away from zero, with at
// most maxDigits significant digits.
std::string MidpointText(X87 v, std::size_t maxDigits);

}  // namespace nebokal::testing
