// One line of the digit file: an entry with its separator and unit index, and what both
// calculations make of it, written exactly. Shared by the file's generator and its test.
//
// A line holds 13 fields separated by tabs:
//   separator, unit index, entry,
//   temperature: four texts and a message (empty when there is none),
//   distance:    four texts and a message.
// A calculation that overflows gives no texts ("-" four times) and the message of the error, as
// "EOverflow: Floating point overflow". Entries never hold a tab or a line break.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "conversion/distance.h"
#include "conversion/extended_common.h"
#include "conversion/temperature.h"

namespace nebokal::testing {

inline constexpr char kFieldSeparator = '\t';

template <typename Calculate>
std::string OutcomeFields(Calculate calculate, std::string_view entry, int index, char separator) {
    std::string out;
    try {
        const ConversionOutcome outcome = calculate(entry, index, separator);
        for (const std::string& text : outcome.texts) {
            out += text;
            out += kFieldSeparator;
        }
        out += outcome.message.value_or("");
    } catch (const EOverflow& e) {
        out = std::string("-\t-\t-\t-\tEOverflow: ") + e.what();
    }
    return out;
}

inline std::string OutcomeLine(std::string_view entry, int index, char separator) {
    std::string line;
    line += separator;
    line += kFieldSeparator;
    line += std::to_string(index);
    line += kFieldSeparator;
    line += entry;
    line += kFieldSeparator;
    line += OutcomeFields(CalculateTemperature, entry, index, separator);
    line += kFieldSeparator;
    line += OutcomeFields(CalculateDistance, entry, index, separator);
    return line;
}

}  // namespace nebokal::testing
