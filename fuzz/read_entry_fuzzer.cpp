// Fuzzes the reading of an entry. Beyond no crash, no undefined behaviour and no leak:
//   - an accepted entry reads as MPFR's correctly rounded reading of the same number;
//   - spaces around it and the other separator (with the other separator given) change nothing.
#include <mpfr.h>

#include <cstring>
#include <string>

#include "conversion/entry.h"
#include "fuzz/input.h"
#include "fuzz/properties.h"

using namespace nebokal;
using namespace nebokal::fuzzing;

namespace {

bool SameBits(Extended a, Extended b) {
    const long double x = ext::ToNative(a);
    const long double y = ext::ToNative(b);
    return std::memcmp(&x, &y, 10) == 0;
}

// MPFR's reading of an accepted entry, rounded once to the 80-bit format.
long double ReferenceReading(std::string text, char separator, bool* overflow) {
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
    const std::string number = mantissa + "e" + exponent;
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t x;
    mpfr_init2(x, 64);
    int inexact = mpfr_strtofr(x, number.c_str(), nullptr, 10, MPFR_RNDN);
    inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    *overflow = mpfr_inf_p(x) != 0;
    const long double value = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return value;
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
        bool overflow = false;
        const long double reference = ReferenceReading(text, call.separator, &overflow);
        Require(!overflow, "accepted although out of range: " + text);
        const long double ours = ext::ToNative(n.value);
        Require(std::memcmp(&ours, &reference, 10) == 0 || (ours == 0 && reference == 0),
                "reading differs from MPFR: " + text);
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
