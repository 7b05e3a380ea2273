// Seeded random comparison of entry reading and of the 18 significant digits with MPFR, set up
// as the 80-bit format (tests/support/mpfr80.h), on whichever backend the rules are built.
//
// The number of cases is NEBOKAL_RANDOM_CASES per test (raised by the NEBOKAL_LONG_SWEEPS build
// option, lowered under emulators). A failure prints the seed and the case. Where the build has
// no MPFR the tests report themselves skipped.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "conversion/digits.h"
#include "conversion/entry.h"
#include "support/bridge.h"
#include "support/random_values.h"
#include "support/x87.h"
#if NEBOKAL_HAVE_MPFR
#include "support/mpfr80.h"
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

#else

TEST(Reference, LeftOutWithoutMpfr) {
    GTEST_SKIP() << "left out: the comparisons of reading and digits with MPFR need MPFR, which "
                    "this platform's build does not have";
}

#endif

}  // namespace
}  // namespace nebokal
