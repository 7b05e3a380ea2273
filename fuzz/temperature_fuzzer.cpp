// Fuzzes CalculateTemperature with the separator and the scale index taken from the input.
// Beyond no crash, no undefined behaviour and no leak:
//   - an index outside 0-3 throws std::invalid_argument and nothing else;
//   - a message comes exactly when the entry is rejected ("GRESKA !!! Unet podatak nije broj") or
//     when the Celsius value is below -273, and then every text is "0";
//   - EOverflow comes only for entries of 1e4931 and above in magnitude;
//   - no text shows INF or NAN, and each text is an accepted entry that reads back within half a
//     unit of its last digit of the value it shows.
// SPDX-License-Identifier: MIT
#include <array>
#include <cmath>
#include <stdexcept>

#include "conversion/temperature.h"
#include "input.h"
#include "properties.h"

using namespace nebokal;
using namespace nebokal::fuzzing;

namespace {

// Both layouts keep at most six significant digits.
constexpr int kLayoutPrecision = 6;

// Entries below this in magnitude (1e4931) never overflow in any scale.
const testing::X87 kOverflowFloor = testing::HexFloat("0xa.c23c22116cbf8a4p+16377");

// The calculation's steps again in MPFR; nothing where a step overflows.
std::optional<testing::X87> Step(testing::Operation op, const std::optional<testing::X87>& a,
                                 int b) {
    if (!a) {
        return std::nullopt;
    }
    return testing::ReferenceOperation(op, *a, testing::Bits(Extended(b)));
}

void RequireReferenceValues(Extended x, int index, const std::array<Extended, 4>& values) {
    const std::optional<testing::X87> in = testing::Bits(x);
    std::optional<testing::X87> c;
    switch (index) {
        case 0:
            c = Step(mpfr_sub, in, 273);
            break;
        case 1:
            c = in;
            break;
        case 2:
            c = Step(mpfr_div, Step(mpfr_mul, Step(mpfr_sub, in, 32), 5), 9);
            break;
        default:
            c = Step(mpfr_div, Step(mpfr_mul, in, 5), 4);
            break;
    }
    RequireSameAsReference(values[0], c, "Celsius");
    RequireSameAsReference(values[1], Step(mpfr_add, c, 273), "Kelvin");
    RequireSameAsReference(values[2], Step(mpfr_div, Step(mpfr_mul, c, 4), 5), "Reaumur");
    RequireSameAsReference(values[3], Step(mpfr_add, Step(mpfr_div, Step(mpfr_mul, c, 9), 5), 32),
                           "Fahrenheit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Call call;
    if (!Decode(data, size, call)) {
        return 0;
    }
    const std::optional<ConversionOutcome> result =
        RunChecked(call, CalculateTemperature, kOverflowFloor);
    if (!result) {
        return 0;
    }
    const ConversionOutcome& outcome = *result;

    const EntryNumber x = ReadEntryNumber(call.entry, call.separator);
    if (!x) {
        Require(outcome.message == std::string(kNotANumberMessage), "rejected entry, no message");
    } else {
        const Extended c = TempToCelsius(x.value, call.index);
        if (ext::Less(c, kAbsoluteZeroCelsius)) {
            Require(outcome.message == std::string(kBelowAbsoluteZeroMessage),
                    "below absolute zero, no message");
        } else {
            Require(!outcome.message, "a message for a valid temperature");
        }
    }
    if (outcome.message) {
        for (const std::string& t : outcome.texts) {
            Require(t == "0", "a failed outcome's text is not 0");
        }
        return 0;
    }
    const std::array<Extended, 4> values = CelsiusToScales(TempToCelsius(x.value, call.index));
    RequireReferenceValues(x.value, call.index, values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        CheckResultText(outcome.texts[i], values[i], call.separator, kLayoutPrecision);
    }
    return 0;
}
