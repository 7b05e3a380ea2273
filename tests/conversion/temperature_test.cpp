// Temperature conversion: the documented rows, the two rejections and the overflows.
// SPDX-License-Identifier: MIT
#include "conversion/temperature.h"
#include "conversion/conversions.h"

#include <gtest/gtest.h>

#include "expect_outcome.h"
#include "support/bridge.h"
#include "support/separator.h"
#include "support/x87.h"

namespace nebokal {
namespace {

using testing::ExpectTexts;
using testing::kSeparators;
using testing::WithSeparator;
using enum TemperatureScale;

// The rows of kRows fill these fields by position, and six of the seven share one type, so
// swapping two fields here would still compile and would check the wrong column.
struct Row {
    const char* entry;
    TemperatureScale scale;
    // Every column follows from the Celsius value: for 80 Reaumur, 80 * 5 / 4 = 100, then 100 +
    // 273 = 373 Kelvin, 100 * 4 / 5 = 80 Reaumur and 100 * 9 / 5 + 32 = 212 Fahrenheit.
    const char* celsius;
    const char* kelvin;
    const char* reaumur;
    const char* fahrenheit;
    // Shown in the trace of a failed row, never compared.
    const char* why;
};

// clang-format off
const Row kRows[] = {
    {"0",         kCelsius,    "0.00",     "273.00",    "0.00",      "32.00",     "freezing point, offset 273"},
    {"100",       kCelsius,    "100.00",   "373.00",    "80.00",     "212.00",    "boiling point"},
    {"100",       kFahrenheit, "37.78",    "310.78",    "30.22",     "100.00",    "(x-32)*5/9, rounded to 2 decimals"},
    {"80",        kReaumur,    "100.00",   "373.00",    "80.00",     "212.00",    "x*5/4"},
    {"-40",       kCelsius,    "-40.00",   "233.00",    "-32.00",    "-40.00",    "Celsius and Fahrenheit meet"},
    {"0",         kKelvin,     "-273.00",  "0.00",      "-218.40",   "-459.40",   "exactly at the bound, accepted"},
    {"12345.678", kCelsius,    "12345.70", "12618.70",  "9876.54",   "22254.20",  "six significant digits, then zeros"},
    {"1000000",   kCelsius,    "1E6",      "1.00027E6", "800000.00", "1.80003E6", "over six integer digits: general layout"},
    {"-0.004",    kCelsius,    "0.00",     "273.00",    "0.00",      "31.99",     "no minus sign on a zero"},
    {"-273",      kCelsius,    "-273.00",  "0.00",      "-218.40",   "-459.40",   "the bound from the Celsius side"},
    {"1e4931",    kKelvin,     "1E4931",   "1E4931",    "8E4930",    "1.8E4931",  "near the top of the range, no overflow"},
};
// clang-format on

TEST(CalculateTemperature, DocumentedRowsWithBothSeparators) {
    for (char sep : kSeparators) {
        for (const Row& row : kRows) {
            // The trace lasts until the end of this pass, so a mismatch reported inside
            // ExpectTexts still names its row. Starting from a std::string makes the + signs join
            // text.
            SCOPED_TRACE(std::string(row.entry) + " / scale " +
                         std::to_string(ScaleIndex(row.scale)) + " / '" + sep + "': " + row.why);
            // The expected texts go in the order of ConversionOutcome::texts: Celsius, Kelvin,
            // Reaumur, Fahrenheit.
            ExpectTexts(CalculateTemperature, row.entry, ScaleIndex(row.scale), sep,
                        {row.celsius, row.kelvin, row.reaumur, row.fahrenheit});
        }
    }
}

// Two kinds of rejection share this table: a number below the bound of its scale (-273.5 against
// -273 Celsius), and an entry that gives no number. An entry too large for Extended, whose top is
// near 1.19e4932, belongs to the second kind, so 2e4932 yields a message and no exception.
struct Failing {
    const char* entry;
    TemperatureScale scale;
    const char* message;
};

// clang-format off
const Failing kFailing[] = {
    {"-0.01",  kKelvin,  kBelowAbsoluteZeroMessage},
    {"-273.5", kCelsius, kBelowAbsoluteZeroMessage},
    {"-1e4000", kFahrenheit, kBelowAbsoluteZeroMessage},
    {"",       kCelsius, kNotANumberMessage},
    {"abc",    kCelsius, kNotANumberMessage},
    {"12a",    kCelsius, kNotANumberMessage},
    {"1 000",  kCelsius, kNotANumberMessage},
    {"1e5000", kCelsius, kNotANumberMessage},
    {"2e4932", kKelvin,  kNotANumberMessage},
};
// clang-format on

TEST(CalculateTemperature, FailuresCarryTheirMessageAndFourZeros) {
    for (char sep : kSeparators) {
        for (const Failing& row : kFailing) {
            SCOPED_TRACE(std::string(row.entry) + " / '" + sep + "'");
            const ConversionOutcome out =
                CalculateTemperature(WithSeparator(row.entry, sep), ScaleIndex(row.scale), sep);
            // ASSERT leaves the test here, because the next line dereferences the optional and
            // must not do so when it is empty.
            ASSERT_TRUE(out.message.has_value());
            EXPECT_EQ(*out.message, row.message);
            for (const std::string& text : out.texts) {
                // A bare "0" marks a failure; a calculated zero reads "0.00", as in kRows.
                EXPECT_EQ(text, "0");
            }
        }
    }
}

TEST(CalculateTemperature, OtherSeparatorIsNotANumber) {
    // An empty optional never equals a message, so this also fails if the entry is accepted.
    EXPECT_EQ(CalculateTemperature("1,5", ScaleIndex(kCelsius), '.').message, kNotANumberMessage);
    EXPECT_EQ(CalculateTemperature("1.5", ScaleIndex(kCelsius), ',').message, kNotANumberMessage);
    // The separator passed in governs both directions: it is read in the entry and written in the
    // result.
    EXPECT_EQ(CalculateTemperature("1,5", ScaleIndex(kCelsius), ',').texts[0], "1,50");
}

TEST(CalculateTemperature, AcceptedEntryForms) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"  12  ", "12.00"},   // spaces on both sides
        {"+12",    "12.00"},   // explicit plus
        {"1e3",    "1000.00"}, // exponent
        {".",      "0.00"},    // a lone separator reads as 0
        {"5e",     "5.00"},    // an E without digits means exponent 0
    };
    // clang-format on
    for (const auto& [entry, celsius] : cases) {
        SCOPED_TRACE(entry);
        const ConversionOutcome out = CalculateTemperature(entry, ScaleIndex(kCelsius), '.');
        // Checked apart from the text, so that an entry wrongly rejected shows up as such.
        EXPECT_FALSE(out.message.has_value());
        EXPECT_EQ(out.texts[0], celsius);
    }
}

