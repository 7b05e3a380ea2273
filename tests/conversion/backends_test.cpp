// The two backends of the extended value side by side: the same operations on the same seeded
// random values must give bit-identical results, the same overflows, the same readings and the
// same digits. Denormal results, the overflow edge and exact ties are generated on purpose.
// Built only where both backends are (x86-64 with MPFR).
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "conversion/extended_mpfr.h"
#include "conversion/extended_native.h"
#include "support/bridge_mpfr.h"
#include "support/bridge_native.h"
#include "support/random_values.h"
#include "support/x87.h"

namespace nebokal {
namespace {

namespace native = native_backend;
namespace viaMpfr = mpfr_backend;
using testing::Bits;
using testing::X87;

constexpr std::uint64_t kSeed = 20261216;
constexpr long kCases = NEBOKAL_RANDOM_CASES;

// The result of an operation, or nothing when it overflowed.
template <typename F>
auto Try(F f) -> std::optional<decltype(Bits(f()))> {
    try {
        return Bits(f());
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

struct Operation {
    const char* name;
    native::Extended (*native)(native::Extended, native::Extended);
    viaMpfr::Extended (*mpfr)(viaMpfr::Extended, viaMpfr::Extended);
};

const Operation kOperations[] = {
    {"+", native::Add, viaMpfr::Add},
    {"-", native::Sub, viaMpfr::Sub},
    {"*", native::Mul, viaMpfr::Mul},
    {"/", native::Div, viaMpfr::Div},
};
const Operation& kAdd = kOperations[0];
const Operation& kSub = kOperations[1];
const Operation& kMul = kOperations[2];
const Operation& kDiv = kOperations[3];

void ExpectSameOperation(const Operation& op, X87 a, X87 b) {
    const auto expected =
        Try([&] { return op.native(testing::ToNativeBackend(a), testing::ToNativeBackend(b)); });
    const auto got =
        Try([&] { return op.mpfr(testing::ToMpfrBackend(a), testing::ToMpfrBackend(b)); });
    ASSERT_EQ(expected.has_value(), got.has_value())
        << "seed " << kSeed << ": " << a << " " << op.name << " " << b << " overflow";
    if (expected) {
        ASSERT_EQ(*got, *expected) << "seed " << kSeed << ": " << a << " " << op.name << " " << b;
    }
}

void ExpectSameEverything(X87 a, X87 b) {
    for (const Operation& op : kOperations) {
        if (&op == &kDiv && testing::IsZero(b)) {
            continue;  // the rules never divide by zero
        }
        ExpectSameOperation(op, a, b);
    }
    const auto na = testing::ToNativeBackend(a);
    const auto ma = testing::ToMpfrBackend(a);
    ASSERT_EQ(viaMpfr::Less(ma, testing::ToMpfrBackend(b)),
              native::Less(na, testing::ToNativeBackend(b)))
        << a << " < " << b;
    ASSERT_EQ(viaMpfr::IsZeroOrDenormal(ma), native::IsZeroOrDenormal(na));
    ASSERT_EQ(viaMpfr::SignBit(ma), native::SignBit(na));
    ASSERT_EQ(Bits(viaMpfr::Abs(ma)), Bits(native::Abs(na)));
    ASSERT_EQ(Bits(viaMpfr::Negate(ma)), Bits(native::Negate(na)));
}

void ExpectSameDigits(X87 v) {
    const X87 magnitude = testing::Magnitude(v);
    if (testing::IsZeroOrDenormal(magnitude)) {
        return;  // digits are only made of normal values
    }
    const LeadingDigits expected = native::SignificantDigits(testing::ToNativeBackend(magnitude));
    const LeadingDigits got = viaMpfr::SignificantDigits(testing::ToMpfrBackend(magnitude));
    ASSERT_EQ(std::string(got.digits.begin(), got.digits.end()),
              std::string(expected.digits.begin(), expected.digits.end()))
        << "seed " << kSeed << ": " << v;
    ASSERT_EQ(got.exponent, expected.exponent) << v;
}

void ExpectSameReading(const std::string& text) {
    const native::DecimalReading expected = native::ReadDecimal(text.c_str());
    const viaMpfr::DecimalReading got = viaMpfr::ReadDecimal(text.c_str());
    ASSERT_EQ(got.overflow, expected.overflow) << "seed " << kSeed << ": " << text;
    if (!expected.overflow) {
        ASSERT_EQ(Bits(got.value), Bits(expected.value)) << "seed " << kSeed << ": " << text;
    }
}

TEST(Backends, RandomValuesGiveTheSameResults) {
    std::mt19937_64 rng(kSeed);
    for (long i = 0; i < kCases; ++i) {
        const X87 a = testing::RandomBits(rng);
        X87 b = testing::RandomBits(rng);
        if (rng() % 4 == 0 && !testing::IsZeroOrDenormal(a) && !testing::IsZeroOrDenormal(b)) {
            // Operands of close magnitude: cancellation, and products and quotients near 1.
            b = testing::Scaled(b, testing::Exponent(a) - testing::Exponent(b));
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
        const std::uint64_t x = (rng() >> 31) | 1 | (std::uint64_t{1} << 32);
        const std::uint64_t y = (rng() >> 32) | 1 | (std::uint64_t{1} << 31);
        const int scale = static_cast<int>(rng() % 32000) - 16000;
        ExpectSameOperation(kMul, testing::FromParts(false, x, scale),
                            testing::FromParts(false, y, 0));
        // A value and half of its last place: a tie in the sum.
        const X87 a = testing::FromParts(false, (x * (y >> 1)) | testing::kIntegerBit, scale);
        const X87 halfUlp = testing::FromParts(false, 1, testing::Exponent(a) - 64);
        ExpectSameOperation(kAdd, a, halfUlp);
        ExpectSameOperation(kSub, a, Negated(halfUlp));
        // Halving into the denormals leaves a tie at the last denormal place (the value itself
        // is an exact denormal or small normal).
        const X87 tiny = testing::FromParts(false, x, -16445 + 40 - static_cast<int>(rng() % 41));
        ExpectSameOperation(kDiv, tiny, testing::FromParts(false, 1, static_cast<int>(rng() % 40)));
    }
}

TEST(Backends, OverflowEdgesAlike) {
    const X87 max = testing::kMaxFinite;
    const int top = testing::Exponent(max);
    // Half an ulp, three quarters, a quarter and a whole ulp of the largest value.
    for (const X87 step :
         {testing::FromParts(false, 1, top - 64), testing::FromParts(false, 3, top - 65),
          testing::FromParts(false, 1, top - 65), testing::FromParts(false, 1, top - 63)}) {
        ExpectSameOperation(kAdd, max, step);
        ExpectSameOperation(kSub, Negated(max), step);
    }
    ExpectSameOperation(kMul, max, testing::NextAway(testing::kOne));
    ExpectSameOperation(kMul, testing::HexFloat("0x1p8192"), testing::HexFloat("0x1p8191"));
    ExpectSameOperation(kDiv, max, testing::HexFloat("0x1p-1"));
    ExpectSameOperation(kDiv, testing::kTrueMin, testing::HexFloat("0x2p0"));  // smallest tie: to 0
    ExpectSameOperation(kDiv, testing::HexFloat("0x3p-16445"), testing::HexFloat("0x2p0"));  // to 2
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
