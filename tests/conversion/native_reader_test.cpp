// The native backend's reading against two independent ones: glibc's strtold_l in the "C" locale
// (on glibc only), and the exact decimal reader without the backend's hardware shortcut for short
// entries. Seeded random entries aimed at every part of the range, plus the shortcut's edges.
// Built where the native backend is.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "conversion/decimal_reader.h"
#include "conversion/extended_native.h"
#include "support/bridge_native.h"
#include "support/random_values.h"
#include "support/x87.h"

#if defined(__GLIBC__)
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#endif

namespace nebokal {
namespace {

using testing::Bits;
using testing::X87;

constexpr std::uint64_t kSeed = 20261217;
constexpr long kCases = NEBOKAL_RANDOM_CASES;

native_backend::DecimalReading Native(const std::string& text) {
    return native_backend::ReadDecimal(text.c_str());
}

// A short entry: up to 19 digits and a power of ten near the shortcut's limit of 27.
std::string ShortEntry(std::mt19937_64& rng) {
    std::string digits = testing::RandomDigits(rng, 1 + rng() % 19);
    const long exponent = static_cast<long>(rng() % 61) - 30;
    return (rng() % 2 ? "-" : "") + digits + "e" + std::to_string(exponent);
}

TEST(NativeReading, ShortcutAgreesWithTheExactReader) {
    std::mt19937_64 rng(kSeed);
    for (long i = 0; i < kCases; ++i) {
        const std::string text = ShortEntry(rng);
        const native_backend::DecimalReading native = Native(text);
        const ExtendedBits exact = ReadDecimalBits(text);
        ASSERT_FALSE(native.overflow) << text;
        ASSERT_FALSE(exact.overflow) << text;
        ASSERT_EQ(Bits(native.value), (X87{exact.significand, exact.signExponent}))
            << "seed " << kSeed << ": " << text;
    }
}

#if defined(__GLIBC__)

// glibc's strtold rounds correctly for any length of input, in its own C locale.
void ExpectSameAsGlibc(const std::string& text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    const long double reference = strtold_l(text.c_str(), nullptr, c);
    const bool referenceOverflow = errno == ERANGE && std::isinf(reference);
    const native_backend::DecimalReading ours = Native(text);
    ASSERT_EQ(ours.overflow, referenceOverflow) << "seed " << kSeed << ": " << text;
    if (!ours.overflow) {
        ASSERT_EQ(Bits(ours.value), Bits(reference)) << "seed " << kSeed << ": " << text;
    }
}

TEST(NativeReading, MatchesGlibcStrtold) {
    std::mt19937_64 rng(kSeed + 1);
    for (long i = 0; i < kCases; ++i) {
        ExpectSameAsGlibc(testing::RandomEntry(rng));
        ExpectSameAsGlibc(ShortEntry(rng));
    }
    // Long digit strings, both ways of the point.
    for (int i = 0; i < 200; ++i) {
        const std::string digits = testing::RandomDigits(rng, 1 + rng() % 3000);
        const long exponent =
            static_cast<long>(rng() % 9000) - 4500 - static_cast<long>(digits.size());
        ExpectSameAsGlibc(digits + "e" + std::to_string(exponent));
    }
}

#else

TEST(NativeReading, MatchesGlibcStrtold) {
    GTEST_SKIP() << "left out: the comparison with glibc's strtold_l needs glibc";
}

#endif

}  // namespace
}  // namespace nebokal
