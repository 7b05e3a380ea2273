// The explanation texts of the converter windows' "?" buttons; see texts.cpp.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace nebokal::texts {

// Temperature scales.
extern const QString kKelvin;
extern const QString kCelsius;
extern const QString kFahrenheit;
extern const QString kReaumur;

// Distance units.
extern const QString kKilometre;
extern const QString kAstronomicalUnit;
extern const QString kLightYear;
extern const QString kParsec;

}  // namespace nebokal::texts
