// Fuzzes CalculateDistance with the separator and the unit index taken from the input.
// Beyond no crash, no undefined behaviour and no leak:
//   - an index outside 0-3 throws std::invalid_argument and nothing else;
//   - a message comes exactly when the entry is rejected, and then every text is "0";
//   - EOverflow comes only from an entry in AU, light-years or parsecs at the top of the range
//     (about 8e4923, 1.26e4919 and 3.9e4918 and above), never from kilometres;
//   - every value is the one MPFR, set up as the 80-bit format, gives for the entry times the
//     factor, the number the factor stands for rounded once;
//   - no text shows INF or NAN, and each text is an accepted entry that reads back within half a
//     unit of its last digit of the value it shows.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "conversion/distance.h"
#include "input.h"
#include "properties.h"
#include "support/reference.h"

using namespace nebokal;
using namespace nebokal::fuzzing;

namespace {

// Both layouts keep at most six significant digits.
constexpr int kLayoutPrecision = 6;

// Entries below these in magnitude never overflow (7.9e4923 AU, 1.25e4919 light-years and
// 3.8e4918 parsecs); a kilometre entry never does.
const std::optional<testing::X87> kOverflowFloor[4] = {
    std::nullopt, testing::HexFloat("0xe.42768e1b85f22cap+16353"),
    testing::HexFloat("0xe.c96440ebeed5892p+16337"),
    testing::HexFloat("0x8.fd84a25a3300ce4p+16336")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Call call;
    const std::optional<ConversionOutcome> result =
        DecodeAndRun(data, size, call, CalculateDistance, [](const Call& c) {
            return kOverflowFloor[static_cast<std::size_t>(std::clamp(c.index, 0, 3))];
        });
    if (!result) {
        return 0;
    }
    const ConversionOutcome& outcome = *result;

    const EntryNumber x = ReadEntryNumber(call.entry, call.separator);
    Require(static_cast<bool>(outcome.message) == !x, "a message exactly for a rejected entry");
    if (outcome.message) {
        Require(*outcome.message == kNotANumberMessage, "the wrong message");
        RequireZeroTexts(outcome);
        return 0;
    }
    const auto& row = DistanceFactors[static_cast<std::size_t>(call.index)];
    const std::array<std::optional<testing::X87>, 4> reference =
        testing::ReferenceDistances(testing::Bits(x.value), call.index);
    for (std::size_t i = 0; i < 4; ++i) {
        const Extended value =
            static_cast<int>(i) == call.index ? x.value : ext::Mul(x.value, row[i]);
        RequireSameAsReference(value, reference[i], "the value in unit " + std::to_string(i));
        CheckResultText(outcome.texts[i], value, call.separator, kLayoutPrecision);
    }
    return 0;
}
