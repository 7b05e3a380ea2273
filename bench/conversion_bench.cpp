// Time per call of CalculateTemperature and CalculateDistance, and the floor they are measured
// against: four std::to_chars(long double, scientific, 17) calls, the cost any correctly rounded
// 18-digit generation of four results pays. bench/ratios.py turns a run into ratios.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>

#include "conversion/distance.h"
#include "conversion/temperature.h"

namespace {

void BM_CalculateTemperature(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nebokal::CalculateTemperature(
            "100", nebokal::ScaleIndex(nebokal::TemperatureScale::kFahrenheit), '.'));
    }
}
BENCHMARK(BM_CalculateTemperature);

void BM_CalculateDistance(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nebokal::CalculateDistance(
            "4.2", nebokal::UnitIndex(nebokal::DistanceUnit::kLightYear), '.'));
    }
}
BENCHMARK(BM_CalculateDistance);

// The parts of a calculation, on whichever backend the rules are built: where the time goes.
void BM_ReadEntryNumber(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nebokal::ReadEntryNumber("100", '.'));
    }
}
BENCHMARK(BM_ReadEntryNumber);

void BM_OneArithmeticStep(benchmark::State& state) {
    nebokal::Extended x = nebokal::ReadEntryNumber("68", '.').value;
    const nebokal::Extended nine = 9;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(nebokal::ext::Div(x, nine));
    }
}
BENCHMARK(BM_OneArithmeticStep);

void BM_OneTemperatureText(benchmark::State& state) {
    const nebokal::Extended x = nebokal::ReadEntryNumber("37.777777777777777778", '.').value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nebokal::TemperatureText(x, '.'));
    }
}
BENCHMARK(BM_OneTemperatureText);

// The four values the temperature call above formats.
void BM_FourToChars(benchmark::State& state) {
    const std::array<long double, 4> values = {37.777777777777777778L, 310.77777777777777778L,
                                               30.222222222222222222L, 100.0L};
    char buffer[64];
    for (auto _ : state) {
        for (long double v : values) {
            benchmark::DoNotOptimize(v);
            auto r =
                std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 17);
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_FourToChars);

}  // namespace

BENCHMARK_MAIN();
