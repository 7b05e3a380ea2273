// The conversion core as the browser page calls it: one C function over the table of conversions,
// taking and giving UTF-8 text, so that the page moves text and never computes.
//
//   nebokal_calculate(conversion, entry, unit, separator) -> lines joined by '\n':
//     (conversion: its name in conversion/conversions.h; unit: 0-3; separator: a Latin-1 code)
//     kind ("ok", "message" or "error"), the four texts in the conversion's order, the message
//   "ok"       the calculation succeeded; the message line is empty
//   "message"  the calculation refused the entry; the texts are its four "0"
//   "error"    the arithmetic overflowed; the texts are empty, and the page keeps what it shows,
//              as the desktop program's error report does
//
// Example: nebokal_calculate("temperature", "100", 2, '.') gives
// "ok\n37.78\n310.78\n30.22\n100.00\n" (Celsius, Kelvin, Reaumur, Fahrenheit), and
// nebokal_calculate("temperature", "1e4932", 0, '.') gives
// "error\n\n\n\n\nFloating point overflow."
//
// The entry is made 8-bit as the desktop program makes it: each UTF-16 unit beyond Latin-1 becomes
// '?', so a character beyond the Basic Multilingual Plane becomes two.
// SPDX-License-Identifier: MIT
#include <cassert>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conversion/conversions.h"

namespace {

// Latin-1 from UTF-8, as above. A byte that does not continue a sequence reads as one '?'.
std::string EightBitOf(std::string_view utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80    ? 1
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC0 ? 2
                                          : 1;
        std::uint32_t point = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        int taken = 1;
        while (taken < length && i + static_cast<std::size_t>(taken) < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(taken)]) & 0xC0) ==
                   0x80) {
            point = (point << 6) |
                    (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(taken)]) & 0x3Fu);
            ++taken;
        }
        i += static_cast<std::size_t>(taken);
        if (lead >= 0x80 && lead < 0xC0) {
            text += '?';
        } else if (point <= 0xFF) {
            text += static_cast<char>(point);
        } else {
            text.append(point > 0xFFFF ? 2 : 1, '?');
        }
    }
    return text;
}

// UTF-8 from Latin-1.
std::string Utf8Of(std::string_view latin1) {
    std::string text;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// The text the desktop program's error report shows for an error: its message, ending in a full
// stop.
std::string ReportText(std::string message) {
    if (!message.empty() && message.back() > '.') {
        message += '.';
    }
    return message;
}

// The conversion of that name; a name that is none is the page's fault, not the user's.
const nebokal::Conversion& ConversionCalled(std::string_view name) {
    const std::size_t index = nebokal::ConversionIndex(name);
    if (index == nebokal::kConversions.size()) {
        throw std::invalid_argument("no conversion named " + std::string(name));
    }
    return nebokal::kConversions[index];
}

}  // namespace

extern "C" const char* nebokal_calculate(const char* conversion, const char* entry, int unit,
                                         int separator) {
    assert(separator > 0 && separator <= 0xFF);
    // The page reads the result before its next call: one buffer does.
    static std::string result;
    try {
        const nebokal::ConversionOutcome outcome =
            ConversionCalled(conversion)
                .calculate(EightBitOf(entry), unit, static_cast<char>(separator));
        result = outcome.message ? "message" : "ok";
        for (const std::string& text : outcome.texts) {
            result += '\n' + Utf8Of(text);
        }
        result += '\n' + (outcome.message ? Utf8Of(*outcome.message) : std::string());
    } catch (const std::exception& error) {
        result = "error\n\n\n\n\n" + Utf8Of(ReportText(error.what()));
    }
    return result.c_str();
}
