// Fuzzes the reading of an entry. Beyond no crash, no undefined behaviour and no leak:
//   - an accepted entry reads as MPFR's correctly rounded reading of the same number;
//   - spaces around it and the other separator (with the other separator given) change nothing.
// SPDX-License-Identifier: MIT
#include <optional>
#include <string>

#include "conversion/entry.h"
#include "input.h"
#include "properties.h"

using namespace nebokal;
using namespace nebokal::fuzzing;

namespace {

bool SameBits(Extended a, Extended b) {
    return testing::Bits(a) == testing::Bits(b);
}

// MPFR's reading of an accepted entry, rounded once to the 80-bit format; nothing where it is
// out of range.
std::optional<testing::X87> ReferenceReading(std::string text, char separator) {
    for (char& c : text) {
        if (c == separator) {
            c = '.';
        }
    }
    const std::size_t first = text.find_first_not_of(' ');
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // "5e", "5e+", "5." and "-." need the parts MPFR asks for: a digit on either side of the
    // point and in the exponent. Zeros at the front of the digits and at the end of the fraction
    // change no value.
    const std::size_t e = text.find_first_of("eE");
    std::string mantissa = text.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : text.substr(e + 1);
    const std::size_t digitsStart = !mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-');
    mantissa.insert(digitsStart, "0");
    if (mantissa.find('.') != std::string::npos) {
        mantissa += '0';
    }
    if (exponent.empty() || exponent == "+" || exponent == "-") {
        exponent += '0';
    }
    // A negative exponent of more than six digits leaves nothing of a short entry; MPFR's own
    // exponent would overflow on such a text.
    const std::size_t significant = exponent.find_first_not_of("+-0");
    if (exponent[0] == '-' && significant != std::string::npos &&
        exponent.size() - significant > 6) {
        exponent = "-1000000";
    }
    return testing::ReferenceRead(mantissa + "e" + exponent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Call call;
    if (!Decode(data, size, call)) {
        return 0;
    }
    const EntryNumber n = ReadEntryNumber(call.entry, call.separator);
    if (!n) {
        return 0;
    }
    const std::string text(call.entry);
    if (text.size() <= 200) {  // MPFR's reading of long texts is slow and checked elsewhere
        const std::optional<testing::X87> reference = ReferenceReading(text, call.separator);
        Require(reference.has_value(), "accepted although out of range: " + text);
        Require(testing::Bits(n.value) == *reference, "reading differs from MPFR: " + text);
    }
    const EntryNumber spaced = ReadEntryNumber("  " + text + "  ", call.separator);
    Require(spaced && SameBits(spaced.value, n.value), "spaces change the reading: " + text);
    const char other = call.separator == '.' ? ',' : '.';
    if (text.find(other) == std::string::npos) {
        std::string swapped = text;
        for (char& c : swapped) {
            if (c == call.separator) {
                c = other;
            }
        }
        const EntryNumber back = ReadEntryNumber(swapped, other);
        Require(back && SameBits(back.value, n.value),
                "the separator changes the reading: " + text);
    }
    return 0;
}
