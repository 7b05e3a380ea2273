// Digit generation: 18 correctly rounded significant digits from the backend, then the shorter
// rounding on top.
// SPDX-License-Identifier: MIT
#include "conversion/digits.h"

#include <algorithm>
#include <cstdint>

namespace nebokal {

DecimalDigitsResult DecimalDigits(Extended value, int precision, int decimals) {
    DecimalDigitsResult result;
    if (ext::IsZeroOrDenormal(value)) {
        return result;
    }
    const LeadingDigits leading = ext::SignificantDigits(ext::Abs(value));
    const auto& all = leading.digits;
    int exponent = leading.exponent;

    const std::int64_t wanted = std::min<std::int64_t>(
        precision, static_cast<std::int64_t>(exponent) + static_cast<std::int64_t>(decimals));
    if (wanted < 0) {
        return result;
    }
    int n = static_cast<int>(std::min<std::int64_t>(wanted, kSignificantDigits));
    std::copy(all.begin(), all.begin() + n, result.digits.begin());
    if (n < kSignificantDigits && all[static_cast<std::size_t>(n)] >= '5') {
        int i = n - 1;
        while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9') {
            --i;
        }
        if (i < 0) {
            // Carry out of the first digit (also when no digit was kept).
            result.digits[0] = '1';
            n = 1;
            ++exponent;
        } else {
            ++result.digits[static_cast<std::size_t>(i)];
            n = i + 1;  // the nines after it became zeros and are dropped
        }
    }
    while (n > 0 && result.digits[static_cast<std::size_t>(n - 1)] == '0') {
        --n;
    }
    if (n == 0) {
        return result;
    }
    result.count = n;
    result.exponent = exponent;
    result.negative = ext::SignBit(value);
    return result;
}

}  // namespace nebokal
