// The native backend's reading and digit generation, on glibc and the standard library.
#include "conversion/extended_native.h"

#include <locale.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace nebokal::native_backend {
namespace {

// glibc's strtold rounds correctly for any length of input; a private "C" locale keeps the
// program's regional settings from changing what '.' means to it.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

}  // namespace

Extended ReadDecimal(const char* text, bool* overflow) {
    const int savedErrno = errno;
    errno = 0;
    const Extended value = strtold_l(text, nullptr, CLocale());
    *overflow = errno == ERANGE && std::isinf(value);
    errno = savedErrno;
    return value;
}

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

}  // namespace nebokal::native_backend
