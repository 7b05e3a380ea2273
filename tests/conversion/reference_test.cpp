// Seeded random comparison of entry reading and of the 18 significant digits with MPFR, set up
// as the 80-bit format: 64-bit precision, the extended exponent range, denormals through
// mpfr_subnormalize and rounding to nearest with ties to even.
//
// The number of cases is NEBOKAL_RANDOM_CASES per test (raised by the NEBOKAL_LONG_SWEEPS build
// option). A failure prints the seed and the case.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "conversion/digits.h"
#include "conversion/entry.h"
#include "tests/conversion/native.h"
#include "tests/conversion/random_values.h"

namespace nebokal {
namespace {

using testing::RandomBits;
using testing::RandomEntry;

constexpr std::uint64_t kSeed = 20261215;
constexpr long kCases = NEBOKAL_RANDOM_CASES;

// MPFR's exponent range for the 80-bit format: the largest finite value is below 2^16384 and the
// smallest denormal is 2^-16445 = 0.5 x 2^-16444.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEmin = -16444;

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
    mpfr_exp_t emin_, emax_;
};

// The reference reading; returns false where the value overflows.
bool ReferenceRead(const std::string& text, long double& value) {
    FormatRange range;
    mpfr_t x;
    mpfr_init2(x, LDBL_MANT_DIG);
    int inexact = mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
    inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    const bool finite = mpfr_number_p(x) != 0;
    value = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return finite;
}

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// The exact decimal text of the midpoint between two neighbouring extended values.
std::string MidpointEntry(long double low, std::size_t maxDigits) {
    // Half the gap to the next value up; above the largest value that gap is one ulp as well.
    const int lowest = std::fpclassify(low) == FP_SUBNORMAL || low == 0
                           ? LDBL_MIN_EXP - LDBL_MANT_DIG
                           : std::ilogb(low) - (LDBL_MANT_DIG - 1);
    mpfr_t a, b;
    mpfr_inits2(LDBL_MANT_DIG + 2, a, b, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(a, low, MPFR_RNDN);
    mpfr_set_ui_2exp(b, 1, lowest - 1, MPFR_RNDN);
    mpfr_add(a, a, b, MPFR_RNDN);
    mpfr_exp_t e;
    char* s = mpfr_get_str(nullptr, &e, 10, maxDigits, a, MPFR_RNDN);
    std::string text = std::string("0.") + s + "e" + std::to_string(e);
    mpfr_free_str(s);
    mpfr_clears(a, b, static_cast<mpfr_ptr>(nullptr));
    return text;
}

void ExpectSameReading(const std::string& text) {
    long double reference = 0;
    const bool finite = ReferenceRead(text, reference);
    const EntryNumber read = ReadEntryNumber(text, '.');
    const long double ours = testing::N(read.value);
    if (!finite) {
        ASSERT_EQ(read.error, EntryError::kOutOfRange) << "seed " << kSeed << ": " << text;
    } else {
        ASSERT_TRUE(read) << "seed " << kSeed << ": " << text;
        ASSERT_TRUE(SameBits(ours, reference) ||
                    (ours == 0 && reference == 0 && std::signbit(ours) == std::signbit(reference)))
            << "seed " << kSeed << ": " << text;
    }
}

TEST(Reference, ReadEntryNumberMatchesMpfr) {
    std::mt19937_64 rng(kSeed);
    for (long i = 0; i < kCases; ++i) {
        ExpectSameReading(RandomEntry(rng));
    }
}

// A midpoint reads as whichever neighbour has an even significand, as MPFR says too.
void ExpectTieToEven(long double low, const std::string& text) {
    ExpectSameReading(text);
    const long double ours = testing::N(ReadEntryNumber(text, '.').value);
    ASSERT_TRUE(ours == low || ours == std::nextafter(low, LDBL_MAX)) << text;
    std::uint64_t significand;
    std::memcpy(&significand, &ours, sizeof significand);
    ASSERT_EQ(significand % 2, 0u) << text;
}

TEST(Reference, ReadEntryNumberTiesGoToEven) {
    std::mt19937_64 rng(kSeed + 1);
    std::uniform_real_distribution<double> unit(1.0, 2.0);
    const long normalCases = std::max(1000L, kCases / 10);
    for (long i = 0; i < normalCases; ++i) {
        // Normal values with a short exact decimal midpoint.
        const long double low =
            std::ldexp(static_cast<long double>(unit(rng)) +
                           static_cast<long double>(rng() % 1000) * LDBL_EPSILON,
                       static_cast<int>(rng() % 120) - 60);
        ExpectTieToEven(low, MidpointEntry(low, 200));
    }
    // Between denormals the exact midpoint needs about 11,500 digits.
    for (int i = 0; i < 50; ++i) {
        const long double low = static_cast<long double>(rng() % 1000) * LDBL_TRUE_MIN;
        ExpectTieToEven(low, MidpointEntry(low, 12000));
    }
    // The overflow threshold itself: half an ulp above the largest value rounds to infinity.
    ExpectSameReading(MidpointEntry(LDBL_MAX, 5000));
}

void ExpectSameDigits(long double v) {
    const DecimalDigitsResult ours =
        DecimalDigits(testing::E(v), kSignificantDigits, kNoDecimalLimit);
    if (std::fpclassify(v) == FP_SUBNORMAL || v == 0) {
        ASSERT_TRUE(ours.IsZero());
        return;
    }
    mpfr_t x;
    mpfr_init2(x, LDBL_MANT_DIG);
    mpfr_set_ld(x, v, MPFR_RNDN);
    mpfr_exp_t e;
    char buffer[kSignificantDigits + 2];
    mpfr_get_str(buffer, &e, 10, kSignificantDigits, x, MPFR_RNDN);
    mpfr_clear(x);
    std::string digits = buffer[0] == '-' ? buffer + 1 : buffer;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    ASSERT_EQ(ours.Digits(), digits) << "seed " << kSeed;
    ASSERT_EQ(ours.exponent, e) << "seed " << kSeed << " digits " << digits;
    ASSERT_EQ(ours.negative, std::signbit(v));
}

TEST(Reference, EighteenDigitsMatchMpfr) {
    std::mt19937_64 rng(kSeed + 2);
    for (long i = 0; i < kCases; ++i) {
        ExpectSameDigits(RandomBits(rng));
    }
    // Ties at the 18th digit: 19-digit integers ending in 5 are exact.
    for (long i = 0; i < kCases / 10; ++i) {
        const std::uint64_t n = 1000000000000000000ULL + rng() % 8000000000000000000ULL;
        ExpectSameDigits(static_cast<long double>(n - n % 10 + 5));
    }
    for (long double v : {LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 1.0L, 0.1L}) {
        ExpectSameDigits(v);
    }
}

}  // namespace
}  // namespace nebokal
