// The exact decimal reader on its own, on every platform whatever its backend: the format's
// edges written out, and seeded random entries against MPFR where the build has it.
// SPDX-License-Identifier: MIT
#include "conversion/decimal_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/random_values.h"
#include "support/x87.h"
#if NEBOKAL_HAVE_MPFR
#include "support/mpfr80.h"
#endif

namespace nebokal {
namespace {

using testing::HexFloat;
using testing::X87;

// Reads a text expected to be finite and packs the reader's two words into an X87 for comparison.
// The overflow check is not fatal: an unexpected overflow is recorded and the caller's comparison
// still runs.
X87 Read(const std::string& text) {
    const ExtendedBits bits = ReadDecimalBits(text);
    EXPECT_FALSE(bits.overflow) << text;
    return {bits.significand, bits.signExponent};
}

struct Row {
    const char* text;
    // Hexadecimal spells the significand's bits directly, so no decimal rounding enters the
    // expected value: 0xc.ccccccccccccccdp-7 is about 12.8 / 128, with the sixteenth digit rounded
    // up from c to d.
    const char* value;  // exact, in hexadecimal
    const char* why;
};

// Just above 2^65 neighbouring values are 4 apart. 2^65 + 6 is midway between + 4, whose
// significand 2^63 + 1 is odd, and + 8, so it goes up.
TEST(DecimalReader, RoundsOnceAtEveryEdgeOfTheFormat) {
    // clang-format off
    const Row rows[] = {
        {"0.1",                          "0xc.ccccccccccccccdp-7",    "rounded up"},
        {"18446744073709551615",         "0xFFFFFFFFFFFFFFFFp0",      "2^64 - 1: 64 ones, exact"},
        {"36893488147419103231",         "0x2p64",                    "2^65 - 1: a tie on an odd significand, up into the next binade"},
        {"36893488147419103233",         "0x2p64",                    "2^65 + 1: below half an ulp, down"},
        {"36893488147419103234",         "0x2p64",                    "2^65 + 2: a tie, to even (down)"},
        {"36893488147419103238",         "0x8000000000000002p2",      "2^65 + 6: a tie, to even (up)"},
        {"1.18973149535723176502e4932",  "0xFFFFFFFFFFFFFFFFp16320",  "the largest value"},
        {"3.3621031431120935063e-4932",  "0x1p-16382",                "the smallest normal"},
        {"3.6451995318824746e-4951",     "0x1p-16445",                "the smallest denormal"},
        {"1.8225997659412373012e-4951",  "0x0p0",                     "just below half of it: zero"},
        {"1.8225997659412373013e-4951",  "0x1p-16445",                "just above half of it: up"},
        {"-0.000",                       "-0x0p0",                    "negative zero"},
        {"000123.4500e-2",               "0x9.e04189374bc6a7fp-3",    "zeros on both sides"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + ": " + row.why);
        EXPECT_EQ(Read(row.text), HexFloat(row.value));
    }
    EXPECT_TRUE(ReadDecimalBits("1.18973149535723176509e4932").overflow);  // the midpoint above
    // This exponent does not fit in 64 bits. It must not wrap round, or a huge entry could pass
    // for a moderate one.
    EXPECT_TRUE(ReadDecimalBits("1e99999999999999999999").overflow);
    EXPECT_EQ(Read("1e-99999999999999999999"), testing::kZero);
    // The digits alone are near 1e29999, far beyond the format, yet the exponent brings the value
    // back to 1.111..., or 10/9. Overflow can only be judged from digit count and exponent
    // together.
    EXPECT_EQ(Read(std::string(30000, '1') + "e-29999"), HexFloat("0x8.e38e38e38e38e39p-3"));
}

#if NEBOKAL_HAVE_MPFR

TEST(DecimalReader, MatchesMpfr) {
    constexpr std::uint64_t kSeed = 20261219;
    std::mt19937_64 rng(kSeed);
    for (long i = 0; i < NEBOKAL_RANDOM_CASES; ++i) {
        const std::string text = testing::RandomEntry(rng);
        const std::optional<X87> reference = testing::ReferenceRead(text);
        const ExtendedBits ours = ReadDecimalBits(text);
        // An empty reference means overflow, so both readers must agree on that before any bits
        // are compared.
        ASSERT_EQ(ours.overflow, !reference.has_value()) << "seed " << kSeed << ": " << text;
        if (reference) {
            // The inner parentheses keep the comma in the braces from splitting the macro's
            // arguments.
            ASSERT_EQ((X87{ours.significand, ours.signExponent}), *reference)
                << "seed " << kSeed << ": " << text;
        }
    }
}

#else

// Keeps the test's name in builds without MPFR, so it is reported as skipped instead of vanishing.
TEST(DecimalReader, MatchesMpfr) {
    GTEST_SKIP() << "left out: the comparison with MPFR needs MPFR, which this platform's build "
                    "does not have";
}

#endif

}  // namespace
}  // namespace nebokal
