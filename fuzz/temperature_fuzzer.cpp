// Fuzzes CalculateTemperature with the separator and the scale index taken from the input.
// Beyond no crash, no undefined behaviour and no leak:
//   - an index outside 0-3 throws std::invalid_argument and nothing else;
//   - a message comes exactly when the entry is rejected ("GRESKA !!! Unet podatak nije broj") or
//     when the Celsius value is below -273, and then every text is "0";
//   - EOverflow comes only for entries of 1e4931 and above in magnitude;
//   - no text shows INF or NAN, and each text is an accepted entry that reads back within half a
//     unit of its last digit of the value it shows.
#include <cmath>
#include <stdexcept>

#include "conversion/temperature.h"
#include "fuzz/input.h"
#include "fuzz/properties.h"

using namespace nebokal;
using namespace nebokal::fuzzing;

namespace {

// Both layouts keep at most six significant digits.
constexpr int kLayoutPrecision = 6;

// Entries below this in magnitude never overflow in any scale.
constexpr long double kOverflowFloor = 1e4931L;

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
    for (std::size_t i = 0; i < values.size(); ++i) {
        CheckResultText(outcome.texts[i], values[i], call.separator, kLayoutPrecision);
    }
    return 0;
}
