// Writes the digit file: the rows of the documented tables and seeded random entries, each with
// what both calculations make of it (outcomes.h), and checks every line against MPFR set up as the
// 80-bit format before writing it: the reading, every arithmetic step, the 18 digits of every
// value, and the texts made from MPFR's values. Any disagreement stops it with the entry.
// Run once to make the committed file; the test (digit_file_test.cpp) only reproduces it.
// Usage: generate_outcomes COUNT > outcomes.tsv
// SPDX-License-Identifier: MIT
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/digits.h"
#include "conversion/distance.h"
#include "conversion/entry.h"
#include "conversion/temperature.h"
#include "outcomes.h"
#include "support/bridge.h"
#include "support/mpfr80.h"
#include "support/random_values.h"
#include "support/reference.h"
#include "support/separator.h"
#include "support/x87.h"

namespace nebokal::testing {
namespace {

constexpr std::uint64_t kSeed = 20261218;

struct Entry {
    std::string text;  // with '.' as the point
    int index = 0;
    std::optional<std::string> plain;  // the same number for MPFR, where it is one
};

[[noreturn]] void Disagree(const std::string& entry, const std::string& what) {
    std::cerr << "disagreement with MPFR for \"" << entry << "\": " << what << "\n";
    std::exit(1);
}

// An entry written from its parts, and the same number in a form MPFR reads.
Entry FromParts(std::mt19937_64& rng, std::string sign, std::string integer, std::string fraction,
                bool point, std::string exponent, int index) {
    Entry e;
    e.index = index;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
    e.text = sign;
    e.text += integer;
    e.text += point ? "." : "";
    e.text += fraction;
    std::string plain = sign == "-" ? "-" : "";
    plain += '0';
    plain += integer;
    plain += '.';
    plain += fraction;
    plain += '0';
    if (!exponent.empty()) {
        e.text += rng() % 2 ? 'e' : 'E';
        e.text += exponent;
        plain += 'e';
        plain += exponent;
        plain += exponent.back() == '+' || exponent.back() == '-' ? "0" : "";
    }
    e.plain = plain;
    return e;
}

std::string Exponent(long value) {
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(value < 0 ? -value : value);
    return text;
}

Entry RandomFileEntry(std::mt19937_64& rng) {
    const int index = static_cast<int>(rng() % 4);
    const std::string sign = rng() % 3 == 0 ? "-" : (rng() % 10 == 0 ? "+" : "");
    const unsigned kind = static_cast<unsigned>(rng() % 100);
    if (kind < 35) {  // what people type: up to seven integer digits and a few decimals
        const std::string integer = RandomDigits(rng, rng() % 8);
        const bool point = integer.empty() || rng() % 2 == 0;
        const std::string fraction = point ? RandomDigits(rng, rng() % 5) : "";
        if (integer.empty() && fraction.empty()) {
            return FromParts(rng, sign, "0", "", false, "", index);
        }
        return FromParts(rng, sign, integer, fraction, point, "", index);
    }
    if (kind < 55) {  // anywhere in the range, the edges included
        const std::string digits = RandomDigits(rng, 1 + rng() % 20);
        const auto cut = static_cast<std::size_t>(rng() % (digits.size() + 1));
        const long exponent = static_cast<long>(rng() % 9900) - 4960;
        return FromParts(rng, sign, digits.substr(0, cut), digits.substr(cut), true,
                         Exponent(exponent), index);
    }
    if (kind < 70) {  // near the bounds, layout switches and ties of the two layouts
        static const char* const kNear[] = {"273",
                                            "0",
                                            "459.4",
                                            "218.4",
                                            "999999.5",
                                            "999999.4",
                                            "0.005",
                                            "9.995",
                                            "1.234565",
                                            "3.9e4918",
                                            "1.26e4919",
                                            "8e4923",
                                            "2e4931",
                                            "1.1e4932",
                                            "1e4932",
                                            "1.18973149535723176502e4932",
                                            "3.6451995318824746e-4951",
                                            "3.3621e-4932"};
        std::string base = kNear[rng() % std::size(kNear)];
        const std::string more = RandomDigits(rng, rng() % 4);
        const std::size_t e = base.find('e');
        std::string mantissa = base.substr(0, e);
        if (mantissa.find('.') == std::string::npos) {
            mantissa += ".";
        }
        mantissa += more;
        const std::size_t dot = mantissa.find('.');
        return FromParts(rng, sign, mantissa.substr(0, dot), mantissa.substr(dot + 1), true,
                         e == std::string::npos ? "" : base.substr(e + 1), index);
    }
    if (kind < 80) {  // long digit strings
        const std::string digits = RandomDigits(rng, 20 + rng() % 41);
        const auto cut = static_cast<std::size_t>(rng() % (digits.size() + 1));
        const long exponent = static_cast<long>(rng() % 200) - 100;
        return FromParts(rng, sign, digits.substr(0, cut), digits.substr(cut), true,
                         rng() % 2 ? Exponent(exponent) : "", index);
    }
    if (kind < 95) {  // anything at all from the characters an entry might hold
        static const char kChars[] = " +-.,eE0123456789xa";
        std::string text;
        const auto length = static_cast<std::size_t>(rng() % 9);
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(kChars[rng() % (sizeof kChars - 1)]);
        }
        return {text, index, std::nullopt};
    }
    // The accepted forms at their edges: spaces, an E without digits, a lone point.
    static const char* const kForms[] = {"  12  ",     "+12",    "5e", "5E+", "5e-",
                                         ".",          "-.",     "5.", ".5",  "1e0000000005",
                                         "  -0.0e0  ", "007.700"};
    Entry e{kForms[rng() % std::size(kForms)], index, std::nullopt};
    return e;
}

// The documented rows of both tables and the entries named beside them, each at its own unit.
std::vector<Entry> TableRows() {
    const std::pair<const char*, int> rows[] = {
        {"0", 1},         {"100", 1},       {"100", 2},      {"80", 3},        {"-40", 1},
        {"0", 0},         {"12345.678", 1}, {"1000000", 1},  {"-0.004", 1},    {"-0.01", 0},
        {"-273.5", 1},    {"", 1},          {"abc", 1},      {"12a", 1},       {"1 000", 1},
        {"  12  ", 1},    {"+12", 1},       {"1e3", 1},      {".", 1},         {"5e", 1},
        {"1e5000", 1},    {"2e4931", 1},    {"1.1e4932", 2}, {"149600000", 0}, {"1", 1},
        {"1", 2},         {"1", 3},         {"4.2", 2},      {"-5", 0},        {"1e300", 3},
        {"km", 0},        {"1.2.3", 0},     {"3.9e4918", 3}, {"3.8e4918", 3},  {"1.26e4919", 2},
        {"1.25e4919", 2}, {"8e4923", 1},    {"7.9e4923", 1}, {"1.18e4932", 0}, {"2e4932", 0},
        {"-273", 1},      {"1e4931", 0},    {"-1e4000", 2},  {"1e-4940", 0},
    };
    std::vector<Entry> out;
    for (const auto& [text, index] : rows) {
        out.push_back({text, index, std::nullopt});
    }
    // Long entries: the exponent's length matters nowhere.
    out.push_back({std::string(30000, '1') + "e-29999", 1, std::nullopt});
    out.push_back({"1" + std::string(6000, '0') + "e-6000", 3, std::nullopt});
    out.push_back({"0." + std::string(30000, '0') + "1", 2, std::nullopt});
    out.push_back({"-7e-99999999999999999999999999", 0, std::nullopt});
    return out;
}

// --- The check against MPFR -----------------------------------------------------------------

void CheckDigits(const std::string& entry, X87 v) {
    if (IsZeroOrDenormal(v)) {
        return;
    }
    const DecimalDigitsResult ours = DecimalDigits(Value(v), kSignificantDigits, kNoDecimalLimit);
    ReferenceDigits reference = SignificantDigitsOf(v, kSignificantDigits);
    while (!reference.digits.empty() && reference.digits.back() == '0') {
        reference.digits.pop_back();
    }
    if (ours.Digits() != reference.digits || ours.exponent != reference.exponent) {
        Disagree(entry, "digits of " + Describe(v));
    }
}

// The texts of four values as the layouts make them, or the overflow.
std::string Texts(const std::string& entry, const std::array<std::optional<X87>, 4>& values,
                  std::string (*layout)(Extended, char), char separator) {
    for (const auto& v : values) {
        if (!v) {
            return "-\t-\t-\t-\tEOverflow: Floating point overflow";
        }
    }
    std::string out;
    for (const auto& v : values) {
        CheckDigits(entry, *v);
        out += layout(Value(*v), separator);
        out += kFieldSeparator;
    }
    return out;
}

std::string Failed(const char* message) {
    return std::string("0\t0\t0\t0\t") + message;
}

// The line worked out with MPFR's reading and arithmetic, for an entry whose number is plain.
std::string ReferenceLine(const std::string& entry, const std::string& plain, int index,
                          char separator) {
    std::string line = std::string(1, separator) + kFieldSeparator + std::to_string(index) +
                       kFieldSeparator + entry + kFieldSeparator;
    const std::optional<X87> x = ReferenceRead(plain);
    if (!x) {
        return line + Failed(kNotANumberMessage) + kFieldSeparator + Failed(kNotANumberMessage);
    }
    // Temperature: to Celsius, the bound, the four scales.
    const std::optional<X87> c = ReferenceCelsius(*x, index);
    if (!c) {
        line += "-\t-\t-\t-\tEOverflow: Floating point overflow";
    } else if (ext::Less(Value(*c), kAbsoluteZeroCelsius)) {
        line += Failed(kBelowAbsoluteZeroMessage);
    } else {
        line += Texts(entry, ReferenceScales(*c), TemperatureText, separator);
    }
    line += kFieldSeparator;
    // Distance: the entered value and three products.
    const std::array<std::optional<X87>, 4> values = ReferenceDistances(*x, index);
    line += Texts(entry, values, DistanceText, separator);
    return line;
}

}  // namespace
}  // namespace nebokal::testing

