// The MPFR backend's operations. Every value is handed to MPFR in place, in limbs of its own on
// the stack, so an operation allocates nothing; MPFR's exponent range is set to the 80-bit
// format's for the operation and given back afterwards.
//
// The 64-bit significand fills whole limbs, least significant limb first, as MPFR keeps them: one
// limb where GMP's limbs have 64 bits (x86-64, AArch64, ...), two where they have 32 (i386,
// 32-bit ARM: the high half in limbs[1], with the integer bit at its top).
// SPDX-License-Identifier: MIT
#include "conversion/extended_mpfr.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstdint>

namespace nebokal {
static_assert(ExtendedBackend<MpfrBackend>,
              "the MPFR backend lacks an operation or gives it another type");
}  // namespace nebokal

namespace nebokal::mpfr_backend {
namespace {

constexpr int kSignificandBits = 64;
static_assert(GMP_NAIL_BITS == 0 && GMP_NUMB_BITS == sizeof(mp_limb_t) * CHAR_BIT,
              "the MPFR backend needs limbs without nail bits");
static_assert(kSignificandBits % GMP_NUMB_BITS == 0,
              "the MPFR backend holds a significand in whole limbs of 32 or 64 bits");
constexpr int kLimbs = kSignificandBits / GMP_NUMB_BITS;
using Limbs = std::array<mp_limb_t, kLimbs>;

constexpr Limbs ToLimbs(std::uint64_t significand) {
    Limbs limbs{};
    for (int i = 0; i < kLimbs; ++i) {
        limbs[static_cast<std::size_t>(i)] =
            static_cast<mp_limb_t>(significand >> (i * GMP_NUMB_BITS));
    }
    return limbs;
}
constexpr std::uint64_t FromLimbs(const Limbs& limbs) {
    std::uint64_t significand = 0;
    for (int i = 0; i < kLimbs; ++i) {
        significand |= static_cast<std::uint64_t>(limbs[static_cast<std::size_t>(i)])
                       << (i * GMP_NUMB_BITS);
    }
    return significand;
}
static_assert(FromLimbs(ToLimbs(0x8000000000000001)) == 0x8000000000000001);

constexpr mpfr_prec_t kPrecision = kSignificandBits;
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

// An MPFR number over limbs of its own.
class Number {
  public:
    Number() {
        static_assert(sizeof(Limbs) == kSignificandBits / CHAR_BIT);
        assert(mpfr_custom_get_size(kPrecision) == sizeof(Limbs));
        mpfr_custom_init(limbs_.data(), kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_.data());
    }
    explicit Number(Extended v) {
        const int sign = v.Negative() ? -1 : 1;
        if (v.Significand() == 0) {
            mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, kPrecision, limbs_.data());
            return;
        }
        // A denormal (biased exponent 0) has the exponent of the smallest normal.
        const int biased = v.BiasedExponent() == 0 ? 1 : v.BiasedExponent();
        const int shift = std::countl_zero(v.Significand());
        limbs_ = ToLimbs(v.Significand() << shift);
        mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, biased - kExponentOffset - shift,
                             kPrecision, limbs_.data());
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
        const std::uint64_t significand = FromLimbs(limbs_);
        if (biased >= 1) {
            return Extended::FromBits(significand, static_cast<std::uint16_t>(sign | biased));
        }
        // After subnormalizing, the bits shifted out here are zero.
        return Extended::FromBits(significand >> (1 - biased), sign);
    }

  private:
    Limbs limbs_{};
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

DecimalReading ReadDecimal(const char* text) {
    const FormatRange range;
    Number result;
    int inexact = mpfr_strtofr(result.get(), text, nullptr, 10, MPFR_RNDN);
    inexact = mpfr_check_range(result.get(), inexact, MPFR_RNDN);
    inexact = mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
    static_cast<void>(inexact);
    if (mpfr_inf_p(result.get()) != 0) {
        return {Extended{}, true};
    }
    return {result.ToExtended()};
}

LeadingDigits SignificantDigits(Extended magnitude) {
    assert(!IsZeroOrDenormal(magnitude) && !SignBit(magnitude));
    Number x(magnitude);
    // Room for the digits, a sign and the terminating NUL.
    char text[kSignificantDigits + 2];
    mpfr_exp_t exponent = 0;
    mpfr_get_str(text, &exponent, 10, kSignificantDigits, x.get(), MPFR_RNDN);
    LeadingDigits result;
    std::copy(text, text + kSignificantDigits, result.digits.begin());
    result.exponent = static_cast<int>(exponent);
    return result;
}

}  // namespace nebokal::mpfr_backend
