// The C runtime's locale never changes a reading or a text: with a locale whose decimal point is
// ',' set for the whole process, entries read to the same bits and calculations give the same
// texts as in the "C" locale. Where no such locale is installed the test says it was skipped.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "conversion/distance.h"
#include "conversion/entry.h"
#include "conversion/temperature.h"
#include "support/bridge.h"
#include "support/x87.h"

namespace nebokal {
namespace {

// Locales whose decimal point is ',', by the names the platforms give them.
constexpr const char* kCommaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252",
                                         "de_DE"};

struct Reading {
    testing::X87 bits;
    EntryError error;
};

// Entries through the exact reader, the hardware shortcut and the long path alike.
const std::vector<std::string> kEntries = {"100.5",
                                           "0.1",
                                           "1e-3",
                                           "-12.5e2",
                                           "1.18973149535723176502e4932",
                                           "3.6451995318824746e-4951",
                                           "2e4932",
                                           std::string(300, '7') + ".5e-290",
                                           "1,5",
                                           "123456789012345678901234567890e-10"};

std::vector<Reading> ReadAll() {
    std::vector<Reading> out;
    for (const std::string& text : kEntries) {
        const EntryNumber n = ReadEntryNumber(text, '.');
        out.push_back({testing::Bits(n.value), n.error});
    }
    return out;
}

std::vector<std::string> CalculateAll() {
    std::vector<std::string> out;
    for (int index = 0; index < kTemperatureScaleCount; ++index) {
        for (const std::string& t : CalculateTemperature("100.5", index, '.').texts) {
            out.push_back(t);
        }
        for (const std::string& t : CalculateDistance("4.2e-3", index, '.').texts) {
            out.push_back(t);
        }
    }
    return out;
}

TEST(Locale, ACommaLocaleChangesNoReadingAndNoText) {
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const std::vector<Reading> readings = ReadAll();
    const std::vector<std::string> texts = CalculateAll();

    const char* chosen = nullptr;
    for (const char* name : kCommaLocales) {
        if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP()
            << "skipped: no locale with a ',' decimal point is installed (tried de_DE.UTF-8 "
               "and German_Germany.1252); scripts/deps.sh test generates de_DE.UTF-8";
    }
    SCOPED_TRACE(chosen);
    std::cout << "C locale with a ',' decimal point: " << chosen << "\n";
    const std::vector<Reading> commaReadings = ReadAll();
    const std::vector<std::string> commaTexts = CalculateAll();
    std::setlocale(LC_ALL, "C");
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        SCOPED_TRACE(kEntries[i].substr(0, 40));
        EXPECT_EQ(commaReadings[i].bits, readings[i].bits);
        EXPECT_EQ(commaReadings[i].error, readings[i].error);
    }
    EXPECT_EQ(commaTexts, texts);
    EXPECT_EQ(texts[0], "-172.50");  // 100.5 Kelvin in Celsius: the point was read as a point
}

}  // namespace
}  // namespace nebokal
