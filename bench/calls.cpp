// Makes one kind of calculation a given number of times, for counting instructions under
// callgrind: the count of N calls minus the count of none is N times the cost of one call,
// whatever the machine is doing meanwhile.
// Usage: conversion_calls temperature|distance|read|step|text|floor N
// ("floor" is four std::to_chars(long double, scientific, 17) calls, as in the benchmark.)
// SPDX-License-Identifier: MIT
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "conversion/distance.h"
#include "conversion/temperature.h"

namespace {

volatile std::size_t sink = 0;

// The four values the temperature calculation formats.
volatile long double kFloorValues[4] = {37.777777777777777778L, 310.77777777777777778L,
                                        30.222222222222222222L, 100.0L};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: conversion_calls temperature|distance|read|step|text|floor N\n";
        return 2;
    }
    const char* kind = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    const nebokal::Extended x = nebokal::ReadEntryNumber("37.777777777777777778", '.').value;
    const nebokal::Extended nine = 9;
    for (long i = 0; i < count; ++i) {
        if (std::strcmp(kind, "temperature") == 0) {
            sink =
                sink + nebokal::CalculateTemperature(
                           "100", nebokal::ScaleIndex(nebokal::TemperatureScale::kFahrenheit), '.')
                           .texts[0]
                           .size();
        } else if (std::strcmp(kind, "distance") == 0) {
            sink = sink + nebokal::CalculateDistance(
                              "4.2", nebokal::UnitIndex(nebokal::DistanceUnit::kLightYear), '.')
                              .texts[0]
                              .size();
        } else if (std::strcmp(kind, "read") == 0) {
            sink = sink + (nebokal::ReadEntryNumber("100", '.') ? 1 : 0);
        } else if (std::strcmp(kind, "step") == 0) {
            sink = sink + (nebokal::ext::SignBit(nebokal::ext::Div(x, nine)) ? 1 : 0);
        } else if (std::strcmp(kind, "text") == 0) {
            sink = sink + nebokal::TemperatureText(x, '.').size();
        } else if (std::strcmp(kind, "floor") == 0) {
            char buffer[64];
            for (long double v : kFloorValues) {
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, v,
                                             std::chars_format::scientific, 17);
                sink = sink + static_cast<std::size_t>(r.ptr - buffer);
            }
        } else {
            std::cerr << "unknown kind " << kind << "\n";
            return 2;
        }
    }
    return 0;
}
