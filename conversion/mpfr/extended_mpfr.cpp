// The MPFR backend's operations. Every value is handed to MPFR in place, as one 64-bit limb, so an
// operation allocates nothing; MPFR's exponent range is set to the 80-bit format's for the
// operation and given back afterwards.
// SPDX-License-Identifier: MIT
#include "conversion/extended_mpfr.h"

#include <mpfr.h>

#include <climits>

namespace nebokal::mpfr_backend {
namespace {

static_assert(sizeof(mp_limb_t) * CHAR_BIT == 64 && GMP_NUMB_BITS == 64,
              "the MPFR backend holds a significand in one 64-bit limb");

constexpr mpfr_prec_t kPrecision = 64;
// MPFR writes a value as 0.1b...b x 2^e. The largest extended value is just below 2^16384, the
// smallest denormal 2^-16445 = 0.1b x 2^-16444.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEmin = -16444;
// A normal value with biased exponent b is 0.1b...b x 2^(b - kExponentOffset).
constexpr int kExponentOffset = Extended::kBias - 1;

// Sets the 80-bit format's exponent range for as long as it lives.
class FormatRange {
  public:
    FormatRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~FormatRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

  private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// An MPFR number over a limb of its own.
class Number {
  public:
    Number() {
        mpfr_custom_init(&limb_, kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, &limb_);
    }
    explicit Number(Extended v) {
        const int sign = v.Negative() ? -1 : 1;
        if (v.Significand() == 0) {
            mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, kPrecision, &limb_);
            return;
        }
        // A denormal (biased exponent 0) has the exponent of the smallest normal.
        const int biased = v.BiasedExponent() == 0 ? 1 : v.BiasedExponent();
        const int shift = std::countl_zero(v.Significand());
        limb_ = static_cast<mp_limb_t>(v.Significand() << shift);
        mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, biased - kExponentOffset - shift,
                             kPrecision, &limb_);
    }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }

    // The rounded value back in the 80-bit layout; a non-finite one throws EOverflow.
    Extended ToExtended() const {
        const int kind = mpfr_custom_get_kind(value_);
        const bool negative = kind < 0;
        const std::uint16_t sign = negative ? Extended::kSignBit : 0;
        switch (negative ? -kind : kind) {
            case MPFR_ZERO_KIND:
                return Extended::FromBits(0, sign);
            case MPFR_REGULAR_KIND:
                break;
            default:  // infinity or NaN
                throw EOverflow();
        }
        const int biased = static_cast<int>(mpfr_custom_get_exp(value_)) + kExponentOffset;
        if (biased >= 1) {
            return Extended::FromBits(limb_, static_cast<std::uint16_t>(sign | biased));
        }
        // After subnormalizing, the bits shifted out here are zero.
        return Extended::FromBits(limb_ >> (1 - biased), sign);
    }

  private:
    mp_limb_t limb_ = 0;
    mpfr_t value_;
};

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

Extended Apply(Operation operation, Extended a, Extended b) {
    const FormatRange range;
    Number x(a);
    Number y(b);
    Number result;
    int inexact = operation(result.get(), x.get(), y.get(), MPFR_RNDN);
    inexact = mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
    static_cast<void>(inexact);
    return result.ToExtended();
}

}  // namespace

Extended Add(Extended a, Extended b) {
    return Apply(mpfr_add, a, b);
}
Extended Sub(Extended a, Extended b) {
    return Apply(mpfr_sub, a, b);
}
Extended Mul(Extended a, Extended b) {
    return Apply(mpfr_mul, a, b);
}
Extended Div(Extended a, Extended b) {
    return Apply(mpfr_div, a, b);
}

bool Less(Extended a, Extended b) {
    Number x(a);
    Number y(b);
    return mpfr_less_p(x.get(), y.get()) != 0;
}

Extended ReadDecimal(const char* text, bool* overflow) {
    const FormatRange range;
    Number result;
    int inexact = mpfr_strtofr(result.get(), text, nullptr, 10, MPFR_RNDN);
    inexact = mpfr_check_range(result.get(), inexact, MPFR_RNDN);
    inexact = mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
    static_cast<void>(inexact);
    *overflow = mpfr_inf_p(result.get()) != 0;
    if (*overflow) {
        return {};
    }
    return result.ToExtended();
}

int SignificantDigits(Extended magnitude, char* out) {
    Number x(magnitude);
    // Room for the digits, a sign and the terminating NUL.
    char text[kSignificantDigits + 2];
    mpfr_exp_t exponent = 0;
    mpfr_get_str(text, &exponent, 10, kSignificantDigits, x.get(), MPFR_RNDN);
    for (int i = 0; i < kSignificantDigits; ++i) {
        out[i] = text[i];
    }
    return static_cast<int>(exponent);
}

}  // namespace nebokal::mpfr_backend
