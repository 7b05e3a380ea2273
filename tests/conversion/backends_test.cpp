// The two backends of the extended value side by side: the same operations on the same seeded
// random values must give bit-identical results, the same overflows, the same readings and the
// same digits. Denormal results, the overflow edge and exact ties are generated on purpose.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "conversion/extended_mpfr.h"
#include "conversion/extended_native.h"
#include "tests/conversion/random_values.h"

namespace nebokal {
namespace {

namespace native = native_backend;
namespace viaMpfr = mpfr_backend;

constexpr std::uint64_t kSeed = 20261216;
constexpr long kCases = NEBOKAL_RANDOM_CASES;

std::string Hex(long double v) {
    const viaMpfr::Extended bits = viaMpfr::FromNative(v);
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx (%.20Lg)", bits.SignExponent(),
                  static_cast<unsigned long long>(bits.Significand()), v);
    return text;
}

bool SameBits(viaMpfr::Extended a, long double b) {
    const viaMpfr::Extended c = viaMpfr::FromNative(b);
    return a.Significand() == c.Significand() && a.SignExponent() == c.SignExponent();
}

// The result of an operation, or nothing when it overflowed.
template <typename F>
auto Try(F f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

struct Operation {
    const char* name;
    long double (*native)(long double, long double);
    viaMpfr::Extended (*mpfr)(viaMpfr::Extended, viaMpfr::Extended);
};

const Operation kOperations[] = {
    {"+", native::Add, viaMpfr::Add},
    {"-", native::Sub, viaMpfr::Sub},
    {"*", native::Mul, viaMpfr::Mul},
    {"/", native::Div, viaMpfr::Div},
};

void ExpectSameOperation(const Operation& op, long double a, long double b) {
    const auto expected = Try([&] { return op.native(a, b); });
    const auto got = Try([&] { return op.mpfr(viaMpfr::FromNative(a), viaMpfr::FromNative(b)); });
    ASSERT_EQ(expected.has_value(), got.has_value())
        << "seed " << kSeed << ": " << Hex(a) << " " << op.name << " " << Hex(b) << " overflow";
    if (expected) {
        ASSERT_TRUE(SameBits(*got, *expected))
            << "seed " << kSeed << ": " << Hex(a) << " " << op.name << " " << Hex(b) << " gives "
            << Hex(*expected) << ", MPFR " << Hex(viaMpfr::ToNative(*got));
    }
}

void ExpectSameEverything(long double a, long double b) {
    for (const Operation& op : kOperations) {
        if (op.native == native::Div && b == 0) {
            continue;  // the rules never divide by zero
        }
        ExpectSameOperation(op, a, b);
    }
    ASSERT_EQ(viaMpfr::Less(viaMpfr::FromNative(a), viaMpfr::FromNative(b)), native::Less(a, b))
        << Hex(a) << " < " << Hex(b);
    ASSERT_EQ(viaMpfr::IsZeroOrDenormal(viaMpfr::FromNative(a)), native::IsZeroOrDenormal(a));
    ASSERT_EQ(viaMpfr::SignBit(viaMpfr::FromNative(a)), native::SignBit(a));
    ASSERT_TRUE(SameBits(viaMpfr::Abs(viaMpfr::FromNative(a)), native::Abs(a)));
    ASSERT_TRUE(SameBits(viaMpfr::Negate(viaMpfr::FromNative(a)), native::Negate(a)));
}

void ExpectSameDigits(long double v) {
    const long double magnitude = std::fabs(v);
    if (native::IsZeroOrDenormal(magnitude)) {
        return;  // digits are only made of normal values
    }
    char expected[kSignificantDigits];
    char got[kSignificantDigits];
    const int expectedExponent = native::SignificantDigits(magnitude, expected);
    const int gotExponent = viaMpfr::SignificantDigits(viaMpfr::FromNative(magnitude), got);
    ASSERT_EQ(std::string(got, kSignificantDigits), std::string(expected, kSignificantDigits))
        << "seed " << kSeed << ": " << Hex(v);
    ASSERT_EQ(gotExponent, expectedExponent) << Hex(v);
}

void ExpectSameReading(const std::string& text) {
    bool expectedOverflow = false;
    bool gotOverflow = false;
    const long double expected = native::ReadDecimal(text.c_str(), &expectedOverflow);
    const viaMpfr::Extended got = viaMpfr::ReadDecimal(text.c_str(), &gotOverflow);
    ASSERT_EQ(gotOverflow, expectedOverflow) << "seed " << kSeed << ": " << text;
    if (!expectedOverflow) {
        ASSERT_TRUE(SameBits(got, expected))
            << "seed " << kSeed << ": " << text << " gives " << Hex(expected) << ", MPFR "
            << Hex(viaMpfr::ToNative(got));
    }
}

TEST(Backends, RandomValuesGiveTheSameResults) {
    std::mt19937_64 rng(kSeed);
    for (long i = 0; i < kCases; ++i) {
        const long double a = testing::RandomBits(rng);
        long double b = testing::RandomBits(rng);
        if (rng() % 4 == 0) {
            // Operands of close magnitude: cancellation, and products and quotients near 1.
            b = std::ldexp(b, std::ilogb(a) - std::ilogb(b == 0 ? 1 : b));
        }
        ExpectSameEverything(a, b);
        ExpectSameDigits(a);
    }
}

TEST(Backends, TiesGoToEvenAlike) {
    std::mt19937_64 rng(kSeed + 1);
    for (long i = 0; i < kCases / 10; ++i) {
        // Two odd factors of 33 and 32 bits: a 64- or 65-bit product, and a 65-bit one ends in a
        // 1 just below the last kept bit, an exact tie.
        const auto x = static_cast<long double>((rng() >> 31) | 1 | (std::uint64_t{1} << 32));
        const auto y = static_cast<long double>((rng() >> 32) | 1 | (std::uint64_t{1} << 31));
        const int scale = static_cast<int>(rng() % 32000) - 16000;
        ExpectSameOperation(kOperations[2], std::ldexp(x, scale), y);
        // A value and half of its last place: a tie in the sum.
        const long double a = std::ldexp(x * y, scale);
        const long double halfUlp = std::ldexp(std::nextafter(a, LDBL_MAX) - a, -1);
        ExpectSameOperation(kOperations[0], a, halfUlp);
        ExpectSameOperation(kOperations[1], a, -halfUlp);
        // Halving into the denormals leaves a tie at the last denormal place.
        const long double tiny = std::ldexp(x, -16445 + 40 - static_cast<int>(rng() % 60));
        ExpectSameOperation(kOperations[3], tiny, std::ldexp(1.0L, static_cast<int>(rng() % 40)));
    }
}

TEST(Backends, OverflowEdgesAlike) {
    const long double max = LDBL_MAX;
    const long double ulp = max - std::nextafter(max, 0.0L);
    for (long double step : {ulp / 2, ulp / 2 + ulp / 4, ulp / 4, ulp}) {
        ExpectSameOperation(kOperations[0], max, step);
        ExpectSameOperation(kOperations[1], -max, step);
    }
    ExpectSameOperation(kOperations[2], max, 1.0L + LDBL_EPSILON);
    ExpectSameOperation(kOperations[2], std::ldexp(1.0L, 8192), std::ldexp(1.0L, 8191));
    ExpectSameOperation(kOperations[3], max, 0.5L);
    ExpectSameOperation(kOperations[3], LDBL_TRUE_MIN, 2.0L);      // the smallest tie: to 0
    ExpectSameOperation(kOperations[3], 3 * LDBL_TRUE_MIN, 2.0L);  // to 2 denormals, even
    ExpectSameReading("1.18973149535723176502e4932");
    ExpectSameReading("1.18973149535723176509e4932");  // the midpoint above the largest value
    ExpectSameReading("-3.6451995318824746e-4951");
    ExpectSameReading("1.8225997659412373e-4951");  // half the smallest denormal
}

TEST(Backends, ReadingsAlike) {
    std::mt19937_64 rng(kSeed + 2);
    for (long i = 0; i < kCases; ++i) {
        ExpectSameReading(testing::RandomEntry(rng));
    }
}

}  // namespace
}  // namespace nebokal
