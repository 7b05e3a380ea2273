// Distance conversion: the documented rows, the factors, the rejections and the overflows.
// SPDX-License-Identifier: MIT
#include "conversion/distance.h"

#include <gtest/gtest.h>

#include "expect_outcome.h"
#include "support/bridge.h"
#include "support/separator.h"
#include "support/x87.h"
#if NEBOKAL_HAVE_MPFR
#include "support/reference.h"
#endif

namespace nebokal {
namespace {

using testing::ExpectTexts;
using testing::kSeparators;
using testing::WithSeparator;
using enum DistanceUnit;

// Pins down the distance calculation from the outside, through the four texts, the message or the
// exception an entry leads to, and from the inside, through the bits of the stored factors. The
// table is written with full stops and run once per separator, with ExpectTexts rewriting both the
// entry and the expected texts. An entry that cannot be read must come back as a message with
// zeros, while a product too large for the format and a unit index out of range must throw. The
// tests share no changing state, so their order does not matter.
struct Row {
    const char* entry;
    DistanceUnit unit;
    // The four texts stand in the order the calculation returns them. Rows need not agree with
    // each other, because each pair of units has its own factor: 149600000 km / 9.46E+12 gives
    // 1.58140E-05 light years, but 1 astronomical unit gives 1 / 63271.5 = 1.58049E-05.
    const char* km;
    const char* au;
    const char* lightYear;
    const char* parsec;
};

// clang-format off
const Row kRows[] = {
    {"149600000", kKilometre,        "1.49600E+08",  "1.00000E+00",  "1.58140E-05",  "4.85714E-06"},
    {"1",         kAstronomicalUnit, "1.49600E+08",  "1.00000E+00",  "1.58049E-05",  "4.84813E-06"},
    {"1",         kLightYear,        "9.46000E+12",  "6.32715E+04",  "1.00000E+00",  "3.06748E-01"},
    {"1",         kParsec,           "3.08000E+13",  "2.06265E+05",  "3.26000E+00",  "1.00000E+00"},
    {"4.2",       kLightYear,        "3.97320E+13",  "2.65740E+05",  "4.20000E+00",  "1.28834E+00"},
    {"0",         kKilometre,        "0.00000E+00",  "0.00000E+00",  "0.00000E+00",  "0.00000E+00"},
    {"-5",        kKilometre,        "-5.00000E+00", "-3.34225E-08", "-5.28541E-13", "-1.62338E-13"},
    {"1e300",     kParsec,           "3.08000E+313", "2.06265E+305", "3.26000E+300", "1.00000E+300"},
    {"-0",        kParsec,           "0.00000E+00",  "0.00000E+00",  "0.00000E+00",  "0.00000E+00"},
    {"1e-4940",   kKilometre,        "0.00000E+00",  "0.00000E+00",  "0.00000E+00",  "0.00000E+00"},
    {"1e4932",    kKilometre,        "1.00000E+4932", "6.68449E+4923", "1.05708E+4919", "3.24675E+4918"},
};
// clang-format on

TEST(CalculateDistance, DocumentedRowsWithBothSeparators) {
    for (char sep : kSeparators) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(row.entry) + " / unit " + std::to_string(UnitIndex(row.unit)) +
                         " / '" + sep + "'");
            ExpectTexts(CalculateDistance, row.entry, UnitIndex(row.unit), sep,
                        {row.km, row.au, row.lightYear, row.parsec});
        }
    }
}

TEST(CalculateDistance, RejectedEntriesGiveTheMessageAndFourZeros) {
    for (char sep : kSeparators) {
        // These fail for different reasons (no digits, text left over, out of range), but the
        // calculation reports them all with the same message.
        for (const char* entry : {"", "km", "1.2.3", "abc", "1e5000", "2e4932"}) {
            SCOPED_TRACE(std::string(entry) + " / '" + sep + "'");
            const ConversionOutcome out = CalculateDistance(WithSeparator(entry, sep), 0, sep);
            EXPECT_EQ(out.message, kNotANumberMessage);
            // A rejected entry gives a bare "0", unlike an accepted zero, whose texts are
            // "0.00000E+00".
            for (const std::string& text : out.texts) {
                EXPECT_EQ(text, "0");
            }
        }
    }
}

TEST(CalculateDistance, OverflowOnlyInTheFirstMultiplication) {
    // clang-format off
    const std::pair<const char*, DistanceUnit> overflowing[] = {
        {"3.9e4918",  kParsec},
        {"1.26e4919", kLightYear},
        {"8e4923",    kAstronomicalUnit},
    };
    // Just below the same bound: 3.8e4918 * 3.08e13 = 1.1704e4932 still fits. Changing a factor to
    // kilometres means working out both lists again.
    const std::pair<const char*, DistanceUnit> fitting[] = {
        {"3.8e4918",  kParsec},
        {"1.25e4919", kLightYear},
        {"7.9e4923",  kAstronomicalUnit},
        {"1.18e4932", kKilometre},   // a km entry never overflows
    };
    // clang-format on
    for (const auto& [entry, unit] : overflowing) {
        SCOPED_TRACE(entry);
        EXPECT_THROW((void)CalculateDistance(entry, UnitIndex(unit), '.'), EOverflow);
    }
    for (const auto& [entry, unit] : fitting) {
        SCOPED_TRACE(entry);
        EXPECT_NO_THROW((void)CalculateDistance(entry, UnitIndex(unit), '.'));
    }
}

TEST(CalculateDistance, UnitOutsideRangeIsAProgrammingError) {
    // The nearest indices on either side of the valid 0 to 3. The entry "0" is readable, so only
    // the unit can cause the exception.
    for (int unit : {-1, 4}) {
        EXPECT_THROW((void)CalculateDistance("0", unit, '.'), std::invalid_argument);
    }
}

// Every stored factor is the extended value nearest to the number it stands for, as MPFR rounds
// it once to the format (support/reference.h).
TEST(DistanceFactors, AreTheNearestExtendedValues) {
#if NEBOKAL_HAVE_MPFR
    for (int row = 0; row < kDistanceUnitCount; ++row) {
        for (int column = 0; column < kDistanceUnitCount; ++column) {
            // The diagonal, a unit converted to itself, is not compared with the reference.
            if (row != column) {
                SCOPED_TRACE(std::to_string(row) + " to " + std::to_string(column));
                EXPECT_EQ(testing::Bits(DistanceFactors[static_cast<std::size_t>(row)]
                                                       [static_cast<std::size_t>(column)]),
                          testing::ReferenceDistanceFactor(row, column));
            }
        }
    }
#else
    GTEST_SKIP() << "left out: needs MPFR, which this platform's build does not have";
#endif
}

}  // namespace
}  // namespace nebokal
