// The extended value's compile-time ratio and the header's worked examples, on whichever backend
// the rules are built, and the backend interface refusing a backend that lacks an operation.
// SPDX-License-Identifier: MIT
#include "conversion/extended.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/bridge.h"
#include "support/x87.h"

namespace nebokal {
namespace {

using testing::Bits;
using testing::HexFloat;

// Each of these is the build's backend with one requirement broken, and is refused at compile time.
struct DivDeleted : ext {
    static Extended Div(Extended, Extended) = delete;
};
struct LessGivesInt : ext {
    static int Less(Extended, Extended);
};
struct FromPartsOnlyAtRunTime : ext {
    static Extended FromParts(bool, std::uint64_t, int) { return 0; }
};
struct ReadingWithoutOverflow : ext {
    struct DecimalReading {
        Extended value;
    };
    static DecimalReading ReadDecimal(const char*);
};
struct NoDigits : ext {
    static void SignificantDigits() = delete;
};
static_assert(ExtendedBackend<ext>);
static_assert(!ExtendedBackend<DivDeleted>);
static_assert(!ExtendedBackend<LessGivesInt>);
static_assert(!ExtendedBackend<FromPartsOnlyAtRunTime>);
static_assert(!ExtendedBackend<ReadingWithoutOverflow>);
static_assert(!ExtendedBackend<NoDigits>);

TEST(Ratio, HeaderExamples) {
    constexpr Extended third = Ratio(1, 3);
    EXPECT_EQ(Bits(third), HexFloat("0xA.AAAAAAAAAAAAAABp-5"));
    EXPECT_EQ(Bits(Ratio(326, 100)), HexFloat("0xd.0a3d70a3d70a3d7p-2"));  // 3.26, rounded down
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
        // The backend's own division of the two integers, exact below 2^64, rounds once too.
        const ext_detail::RatioParts parts = ext_detail::NearestRatio(row.n, row.d);
        EXPECT_EQ(Bits(ext::FromParts(false, parts.significand, parts.exponent)),
                  Bits(ext::Div(row.n, row.d)));
    }
}

}  // namespace
}  // namespace nebokal
