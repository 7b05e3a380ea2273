// The extended value's compile-time ratio and the header's worked examples, on whichever backend
// the rules are built.
#include "conversion/extended.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/conversion/native.h"

namespace nebokal {
namespace {

using testing::N;

TEST(Ratio, HeaderExamples) {
    constexpr Extended third = Ratio(1, 3);
    EXPECT_EQ(N(third), 0xA.AAAAAAAAAAAAAABp-5L);
    EXPECT_EQ(N(Ratio(326, 100)), 3.26L);
}

TEST(Ratio, IsTheNearestValue) {
    struct Row {
        std::uint64_t n, d;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {1, 3,                             "rounds up"},
        {2, 3,                             "rounds up in the next binade"},
        {1, 10,                            "a decimal fraction"},
        {126543, 2,                        "exact: 63271.5"},
        {1, 30800000000000,                "a distance factor"},
        {(std::uint64_t{1} << 62) - 1, 3,  "the largest numerator"},
        {3, (std::uint64_t{1} << 62) - 1,  "the largest denominator"},
        {(std::uint64_t{1} << 62) - 1, 1,  "62 bits, exact"},
        {(std::uint64_t{1} << 61) + 1, 1,  "exact integer"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const ext_detail::RatioParts parts = ext_detail::NearestRatio(row.n, row.d);
        const long double expected =
            static_cast<long double>(row.n) / static_cast<long double>(row.d);
        EXPECT_EQ(N(ext::FromParts(false, parts.significand, parts.exponent)), expected);
    }
}

}  // namespace
}  // namespace nebokal
