// The digit file reproduced byte for byte on this platform: every line, an entry with what both
// calculations make of it (outcomes.h), written once by generate_outcomes and checked against MPFR
// then, must come out the same here, and the same again whatever floating-point environment the
// calculations are called in (a seeded sample of the lines under each state of
// fp_environment.h, and on Windows on a thread of its own). The file is unpacked into the build
// tree at configure time.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <thread>
#endif

#include "outcomes.h"
#include "support/fp_environment.h"

namespace nebokal {
namespace {

// The generator wrote at least this many lines.
constexpr std::size_t kMinimumLines = 50000;
// Lines of the file run under each floating-point environment, chosen with a fixed seed.
constexpr std::size_t kEnvironmentSample = 5000;
constexpr std::mt19937_64::result_type kSampleSeed = 20261216;

struct Line {
    std::string text;
    char separator;
    int index;
    std::string entry;
};

Line ParseLine(const std::string& text) {
    // separator, unit index, entry, then the outcomes
    const std::size_t first = text.find(testing::kFieldSeparator);
    const std::size_t second = text.find(testing::kFieldSeparator, first + 1);
    const std::size_t third = text.find(testing::kFieldSeparator, second + 1);
    if (first != 1 || third == std::string::npos) {
        throw std::runtime_error("not a line of the digit file: " + text.substr(0, 80));
    }
    return {text, text[0], std::stoi(text.substr(first + 1, second - first - 1)),
            text.substr(second + 1, third - second - 1)};
}

std::vector<Line> ReadLines() {
    std::ifstream file(NEBOKAL_DIGIT_FILE, std::ios::binary);
    if (!file) {
        throw std::runtime_error(std::string("cannot open ") + NEBOKAL_DIGIT_FILE);
    }
    std::vector<Line> lines;
    std::string text;
    while (std::getline(file, text)) {
        lines.push_back(ParseLine(text));
    }
    return lines;
}

const std::vector<Line>& Sample() {
    static const std::vector<Line> sample = [] {
        std::vector<Line> lines = ReadLines();
        std::vector<Line> chosen;
        std::sample(lines.begin(), lines.end(), std::back_inserter(chosen), kEnvironmentSample,
                    std::mt19937_64(kSampleSeed));
        return chosen;
    }();
    return sample;
}

// The sample's lines that come out different here (at most ten are kept in full), counted in
// *different. Runs no floating-point operation of its own between the calculations.
std::vector<std::string> Differences(const std::vector<Line>& lines, long* different) {
    std::vector<std::string> shown;
    *different = 0;
    for (const Line& line : lines) {
        std::string ours = testing::OutcomeLine(line.entry, line.index, line.separator);
        if (ours != line.text && ++*different <= 10) {
            shown.push_back("file: " + line.text.substr(0, 300) + "\nhere: " + ours.substr(0, 300));
        }
    }
    return shown;
}

TEST(DigitFile, EveryLineIsReproducedByteForByte) {
    const std::vector<Line> lines = ReadLines();
    long different = 0;
    for (const std::string& difference : Differences(lines, &different)) {
        ADD_FAILURE() << difference;
    }
    EXPECT_EQ(different, 0) << "of " << lines.size() << " lines";
    EXPECT_GE(lines.size(), kMinimumLines);
    std::cout << lines.size() << " lines, " << static_cast<long>(lines.size()) - different
              << " reproduced byte for byte\n";
}

class InCallerEnvironment : public ::testing::TestWithParam<testing::CallerFpEnvironment> {
  protected:
    void SetUp() override { testing::EnterDefaultFpEnvironment(); }
    void TearDown() override { testing::EnterDefaultFpEnvironment(); }
};

TEST_P(InCallerEnvironment, SameLinesAndTheCallersStateGivenBack) {
    const std::vector<Line>& lines = Sample();
    ASSERT_EQ(lines.size(), kEnvironmentSample);
    GetParam().enter();
    const testing::FpState before = testing::CurrentFpState();
    long different = 0;
    const std::vector<std::string> shown = Differences(lines, &different);
    const testing::FpState after = testing::CurrentFpState();
    testing::EnterDefaultFpEnvironment();
    for (const std::string& difference : shown) {
        ADD_FAILURE() << difference;
    }
    EXPECT_EQ(different, 0) << "of " << lines.size() << " lines";
    EXPECT_EQ(before, after) << "before: " << testing::Describe(before)
                             << "\nafter:  " << testing::Describe(after);
}

INSTANTIATE_TEST_SUITE_P(DigitFile, InCallerEnvironment,
                         ::testing::ValuesIn(testing::CallerFpEnvironments()),
                         [](const auto& row) { return std::string(row.param.name); });

#if defined(_WIN32)
// A thread Windows creates starts in Windows' own floating-point state (on x86-64, 53-bit x87
// precision), not in the one the C runtime set up for the program's first thread.
TEST(DigitFile, SameLinesOnANewThread) {
    const std::vector<Line>& lines = Sample();
    long different = 0;
    std::vector<std::string> shown;
    testing::FpState state;
    std::thread([&] {
        state = testing::CurrentFpState();
        shown = Differences(lines, &different);
    }).join();
    std::cout << "a new thread's state: " << testing::Describe(state) << "\n";
    for (const std::string& difference : shown) {
        ADD_FAILURE() << difference;
    }
    EXPECT_EQ(different, 0) << "of " << lines.size() << " lines";
}
#endif

}  // namespace
}  // namespace nebokal
