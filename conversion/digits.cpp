// Digit generation: 18 correctly rounded significant digits from the backend, then the shorter
// rounding on top.
// SPDX-License-Identifier: MIT
#include "conversion/digits.h"

#include <algorithm>

namespace nebokal {

DecimalDigitsResult DecimalDigits(Extended value, int precision, int decimals) {
    DecimalDigitsResult result;
    if (ext::IsZeroOrDenormal(value)) {
        return result;
    }
    char all[kSignificantDigits];
    int exponent = ext::SignificantDigits(ext::Abs(value), all);

    const long long wanted = std::min<long long>(
        precision, static_cast<long long>(exponent) + static_cast<long long>(decimals));
    if (wanted < 0) {
        return result;
    }
    int n = static_cast<int>(std::min<long long>(wanted, kSignificantDigits));
    std::copy(all, all + n, result.digits.begin());
    if (n < kSignificantDigits && all[n] >= '5') {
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
