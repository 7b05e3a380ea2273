// The decimal-digit rule under every result text.
//
// DecimalDigits(value, precision, decimals):
//   1. Zero, and any denormal value, give no digits, exponent 0 and no sign.
//   2. Otherwise the magnitude is taken to 18 significant digits d1..d18, rounded to nearest with
//      ties to even, with the exponent E such that magnitude ~ 0.d1d2... x 10^E.
//   3. n = min(precision, E + decimals) digits are kept; n < 0 gives zero.
//   4. When n < 18 and the first dropped digit is 5 or more, the kept digits are rounded up (half
//      away from zero); a carry out of the first digit leaves "1" and raises E by one.
//   5. Trailing zeros are dropped; no digit left means zero, and zero never has a sign.
//
// Worked examples (precision, decimals):
//   37.78       (6, 2)      -> "3778"  E = 2
//   0.004       (18, 18)    -> "4"     E = -2
//   0.005       (6, 2)      -> "1"     E = -1     shown as 0.01
//   -0.004      (6, 2)      -> ""      E = 0      zero, no minus sign
//   9.995       (6, 2)      -> "1"     E = 2      shown as 10.00
//   999999.5    (6, 2)      -> "1"     E = 7      too many integer digits for the fixed layout
//   1000273     (6, kNoDecimalLimit) -> "100027"  E = 7
//
// This file only makes digits; the layouts live with the converters.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "conversion/extended.h"

namespace nebokal {

// Passed as decimals when only the precision limits the digits: far beyond the largest decimal
// exponent of the format (about 4933), so E + decimals never falls below the precision.
inline constexpr int kNoDecimalLimit = 1'000'000;

struct DecimalDigitsResult {
    bool negative = false;
    std::array<char, kSignificantDigits> digits{};
    int count = 0;     // digits in use; 0 means the value is zero
    int exponent = 0;  // magnitude ~ 0.d1d2... x 10^exponent

    std::string_view Digits() const { return {digits.data(), static_cast<std::size_t>(count)}; }
    bool IsZero() const { return count == 0; }
};

DecimalDigitsResult DecimalDigits(Extended value, int precision, int decimals);

}  // namespace nebokal
