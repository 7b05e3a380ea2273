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

namespace nebokal {
namespace {

constexpr std::uint64_t kSeed = 20261215;
constexpr long kCases = NEBOKAL_RANDOM_CASES;

// MPFR's exponent range for the 80-bit format: the largest finite value is below 2^16384 and the
// smallest denormal is 2^-16445 = 0.5 x 2^-16444.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEmin = -16444;

class ExtendedRange {
  public:
    ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~ExtendedRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;

  private:
    mpfr_exp_t emin_, emax_;
};

// The reference reading; returns false where the value overflows.
bool ReferenceRead(const std::string& text, Extended& value) {
    ExtendedRange range;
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

bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

std::string RandomDigits(std::mt19937_64& rng, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) {
        s.push_back(static_cast<char>('0' + rng() % 10));
    }
    return s;
}

// A decimal entry aimed at a random place of the range, the edges weighted in.
std::string RandomEntry(std::mt19937_64& rng) {
    const std::size_t length = 1 + rng() % 40;
    std::string digits = RandomDigits(rng, length);
    const std::size_t point = rng() % (length + 1);
    long target;
    switch (rng() % 4) {
        case 0:
            target = 4920 + static_cast<long>(rng() % 15);  // overflow edge
            break;
        case 1:
            target = -4965 + static_cast<long>(rng() % 40);  // denormals and underflow to 0
            break;
        default:
            target = -4960 + static_cast<long>(rng() % 9895);
            break;
    }
    const long exponent = target - static_cast<long>(point);
    std::string text =
        (rng() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    return text + "e" + std::to_string(exponent);
}

// The exact decimal text of the midpoint between two neighbouring extended values.
std::string MidpointEntry(Extended low, std::size_t maxDigits) {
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
    Extended reference = 0;
    const bool finite = ReferenceRead(text, reference);
    const EntryNumber ours = ReadEntryNumber(text, '.');
    if (!finite) {
        ASSERT_EQ(ours.error, EntryError::kOutOfRange) << "seed " << kSeed << ": " << text;
    } else {
        ASSERT_TRUE(ours) << "seed " << kSeed << ": " << text;
        ASSERT_TRUE(SameBits(ours.value, reference) ||
                    (ours.value == 0 && reference == 0 &&
                     std::signbit(ours.value) == std::signbit(reference)))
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
void ExpectTieToEven(Extended low, const std::string& text) {
    ExpectSameReading(text);
    const EntryNumber ours = ReadEntryNumber(text, '.');
    ASSERT_TRUE(ours.value == low || ours.value == std::nextafter(low, LDBL_MAX)) << text;
    std::uint64_t significand;
    std::memcpy(&significand, &ours.value, sizeof significand);
    ASSERT_EQ(significand % 2, 0u) << text;
}

TEST(Reference, ReadEntryNumberTiesGoToEven) {
    std::mt19937_64 rng(kSeed + 1);
    std::uniform_real_distribution<double> unit(1.0, 2.0);
    const long normalCases = std::max(1000L, kCases / 10);
    for (long i = 0; i < normalCases; ++i) {
        // Normal values with a short exact decimal midpoint.
        const Extended low = std::ldexp(
            static_cast<Extended>(unit(rng)) + static_cast<Extended>(rng() % 1000) * LDBL_EPSILON,
            static_cast<int>(rng() % 120) - 60);
        ExpectTieToEven(low, MidpointEntry(low, 200));
    }
    // Between denormals the exact midpoint needs about 11,500 digits.
    for (int i = 0; i < 50; ++i) {
        const Extended low = static_cast<Extended>(rng() % 1000) * LDBL_TRUE_MIN;
        ExpectTieToEven(low, MidpointEntry(low, 12000));
    }
    // The overflow threshold itself: half an ulp above the largest value rounds to infinity.
    ExpectSameReading(MidpointEntry(LDBL_MAX, 5000));
}

Extended RandomBits(std::mt19937_64& rng) {
    // x87 layout: 64-bit significand with an explicit leading bit, then sign and 15-bit exponent.
    std::uint64_t significand = rng();
    std::uint16_t top = static_cast<std::uint16_t>(rng() % 0x7FFF);  // never all ones: no inf/NaN
    if (rng() % 8 == 0) {
        top = static_cast<std::uint16_t>(rng() % 2);  // denormals and the lowest binade
    } else if (rng() % 8 == 0) {
        top = static_cast<std::uint16_t>(0x7FFE - rng() % 2);  // the highest binades
    }
    if (top == 0) {
        significand &= ~(std::uint64_t{1} << 63);
    } else {
        significand |= std::uint64_t{1} << 63;
    }
    if (rng() % 2) {
        top = static_cast<std::uint16_t>(top | 0x8000);
    }
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    Extended v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

void ExpectSameDigits(Extended v) {
    const DecimalDigitsResult ours = DecimalDigits(v, kSignificantDigits, kNoDecimalLimit);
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
        ExpectSameDigits(static_cast<Extended>(n - n % 10 + 5));
    }
    for (Extended v : {LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 1.0L, 0.1L}) {
        ExpectSameDigits(v);
    }
}

}  // namespace
}  // namespace nebokal
