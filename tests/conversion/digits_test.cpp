// The digit rule and the two result layouts, one rounding rule per row.
// SPDX-License-Identifier: MIT
#include "conversion/digits.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/distance.h"
#include "conversion/entry.h"
#include "conversion/temperature.h"
#include "support/bridge.h"
#include "support/x87.h"

namespace nebokal {
namespace {

using testing::Value;

// Turns a row's decimal text into the Extended that the digit and layout functions take. The
// separator is '.' here even when the result is laid out with a comma. A refused entry is recorded
// as a failure, but the test goes on with whatever value came back.
Extended Read(const char* text) {
    const EntryNumber n = ReadEntryNumber(text, '.');
    EXPECT_TRUE(n) << text;
    return n.value;
}

// The expected digits and exponent E stand for 0.DIGITS times 10^E: "3778" with E = 2 is 37.78,
// and "4" with E = -2 is 0.004. Zero is the empty string with E = 0 and no sign.
struct DigitsRow {
    const char* value;
    int precision;
    int decimals;
    const char* digits;
    int exponent;
    bool negative;
    const char* why;
};

// In these rows the number of digits kept, n, is the smaller of the precision and E plus the
// decimals. For 9.995 with two decimals E is 1, so n = 3: 999 is kept, the dropped 5 carries
// through, and the result is "1" with E = 2. For 0.001 with one decimal E is -2, so n = -1 and
// nothing is left.
TEST(DecimalDigits, RulesAndTheHeaderExamples) {
    // clang-format off
    const DigitsRow rows[] = {
        {"37.78",    6,  2,               "3778",   2,  false, "header example"},
        {"0.004",    18, 18,              "4",      -2, false, "header example: E = -2"},
        {"0.005",    6,  2,               "1",      -1, false, "n = 0 with a carry gives 1 and E + 1"},
        {"-0.004",   6,  2,               "",       0,  false, "rounds away entirely: no sign"},
        {"9.995",    6,  2,               "1",      2,  false, "carry through every digit"},
        {"999999.5", 6,  2,               "1",      7,  false, "carry that adds an integer digit"},
        {"1000273",  6,  kNoDecimalLimit, "100027", 7,  false, "header example"},
        {"0",        6,  2,               "",       0,  false, "zero has no digits"},
        {"-0",       6,  2,               "",       0,  false, "negative zero has no sign"},
        {"-2.5",     1,  2,               "3",      1,  true,  "half away from zero, not to even"},
        {"0.0049",   6,  2,               "",       0,  false, "n = 0, first dropped digit 4"},
        {"0.001",    6,  1,               "",       0,  false, "n < 0 is zero"},
        {"123.4",    6,  0,               "123",    3,  false, "no decimals"},
        {"1.5",      18, 18,              "15",     1,  false, "trailing zeros dropped"},
    };
    // clang-format on
    for (const DigitsRow& row : rows) {
        SCOPED_TRACE(std::string(row.value) + ": " + row.why);
        const DecimalDigitsResult d = DecimalDigits(Read(row.value), row.precision, row.decimals);
        EXPECT_EQ(d.Digits(), row.digits);
        EXPECT_EQ(d.exponent, row.exponent);
        EXPECT_EQ(d.negative, row.negative);
    }
}

TEST(DecimalDigits, TieAtTheEighteenthDigitGoesToEven) {
    // Integers below 2^64 are exact, so these have a 5 exactly in the 19th place.
    // clang-format off
    const std::pair<Extended, const char*> rows[] = {
        {1234567890123456785ULL, "123456789012345678"},  // 8 is even: stays
        {1234567890123456775ULL, "123456789012345678"},  // 7 is odd: up to 8
        {1000000000000000005ULL, "1"},                   // 0 is even: stays, zeros dropped
        {1000000000000000015ULL, "100000000000000002"},  // 1 is odd: up
    };
    // clang-format on
    for (const auto& [value, digits] : rows) {
        SCOPED_TRACE(digits);
        // With the full eighteen digits asked for and no limit on decimals, no shorter cut
        // follows. The tie rule seen here, to even, is therefore that of the eighteen-digit
        // rounding itself, unlike the half away from zero of the shorter cuts above.
        const DecimalDigitsResult d = DecimalDigits(value, kSignificantDigits, kNoDecimalLimit);
        EXPECT_EQ(d.Digits(), digits);
    }
}

TEST(DecimalDigits, DenormalsAreZero) {
    // A zero exponent field with every bit below the integer bit set: one step under the smallest
    // normal value, which closes this test. The pair pins the boundary from both sides.
    const testing::X87 largestDenormal{testing::kIntegerBit - 1, 0};
    for (const testing::X87 v :
         {testing::kTrueMin, Negated(testing::kTrueMin), testing::HexFloat("0x1p-16383")}) {
        SCOPED_TRACE(testing::Describe(v));
        const DecimalDigitsResult d = DecimalDigits(Value(v), 6, kNoDecimalLimit);
        EXPECT_TRUE(d.IsZero());
        // Holds for the negated denormal too: the sign goes together with the digits.
        EXPECT_FALSE(d.negative);
        EXPECT_EQ(d.exponent, 0);
    }
    // Had digits been made of this value, the text would show an exponent near -4951 instead of
    // the plain zero.
    EXPECT_EQ(DistanceText(Value(testing::kTrueMin), '.'), "0.00000E+00");
    EXPECT_EQ(DistanceText(Value(Negated(testing::HexFloat("0x1p-16384"))), '.'), "0.00000E+00");
    EXPECT_EQ(DistanceText(Value(largestDenormal), '.'), "0.00000E+00");
    // The smallest normal value is not a denormal.
    EXPECT_EQ(DistanceText(Value(testing::kMinNormal), '.'), "3.36210E-4932");
}

struct TextRow {
    const char* value;
    const char* text;
    const char* why;
};

// Each row's value, read exactly, laid out with a full stop as the separator.
template <std::size_t N>
void ExpectLayouts(const TextRow (&rows)[N], std::string (*layout)(Extended, char)) {
    // The array is taken by reference so that its length is deduced and the loop covers each row.
    // The layout is a parameter because both text functions share one signature.
    for (const TextRow& row : rows) {
        SCOPED_TRACE(std::string(row.value) + ": " + row.why);
        EXPECT_EQ(layout(Read(row.value), '.'), row.text);
    }
}

// The layout is chosen by the exponent after rounding: 999999.5 has six integer digits, but its
// carry makes E = 7, and more than six switches to the general form. That form prints E - 1, hence
// 1E6. The last row, 3e-4951, is read as a nonzero denormal, so its "0.00" comes from the denormal
// rule and not from the reader.
TEST(TemperatureText, FixedAndGeneralLayouts) {
    // clang-format off
    const TextRow rows[] = {
        {"0",          "0.00",       "zero"},
        {"0.005",      "0.01",       "header example: tie rounds up"},
        {"0.0049",     "0.00",       "just below the tie"},
        {"-0.005",     "-0.01",      "half away from zero on the negative side"},
        {"-0.004",     "0.00",       "no minus sign on a zero"},
        {"9.995",      "10.00",      "carry into a new integer digit"},
        {"9.994",      "9.99",       "no carry"},
        {"0.05",       "0.05",       "a zero before the first digit"},
        {"12345.678",  "12345.70",   "cut to six digits, padded with zero"},
        {"123456.7",   "123457.00",  "six integer digits, no decimals left"},
        {"999999.4",   "999999.00",  "largest fixed layout"},
        {"999999.5",   "1E6",        "a carry switches to the general layout"},
        {"1000000",    "1E6",        "more than six integer digits"},
        {"1000273",    "1.00027E6",  "general layout with a fraction"},
        {"-1234567",   "-1.23457E6", "general layout, negative"},
        {"1e4931",     "1E4931",     "near the top of the range"},
        {"3e-4951",    "0.00",       "a denormal"},
    };
    // clang-format on
    ExpectLayouts(rows, TemperatureText);
    EXPECT_EQ(TemperatureText(Read("1000273"), ','), "1,00027E6");
    // A tie under the other separator: 3777 is kept, the dropped 5 raises it to 3778.
    EXPECT_EQ(TemperatureText(Read("37.775"), ','), "37,78");
}

// Six digits are shown, padded with zeros, and the printed exponent is E - 1 with a sign and at
// least two digits. 9999995 has E = 7; its carry gives "1" with E = 8, printed as E+07. Zero needs
// its own case, since its E of 0 would otherwise print as E-01.
TEST(DistanceText, ScientificLayout) {
    // clang-format off
    const TextRow rows[] = {
        {"0",            "0.00000E+00",   "zero: exponent 0, no sign"},
        {"-0",           "0.00000E+00",   "negative zero"},
        {"1",            "1.00000E+00",   "one"},
        {"1234565",      "1.23457E+06",   "tie at the sixth digit rounds up"},
        {"1234564.9",    "1.23456E+06",   "just below it"},
        {"-1234565",     "-1.23457E+06",  "half away from zero"},
        {"9999995",      "1.00000E+07",   "carry raises the exponent"},
        {"0.5",          "5.00000E-01",   "negative exponent"},
        {"1e-10",        "1.00000E-10",   "two digits already"},
        {"1e100",        "1.00000E+100",  "three exponent digits"},
        {"1e-4000",      "1.00000E-4000", "four exponent digits"},
    };
    // clang-format on
    ExpectLayouts(rows, DistanceText);
    EXPECT_EQ(DistanceText(Read("4.2"), ','), "4,20000E+00");
}

}  // namespace
}  // namespace nebokal
