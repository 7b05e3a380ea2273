// Seeded random comparison of entry reading, of the 18 significant digits and of every step of
// the temperature calculation with MPFR, set up as the 80-bit format (tests/support/mpfr80.h,
// reference.h), on whichever backend the rules are built.
//
// The number of cases is NEBOKAL_RANDOM_CASES per test (raised by the NEBOKAL_LONG_SWEEPS build
// option, lowered under emulators). A failure prints the seed and the case. Where the build has
// no MPFR the tests report themselves skipped.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>

#include "conversion/digits.h"
#include "conversion/entry.h"
#include "conversion/temperature.h"
#include "support/bridge.h"
#include "support/random_values.h"
#include "support/x87.h"
#if NEBOKAL_HAVE_MPFR
#include "support/mpfr80.h"
#include "support/reference.h"
#endif

namespace nebokal {
namespace {

#if NEBOKAL_HAVE_MPFR

using testing::Bits;
using testing::RandomBits;
using testing::RandomEntry;
using testing::X87;

constexpr std::uint64_t kSeed = 20261215;
constexpr long kCases = NEBOKAL_RANDOM_CASES;

void ExpectSameReading(const std::string& text) {
    const std::optional<X87> reference = testing::ReferenceRead(text);
    const EntryNumber read = ReadEntryNumber(text, '.');
    if (!reference) {
        ASSERT_EQ(read.error, EntryError::kOutOfRange) << "seed " << kSeed << ": " << text;
    } else {
        ASSERT_TRUE(read) << "seed " << kSeed << ": " << text;
        ASSERT_EQ(Bits(read.value), *reference) << "seed " << kSeed << ": " << text;
    }
}

TEST(Reference, ReadEntryNumberMatchesMpfr) {
    std::mt19937_64 rng(kSeed);
    for (long i = 0; i < kCases; ++i) {
        ExpectSameReading(RandomEntry(rng));
    }
}

// A midpoint reads as whichever neighbour has an even significand, as MPFR says too.
void ExpectTieToEven(X87 low, const std::string& text) {
    ExpectSameReading(text);
    const X87 ours = Bits(ReadEntryNumber(text, '.').value);
    ASSERT_TRUE(ours == low || ours == testing::NextAway(low)) << text;
    ASSERT_EQ(ours.significand % 2, 0u) << text;
}

TEST(Reference, ReadEntryNumberTiesGoToEven) {
    std::mt19937_64 rng(kSeed + 1);
    const long normalCases = std::max(1000L, kCases / 10);
    for (long i = 0; i < normalCases; ++i) {
        // Normal values between 2^-60 and 2^60, with a short exact decimal midpoint.
        const X87 low{
            rng() | testing::kIntegerBit,
            static_cast<std::uint16_t>(testing::kBias - 60 + static_cast<int>(rng() % 120))};
        ExpectTieToEven(low, testing::MidpointText(low, 200));
    }
    // Between denormals the exact midpoint needs about 11,500 digits.
    for (int i = 0; i < 50; ++i) {
        const X87 low{rng() % 1000, 0};
        ExpectTieToEven(low, testing::MidpointText(low, 12000));
    }
    // The overflow threshold itself: half an ulp above the largest value rounds to infinity.
    ExpectSameReading(testing::MidpointText(testing::kMaxFinite, 5000));
}

void ExpectSameDigits(X87 v) {
    const DecimalDigitsResult ours =
        DecimalDigits(testing::Value(v), kSignificantDigits, kNoDecimalLimit);
    if (IsZeroOrDenormal(v)) {
        ASSERT_TRUE(ours.IsZero());
        return;
    }
    testing::ReferenceDigits reference = testing::SignificantDigitsOf(v, kSignificantDigits);
    std::string& digits = reference.digits;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    ASSERT_EQ(ours.Digits(), digits) << "seed " << kSeed << " " << v;
    ASSERT_EQ(ours.exponent, reference.exponent) << "seed " << kSeed << " digits " << digits;
    ASSERT_EQ(ours.negative, testing::SignBit(v));
}

TEST(Reference, EighteenDigitsMatchMpfr) {
    std::mt19937_64 rng(kSeed + 2);
    for (long i = 0; i < kCases; ++i) {
        ExpectSameDigits(RandomBits(rng));
    }
    // Ties at the 18th digit: 19-digit integers ending in 5 are exact.
    for (long i = 0; i < kCases / 10; ++i) {
        const std::uint64_t n = 1000000000000000000ULL + rng() % 8000000000000000000ULL;
        ExpectSameDigits(Bits(Extended(n - n % 10 + 5)));
    }
    for (const X87 v :
         {testing::kMaxFinite, Negated(testing::kMaxFinite), testing::kMinNormal, testing::kTrueMin,
          testing::kOne, testing::HexFloat("0xc.ccccccccccccccdp-7")}) {
        ExpectSameDigits(v);
    }
}

// A value where people's entries live, between about 0.001 and 1e9, of either sign.
X87 EverydayBits(std::mt19937_64& rng) {
    const auto exponent = static_cast<std::uint16_t>(testing::kBias - 10 + rng() % 40);
    return {rng() | testing::kIntegerBit,
            static_cast<std::uint16_t>(exponent | (rng() % 2 ? testing::kSignBit : 0))};
}

// The values of a calculation, or nothing where it overflowed.
template <typename Calculate>
auto Try(Calculate calculate) -> std::optional<decltype(calculate())> {
    try {
        return calculate();
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

// Every value of the temperature calculation is MPFR's, and it overflows exactly where one of
// MPFR's steps leaves the range.
void ExpectSameTemperature(X87 x, int scale) {
    const std::optional<X87> celsius = testing::ReferenceCelsius(x, scale);
    const std::optional<Extended> ours =
        Try([&] { return TempToCelsius(testing::Value(x), scale); });
    ASSERT_EQ(ours.has_value(), celsius.has_value())
        << "seed " << kSeed << " " << x << " scale " << scale;
    if (!celsius) {
        return;
    }
    ASSERT_EQ(Bits(*ours), *celsius) << "seed " << kSeed << " " << x << " scale " << scale;
    const std::array<std::optional<X87>, 4> reference = testing::ReferenceScales(*celsius);
    const auto scales = Try([&] { return CelsiusToScales(*ours); });
    const bool overflows = std::any_of(reference.begin(), reference.end(),
                                       [](const std::optional<X87>& v) { return !v; });
    ASSERT_EQ(!scales, overflows) << "seed " << kSeed << " " << x << " scale " << scale;
    for (std::size_t i = 0; scales && i < scales->size(); ++i) {
        ASSERT_EQ(Bits((*scales)[i]), *reference[i])
            << "seed " << kSeed << " " << x << " scale " << scale << " result " << i;
    }
}

TEST(Reference, TemperatureStepsMatchMpfr) {
    std::mt19937_64 rng(kSeed + 3);
    for (long i = 0; i < kCases; ++i) {
        const X87 x = i % 2 ? RandomBits(rng) : EverydayBits(rng);
        ASSERT_NO_FATAL_FAILURE(ExpectSameTemperature(x, static_cast<int>(rng() % 4)));
    }
    for (int scale = 0; scale < 4; ++scale) {
        for (const X87 x : {testing::kMaxFinite, Negated(testing::kMaxFinite), testing::kZero,
                            testing::kNegativeZero, testing::kTrueMin}) {
            ASSERT_NO_FATAL_FAILURE(ExpectSameTemperature(x, scale));
        }
    }
}

#else

TEST(Reference, LeftOutWithoutMpfr) {
    GTEST_SKIP() << "left out: the comparisons of reading, digits and temperatures with MPFR "
                    "need MPFR, which this platform's build does not have";
}

#endif

}  // namespace
}  // namespace nebokal
