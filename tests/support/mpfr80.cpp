// The MPFR reference of the tests, on the format's bits.
// SPDX-License-Identifier: MIT
#include "support/mpfr80.h"

#include <cstdint>

namespace nebokal::testing {
namespace {

constexpr mpfr_prec_t kPrecision = 64;

}  // namespace

FormatRange::FormatRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
}

FormatRange::~FormatRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
}

void SetX87(mpfr_t x, X87 v) {
    // value = significand x 2^(biased - bias - 63), with a denormal's exponent that of the
    // smallest normal.
    const int biased = BiasedExponent(v) == 0 ? 1 : BiasedExponent(v);
    mpfr_set_uj_2exp(x, v.significand, biased - kBias - 63, MPFR_RNDN);
    if (SignBit(v)) {
        mpfr_neg(x, x, MPFR_RNDN);
    }
}

X87 ToX87(mpfr_srcptr x) {
    const bool negative = mpfr_signbit(x) != 0;
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (mpfr_zero_p(x)) {
        return {0, sign};
    }
    // x = 0.1b...b x 2^e: the 64 bits as an integer, then the biased exponent.
    mpfr_t y;
    mpfr_init2(y, kPrecision);
    mpfr_abs(y, x, MPFR_RNDN);
    const long e = mpfr_get_exp(y);
    mpfr_set_exp(y, 64);
    std::uint64_t significand = mpfr_get_uj(y, MPFR_RNDN);
    mpfr_clear(y);
    long biased = e - 1 + kBias;
    if (biased <= 0) {
        significand >>= 1 - biased;  // exact after subnormalizing
        biased = 0;
    }
    return {significand, static_cast<std::uint16_t>(sign | biased)};
}

std::optional<X87> ReferenceOperation(Operation operation, X87 a, X87 b) {
    mpfr_t x, y, r;
    mpfr_inits2(kPrecision, x, y, r, static_cast<mpfr_ptr>(nullptr));
    SetX87(x, a);
    SetX87(y, b);
    std::optional<X87> result;
    {
        const FormatRange range;
        int inexact = operation(r, x, y, MPFR_RNDN);
        inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
        mpfr_subnormalize(r, inexact, MPFR_RNDN);
        if (mpfr_number_p(r)) {
            result = ToX87(r);
        }
    }
    mpfr_clears(x, y, r, static_cast<mpfr_ptr>(nullptr));
    return result;
}

std::optional<X87> ReferenceRead(const std::string& text) {
    const FormatRange range;
    mpfr_t x;
    mpfr_init2(x, kPrecision);
    int inexact = mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
    inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    std::optional<X87> result;
    if (mpfr_number_p(x)) {
        result = ToX87(x);
    }
    mpfr_clear(x);
    return result;
}

ReferenceDigits SignificantDigitsOf(X87 v, int count) {
    mpfr_t x;
    mpfr_init2(x, kPrecision);
    SetX87(x, Magnitude(v));
    mpfr_exp_t e = 0;
    char* s = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(count), x, MPFR_RNDN);
    ReferenceDigits result{s, static_cast<long>(e)};
    mpfr_free_str(s);
    mpfr_clear(x);
    return result;
}

std::string MidpointText(X87 v, std::size_t maxDigits) {
    // Half the gap to the next value away from zero; above the largest value that gap is one
    // unit in the last place as well.
    const int lowest = IsZeroOrDenormal(v) ? 1 - kBias - 63 : Exponent(v) - 63;
    mpfr_t a, b;
    mpfr_inits2(kPrecision + 2, a, b, static_cast<mpfr_ptr>(nullptr));
    SetX87(a, Magnitude(v));
    mpfr_set_ui_2exp(b, 1, lowest - 1, MPFR_RNDN);
    mpfr_add(a, a, b, MPFR_RNDN);
    mpfr_exp_t e;
    char* s = mpfr_get_str(nullptr, &e, 10, maxDigits, a, MPFR_RNDN);
    std::string text = std::string(SignBit(v) ? "-" : "") + "0." + s + "e" + std::to_string(e);
    mpfr_free_str(s);
    mpfr_clears(a, b, static_cast<mpfr_ptr>(nullptr));
    return text;
}

}  // namespace nebokal::testing
