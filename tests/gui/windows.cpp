// The window tests' own table of what the user sees in each window (windows.h).
// SPDX-License-Identifier: MIT
#include "gui/windows.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace nebokal::testing {

std::span<const SeenConverter> ConverterWindows() {
    static const std::vector<SeenConverter> rows = {
        {
            .name = u"temperature"_s,
            .title = u"Konverzija temperatura"_s,
            .launcherButton = u"Temperatura"_s,
            .prompt = u"Unesite temperaturu:"_s,
            .entryName = u"Temperatura"_s,
            .unitsName = u"Koja skala"_s,
            .unitsTitle = u"Koja skala:"_s,
            .resultsTitle = u"Uneta temperatura u drugim skalama iznosi:"_s,
            .units = {{
                {u"Kelvin"_s, u"Kelvin:"_s, u"Objasnjenje: Kelvin"_s},
                {u"Celzijus"_s, u"Celzijus:"_s, u"Objasnjenje: Celzijus"_s},
                {u"Farenhajt"_s, u"Farenhajt:"_s, u"Objasnjenje: Farenhajt"_s},
                {u"Reomir"_s, u"Reomir:"_s, u"Objasnjenje: Reomir"_s},
            }},
            .resultOrder = {u"Celzijus:"_s, u"Kelvin:"_s, u"Reomir:"_s, u"Farenhajt:"_s},
            .resultSide = Side::kRight,
            .tabOrder = {u"Koja skala"_s, u"Temperatura"_s, u"Objasnjenje: Kelvin"_s,
                         u"Objasnjenje: Celzijus"_s, u"Objasnjenje: Farenhajt"_s,
                         u"Objasnjenje: Reomir"_s, u"Izlaz"_s, u"Izracunaj"_s},
            // 100 degrees Fahrenheit
            .sample = {u"100"_s, u"Farenhajt"_s,
                       QStringList{u"37.78"_s, u"310.78"_s, u"30.22"_s, u"100.00"_s}},
        },
        {
            .name = u"distance"_s,
            .title = u"Koverzija rastojanja"_s,
            .launcherButton = u"Rastojanje"_s,
            .prompt = u"Unesite rastojanje:"_s,
            .entryName = u"Rastojanje"_s,
            .unitsName = u"Koja jedinica"_s,
            .unitsTitle = u"Koja jedinica:"_s,
            .resultsTitle = u"Uneto rastojanje u drugim jedinicama iznosi:"_s,
            .units = {{
                {u"Kilometara (km)"_s, u"km"_s, u"Objasnjenje: kilometar"_s},
                {u"Ast. jedinica (AJ)"_s, u"AJ"_s, u"Objasnjenje: astronomska jedinica"_s},
                {u"Svetlosna god. (sg)"_s, u"sg"_s, u"Objasnjenje: svetlosna godina"_s},
                {u"Parseka (pc)"_s, u"pc"_s, u"Objasnjenje: parsek"_s},
            }},
            .resultOrder = {u"km"_s, u"AJ"_s, u"sg"_s, u"pc"_s},
            .resultSide = Side::kLeft,
            .tabOrder = {u"Rastojanje"_s, u"Koja jedinica"_s, u"Izracunaj"_s, u"Izlaz"_s,
                         u"Objasnjenje: kilometar"_s, u"Objasnjenje: astronomska jedinica"_s,
                         u"Objasnjenje: svetlosna godina"_s, u"Objasnjenje: parsek"_s},
            // 1 parsec
            .sample = {u"1"_s, u"Parseka (pc)"_s,
                       QStringList{u"3.08000E+13"_s, u"2.06265E+05"_s, u"3.26000E+00"_s,
                                   u"1.00000E+00"_s}},
        },
    };
    return rows;
}

const SeenConverter& ConverterNamed(QStringView name) {
    const auto rows = ConverterWindows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const SeenConverter& r) { return r.name == name; });
    if (row == rows.end()) {
        qFatal("no converter is called %s", qUtf8Printable(name.toString()));
    }
    return *row;
}

const SeenLauncher& LauncherRow() {
    static const SeenLauncher launcher = [] {
        SeenLauncher seen{
            .title = u"Nebokal"_s, .quit = u"Kraj!"_s, .about = u"About"_s, .tabOrder = {}};
        for (const SeenConverter& converter : ConverterWindows()) {
            seen.tabOrder.append(converter.launcherButton);
        }
        seen.tabOrder << u"Kraj"_s << u"About"_s;
        return seen;
    }();
    return launcher;
}

const SeenAbout& AboutRow() {
    static const SeenAbout about{.title = u"About"_s, .ok = u"OK"_s};
    return about;
}

}  // namespace nebokal::testing
