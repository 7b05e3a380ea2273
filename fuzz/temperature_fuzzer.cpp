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
#include "support/reference.h"

using namespace nebokal;
using namespace nebokal::fuzzing;

namespace {

// Both layouts keep at most six significant digits.
constexpr int kLayoutPrecision = 6;

// Entries below this in magnitude (1e4931) never overflow in any scale.
const testing::X87 kOverflowFloor = testing::HexFloat("0xa.c23c22116cbf8a4p+16377");

// Each of the four values is the one MPFR gives for the calculation's steps.
void RequireReferenceValues(Extended x, int index, const std::array<Extended, 4>& values) {
    const std::optional<testing::X87> c = testing::ReferenceCelsius(testing::Bits(x), index);
    RequireSameAsReference(values[0], c, "Celsius");
    const std::array<std::optional<testing::X87>, 4> scales = testing::ReferenceScales(*c);
    const char* const names[] = {"Celsius", "Kelvin", "Reaumur", "Fahrenheit"};
    for (std::size_t i = 1; i < values.size(); ++i) {
        RequireSameAsReference(values[i], scales[i], names[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Call call;
    const std::optional<ConversionOutcome> result = DecodeAndRun(
        data, size, call, CalculateTemperature, [](const Call&) { return kOverflowFloor; });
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
        RequireZeroTexts(outcome);
        return 0;
    }
    const std::array<Extended, 4> values = CelsiusToScales(TempToCelsius(x.value, call.index));
    RequireReferenceValues(x.value, call.index, values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        CheckResultText(outcome.texts[i], values[i], call.separator, kLayoutPrecision);
    }
    return 0;
}