// Each entry fits in Extended by itself; a later multiplication exceeds the range. For 2e4931
// Celsius, c * 9 = 1.8e4932 is too large although the final 3.6e4931 would fit, so the cases
// depend on multiplying before dividing. With 1e4931 the product is 9e4931, which passes.
TEST(CalculateTemperature, OverflowRaisesEOverflow) {
    // clang-format off
    const std::pair<const char*, TemperatureScale> cases[] = {
        {"2e4931",   kCelsius},     // c * 9 in the Fahrenheit column
        {"1.1e4932", kFahrenheit},  // (x - 32) * 5
        {"1e4932",   kReaumur},     // x * 5
        {"1.1e4932", kKelvin},      // c * 9 again, after c = x - 273
    };
    // clang-format on
    for (const auto& [entry, scale] : cases) {
        SCOPED_TRACE(entry);
        // A plain try block gives access to the text of the exception, which is checked too.
        try {
            (void)CalculateTemperature(entry, ScaleIndex(scale), '.');
            // Reached when nothing was thrown; it records the failure and lets the remaining cases
            // run.
            ADD_FAILURE() << "no overflow";
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}

TEST(CalculateTemperature, ScaleOutsideRangeIsAProgrammingError) {
    // -1 and 4 lie just outside the valid indexes 0 to 3. The entry "0" is valid, which leaves the
    // scale as the cause of the exception.
    for (int scale : {-1, 4, 1000}) {
        EXPECT_THROW((void)CalculateTemperature("0", scale, '.'), std::invalid_argument);
    }
}

TEST(TempToCelsius, RoundsEachStepInOrder) {
    // (100 - 32) * 5 = 340 is exact, so the result is 340 / 9 rounded once; multiplying 68 by a
    // precomputed 5/9 gives the next value up.
    using testing::Bits;
    using testing::HexFloat;
    const Extended stepwise = TempToCelsius(100, ScaleIndex(kFahrenheit));
    // Compared bit by bit, since both values print as 37.78. The sixteen hex digits fill the
    // 64-bit significand; the next digit of 340 / 9 would be 7, below half, so the last one stays
    // c.
    EXPECT_EQ(Bits(stepwise), HexFloat("0x9.71c71c71c71c71cp+2"));
    // Confirms that the two orders of calculation really differ for this input, without which the
    // check above would prove nothing about order.
    EXPECT_EQ(Bits(ext::Mul(68, Ratio(5, 9))), HexFloat("0x9.71c71c71c71c71dp+2"));
}

// The worked example of the table of conversions (conversion/conversions.h): 100 °F.
TEST(Conversions, TheTemperatureRowGivesTheWorkedExample) {
    // Relies on temperature being the first row of the table; the name check below reveals a
    // reordering.
    const Conversion& temperature = kConversions.front();
    EXPECT_EQ(temperature.name, "temperature");
    const ConversionOutcome outcome = temperature.calculate("100", 2, '.');
    // The extra parentheses keep the commas of the template arguments and the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(outcome.texts, (std::array<std::string, 4>{"37.78", "310.78", "30.22", "100.00"}));
    EXPECT_FALSE(outcome.message);
    // Celsius, Kelvin, Reaumur, Fahrenheit, as the window's choices number them (Kelvin 0,
    // Celsius 1, Fahrenheit 2, Reaumur 3).
    EXPECT_EQ(temperature.textUnits, (std::array<int, 4>{1, 0, 3, 2}));
}

}  // namespace
}  // namespace nebokal
