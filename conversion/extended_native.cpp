// The native backend's reading and digit generation: the exact decimal reader with a shortcut for
// short entries, and the standard library's to_chars. No C runtime locale is consulted.
// SPDX-License-Identifier: MIT
#include "conversion/extended_native.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "conversion/decimal_reader.h"

namespace nebokal {
static_assert(ExtendedBackend<NativeBackend>,
              "the native backend lacks an operation or gives it another type");
}  // namespace nebokal

namespace nebokal::native_backend {
namespace {

// Up to 19 digits fit a 64-bit integer exactly, and every power of ten up to 10^27 (5^27 < 2^64)
// is exact in the 64-bit significand: then one multiplication or division, rounded once by the
// hardware, is the correctly rounded value, and no denormal or overflow can occur.
constexpr std::size_t kShortcutDigits = 19;
constexpr std::int64_t kShortcutPower = 27;

constexpr std::array<Extended, kShortcutPower + 1> PowersOfTen() {
    std::array<Extended, kShortcutPower + 1> powers{};
    Extended p = 1;
    for (Extended& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}
constexpr std::array<Extended, kShortcutPower + 1> kPowersOfTen = PowersOfTen();

// The x87 layout in memory: the significand, then the sign and the biased exponent.
Extended FromBits(const ExtendedBits& bits) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &bits.significand, sizeof bits.significand);
    std::memcpy(bytes + sizeof bits.significand, &bits.signExponent, sizeof bits.signExponent);
    Extended value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

DecimalReading ReadDecimal(const char* text) {
    const DecimalNumber number = ParseDecimal(text);
    const SignificantDecimal s = Significant(number);
    const std::size_t count = s.integer.size() + s.fraction.size();
    if (count <= kShortcutDigits && s.exponent >= -kShortcutPower && s.exponent <= kShortcutPower) {
        std::uint64_t digits = 0;
        for (const std::string_view part : {s.integer, s.fraction}) {
            for (const char c : part) {
                digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            }
        }
        const Extended exact = static_cast<Extended>(digits);
        const Extended power = kPowersOfTen[static_cast<std::size_t>(std::abs(s.exponent))];
        const Extended value = s.exponent >= 0 ? exact * power : exact / power;
        return {number.negative ? -value : value};
    }
    const ExtendedBits bits = ReadDecimalBits(text);
    return {FromBits(bits), bits.overflow};
}

LeadingDigits SignificantDigits(Extended magnitude) {
    assert(std::isnormal(magnitude) && magnitude > 0);
    LeadingDigits result;
    char* out = result.digits.data();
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
    result.exponent = (negativeExponent ? -exponent : exponent) + 1;
    return result;
}

}  // namespace nebokal::native_backend