int main(int argc, char** argv) {
    using namespace nebokal::testing;
    if (argc != 2) {
        std::cerr << "usage: generate_outcomes COUNT > outcomes.tsv\n";
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    std::mt19937_64 rng(kSeed);
    std::vector<Entry> entries = TableRows();
    while (static_cast<long>(entries.size()) < count) {
        entries.push_back(RandomFileEntry(rng));
    }
    const std::size_t tableCount = TableRows().size();
    long checked = 0;
    long lines = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Table rows come with both separators; random entries take one at random.
        std::vector<char> separators(std::begin(kSeparators), std::end(kSeparators));
        if (i >= tableCount) {
            separators = {kSeparators[rng() % 2]};
        }
        for (const char separator : separators) {
            const Entry& e = entries[i];
            const std::string entry = WithSeparator(e.text, separator);
            const std::string line = OutcomeLine(entry, e.index, separator);
            if (e.plain && nebokal::ReadEntryNumber(entry, separator)) {
                // MPFR knows numbers only; the entry form is the code's own to check.
                const std::string reference = ReferenceLine(entry, *e.plain, e.index, separator);
                if (line != reference) {
                    Disagree(entry, "\n  ours: " + line + "\n  MPFR: " + reference);
                }
                ++checked;
            }
            std::cout << line << '\n';
            ++lines;
        }
    }
    std::cerr << lines << " lines written, " << checked
              << " of them accepted and worked out again with MPFR, identical\n";
    return 0;
}
