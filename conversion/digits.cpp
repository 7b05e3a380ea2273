// Digit generation: 18 correctly rounded significant digits, then the shorter rounding on top.
#include "conversion/digits.h"

#include <algorithm>
#include <charconv>

namespace nebokal {
namespace {

// The 18 correctly rounded digits (ties to even) of a normal, nonzero magnitude and the exponent
// E of the form 0.d1d2... x 10^E.
int SignificantDigits(Extended magnitude, char* out) {
    // "d.ddddddddddddddddde+XXXX" fits easily.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    // The layout is fixed: one digit, '.', 17 digits, 'e', sign, exponent digits.
    out[0] = text[0];
    std::copy(text + 2, text + 2 + (kSignificantDigits - 1), out + 1);
    const char* p = text + 2 + (kSignificantDigits - 1) + 1;
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    for (; p < written.ptr; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    return (negativeExponent ? -exponent : exponent) + 1;
}

}  // namespace

DecimalDigitsResult DecimalDigits(Extended value, int precision, int decimals) {
    DecimalDigitsResult result;
    if (ext::IsZeroOrDenormal(value)) {
        return result;
    }
    char all[kSignificantDigits];
    int exponent = SignificantDigits(std::fabs(value), all);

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
    result.negative = std::signbit(value);
    return result;
}

}  // namespace nebokal
