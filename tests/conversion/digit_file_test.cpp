// The digit file reproduced byte for byte on this platform: every line, an entry with what both
// calculations make of it (outcomes.h), written once by generate_outcomes and checked against MPFR
// then, must come out the same here. The file is unpacked into the build tree at configure time.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "outcomes.h"

namespace nebokal {
namespace {

// The generator wrote at least this many lines.
constexpr long kMinimumLines = 50000;

TEST(DigitFile, EveryLineIsReproducedByteForByte) {
    std::ifstream file(NEBOKAL_DIGIT_FILE, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open " << NEBOKAL_DIGIT_FILE;
    std::string line;
    long lines = 0;
    long different = 0;
    while (std::getline(file, line)) {
        ++lines;
        // separator, unit index, entry, then the outcomes
        const std::size_t first = line.find(testing::kFieldSeparator);
        const std::size_t second = line.find(testing::kFieldSeparator, first + 1);
        const std::size_t third = line.find(testing::kFieldSeparator, second + 1);
        ASSERT_EQ(first, 1u) << "line " << lines;
        ASSERT_NE(third, std::string::npos) << "line " << lines;
        const char separator = line[0];
        const int index = std::stoi(line.substr(first + 1, second - first - 1));
        const std::string entry = line.substr(second + 1, third - second - 1);
        const std::string ours = testing::OutcomeLine(entry, index, separator);
        if (ours != line && ++different <= 10) {
            ADD_FAILURE() << "line " << lines << "\n  file: " << line.substr(0, 300)
                          << "\n  here: " << ours.substr(0, 300);
        }
    }
    EXPECT_EQ(different, 0) << "of " << lines << " lines";
    EXPECT_GE(lines, kMinimumLines);
    std::cout << lines << " lines, " << lines - different << " reproduced byte for byte\n";
}

}  // namespace
}  // namespace nebokal
