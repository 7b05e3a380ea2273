// Entry reading: what is accepted, what is rejected and why.
// SPDX-License-Identifier: MIT
#include "conversion/entry.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/decimal_reader.h"
#include "support/bridge.h"
#include "support/separator.h"
#include "support/x87.h"

namespace nebokal {
namespace {

using testing::Bits;
using testing::HexFloat;
using testing::kSeparators;
using testing::Value;
using testing::WithSeparator;
using testing::X87;

// Checks the reading of an entry into an extended value, bit for bit, and the reason given when
// the reading fails. The tables of accepted and rejected entries are run with each separator,
// WithSeparator rewriting the full stops they are written with. An EntryNumber converts to true
// when a value was read, so the tests assert that before they look at the value, and look at the
// error only for rejected entries. The remaining tests cover what a short table row cannot:
// entries thousands of digits long, and agreement with the exact decimal reader on short ones.
struct Accepted {
    const char* text;
    // Hexadecimal states the binary value directly, so the expectation does not depend on another
    // decimal conversion: 0xC.8p0 is 12.5, and 0x8p-4 is 8 / 16 = 0.5.
    const char* value;  // the exact expected value in hexadecimal
    const char* why;
};

// clang-format off
const Accepted kAccepted[] = {
    {"12",            "0xCp0",                      "plain integer"},
    {"  12  ",        "0xCp0",                      "spaces before and after"},
    {"+12",           "0xCp0",                      "explicit plus"},
    {"-12.5",         "-0xC.8p0",                   "sign and fraction"},
    {".",             "0x0p0",                      "a lone separator reads as 0"},
    {"-.",            "-0x0p0",                     "a signed lone separator too"},
    {".5",            "0x8p-4",                     "no integer digits"},
    {"5.",            "0x5p0",                      "no fraction digits"},
    {"5e",            "0x5p0",                      "E without digits is exponent 0"},
    {"5E+",           "0x5p0",                      "E and sign without digits"},
    {"1e3",           "0x3E8p0",                    "exponent"},
    {"1E-3",          "0x8.3126e978d4fdf3bp-13",    "negative exponent, correctly rounded"},
    {"1e0000000005",  "0x186A0p0",                  "leading zeros do not stop the exponent"},
    {"1e499",         "0xc.7c265ea160544acp+1654",  "the last exponent below the stop"},
    {"1e-5000",       "0x0p0",                      "far below the range reads as 0"},
    {"1e-4950",       "0x3p-16445",                 "a denormal, rounded to the nearest one"},
    {"1e-4952",       "0x0p0",                      "below half the smallest denormal: 0"},
    {"1.18973149535723176502e4932", "0xFFFFFFFFFFFFFFFFp16320", "the largest finite value"},
    {"3.6451995318824746e-4951",    "0x1p-16445",               "the smallest denormal"},
    {"0.1",           "0xc.ccccccccccccccdp-7",     "one rounding, not 1 / 10 in double"},
};
// clang-format on

TEST(ReadEntryNumber, AcceptedWithBothSeparators) {
    for (char sep : kSeparators) {
        for (const Accepted& row : kAccepted) {
            SCOPED_TRACE(std::string(row.text) + " / '" + sep + "': " + row.why);
            const EntryNumber n = ReadEntryNumber(WithSeparator(row.text, sep), sep);
            // Stops the test here on a rejection, since the value compared next has a meaning only
            // after a successful reading.
            ASSERT_TRUE(n);
            EXPECT_EQ(testing::Describe(Bits(n.value)), testing::Describe(HexFloat(row.value)));
        }
    }
}

// Ties the table's two edge literals to the named constants. The largest value has 64 one bits
// scaled by 2^16320. The smallest denormal is 2^-16445, so 1e-4950, about 2.74 times as large,
// rounds to 3 of them.
TEST(ReadEntryNumber, TheTableSpeaksOfTheFormatsEdges) {
    EXPECT_EQ(HexFloat("0xFFFFFFFFFFFFFFFFp16320"), testing::kMaxFinite);
    EXPECT_EQ(HexFloat("0x1p-16445"), testing::kTrueMin);
}

TEST(ReadEntryNumber, NegativeZeroKeepsItsSign) {
    const EntryNumber n = ReadEntryNumber("-0", '.');
    ASSERT_TRUE(n);
    // The bits are compared because -0 and 0 are equal as floating-point numbers, so a lost sign
    // would go unnoticed.
    EXPECT_EQ(Bits(n.value), testing::kNegativeZero);
}

struct Rejected {
    // A std::string rather than a character pointer, so that the row with a NUL byte keeps its
    // full length of 2. As a C string it would end after the "1" and be a valid entry.
    std::string text;
    // The reasons follow how far the reading gets: no number at the start, a number with
    // characters left behind it, or a complete number too large for the format.
    EntryError error;
    const char* why;
};

// The exponent rows depend on when digits stop being taken. For 1e5000 the value reaches 500 after
// three digits, so the last 0 is left over as trailing text. For 1e4990 it is still 499 at that
// point, so the 0 is taken and the number is out of range. The last row pairs with the largest
// accepted entry: the mantissa ending in 6502 reads as the maximum, the one ending in 6515 rounds
// past it.
TEST(ReadEntryNumber, RejectedWithTheirReason) {
    // clang-format off
    const Rejected rows[] = {
        {"",              EntryError::kNoDigits,     "empty"},
        {"   ",           EntryError::kNoDigits,     "spaces only"},
        {"-",             EntryError::kNoDigits,     "a lone minus"},
        {"e5",            EntryError::kNoDigits,     "exponent without a number"},
        {"abc",           EntryError::kNoDigits,     "a word"},
        {"INF",           EntryError::kNoDigits,     "no infinity"},
        {"nan",           EntryError::kNoDigits,     "no NaN"},
        {"0x10",          EntryError::kTrailingText, "no hexadecimal"},
        {"12a",           EntryError::kTrailingText, "a letter after the number"},
        {"1 000",         EntryError::kTrailingText, "no thousands separators"},
        {"1.2.3",         EntryError::kTrailingText, "a second separator"},
        {"\t12",          EntryError::kNoDigits,     "a tab is not a space"},
        {"12\t",          EntryError::kTrailingText, "nor after the number"},
        {std::string("1\0", 2), EntryError::kTrailingText, "a NUL byte"},
        {"--1",           EntryError::kNoDigits,     "two signs"},
        {"1e5000",        EntryError::kTrailingText, "the exponent stops at 500, a 0 is left"},
        {"1e4990",        EntryError::kOutOfRange,   "taken whole (499 < 500), then too large"},
        {"2e4932",        EntryError::kOutOfRange,   "beyond the largest value"},
        {"1e4933",        EntryError::kOutOfRange,   "beyond the largest value"},
        {"-2e4932",       EntryError::kOutOfRange,   "beyond it on the negative side"},
        {"1.18973149535723176515e4932", EntryError::kOutOfRange, "half an ulp above the largest rounds up"},
    };
    // clang-format on
    for (char sep : kSeparators) {
        for (const Rejected& row : rows) {
            SCOPED_TRACE(row.text + " / '" + sep + "': " + row.why);
            const EntryNumber n = ReadEntryNumber(WithSeparator(row.text, sep), sep);
            EXPECT_FALSE(n);
            // The reason is compared as well, since the distance calculation's single message for
            // failed entries would hide a wrong one.
            EXPECT_EQ(n.error, row.error);
        }
    }
}

// Only the separator passed in counts as the point. The other one must make the whole entry fail,
// rather than let it be read as 1 or 1.5.
TEST(ReadEntryNumber, TheOtherSeparatorIsNotANumber) {
    EXPECT_FALSE(ReadEntryNumber("1,5", '.'));
    EXPECT_FALSE(ReadEntryNumber("1.5", ','));
}

TEST(ReadEntryNumber, LongEntriesReadExactly) {
    // 30,000 digits of 1 followed by the exponent that brings it back to about 1.111...
    const std::string ones(30000, '1');
    // The digits alone are about 1.1e29999, far beyond the largest finite value, so they cannot be
    // gathered in the extended format first and scaled afterwards. Digits and exponent have to be
    // weighed together before the range is judged.
    const EntryNumber n = ReadEntryNumber(ones + "e-29999", '.');
    ASSERT_TRUE(n);
    EXPECT_EQ(Bits(n.value), HexFloat("0x8.e38e38e38e38e39p-3"));  // 10/9
    // A negative exponent takes every digit: huge ones read as 0, but only where the digits
    // before it cannot bring the value back into range.
    const EntryNumber huge = ReadEntryNumber("-7e-99999999999999999999999999", '.');
    ASSERT_TRUE(huge);
    EXPECT_EQ(Bits(huge.value), testing::kNegativeZero);
    // The opposite case: an exponent of -6000 alone would give zero, but the 6000 zeros before it
    // cancel it and the result is exactly 1.
    const EntryNumber back = ReadEntryNumber("1" + std::string(6000, '0') + "e-6000", '.');
    ASSERT_TRUE(back);
    EXPECT_EQ(Bits(back.value), testing::kOne);
    // This is 1e-30001, written without an exponent. Too small is not an error: it reads as 0,
    // while too large is rejected.
    const std::string tiny = "0." + std::string(30000, '0') + "1";
    const EntryNumber z = ReadEntryNumber(tiny, '.');
    ASSERT_TRUE(z);
    EXPECT_EQ(Bits(z.value), testing::kZero);
}

// One operation is enough in that range because both operands are exact: 19 digits stay below
// 2^64, and 10^27 is 5^27 * 2^27 with 5^27 also below 2^64, so the result is rounded once. 5^28 no
// longer fits. Digits after the point count towards the power: 123456789.0123456789e-18 is a
// 19-digit integer times 10^-28, just outside.
TEST(ReadEntryNumber, ShortEntriesReadAsTheExactReaderReadsThem) {
    // Entries of up to 19 digits with a power of ten up to 27 may be read through one hardware
    // operation; the exact reader alone is the reference, at the edges of that range and just past
    // them.
    // clang-format off
    const char* const texts[] = {
        "1234567890123456789e27",   "1234567890123456789e-27",  "9999999999999999999e27",
        "9999999999999999999e-27",  "0.1",                      "-0.3",
        "12345678901234567890e27",  "1234567890123456789e28",   "1234567890123456789e-28",
        "123456789.0123456789e-18", "0.000000000000000000000000001", "7e-27",
    };
    // clang-format on
    for (const char* text : texts) {
        const EntryNumber n = ReadEntryNumber(text, '.');
        ASSERT_TRUE(n) << text;
        // The exact reader gets the same text directly, which works because these entries have no
        // spaces and use a full stop.
        const ExtendedBits exact = ReadDecimalBits(text);
        ASSERT_FALSE(exact.overflow) << text;
        // Its significand and sign with exponent are put into an X87, so that both readings are
        // compared as bit patterns and a difference in the last bit shows.
        EXPECT_EQ(Bits(n.value), (X87{exact.significand, exact.signExponent})) << text;
    }
}

}  // namespace
}  // namespace nebokal
