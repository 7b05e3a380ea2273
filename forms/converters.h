// The converters as the user meets them, one row each, in the launcher's order: the window's title
// and layout, the conversion it runs (conversion/conversions.h, which says the unit of each of its
// results) and its four units (what each is called on the screen and what its "?" button
// explains). Every conversion of the core's list is run by a converter; a converter names the
// conversion it runs, so that a new window on a conversion there is costs no change in the core.
//
// A row says what the user sees; the layout must show it. A converter window finds its controls
// in its layout by these captions and stops the program, naming what it missed, where a caption is
// not on exactly one control (ConverterWindow). The texts are the program's own, kept verbatim,
// misspellings included ("Koverzija rastojanja", "Calzijus", "mrznejnja", "kilometrara", "Na  ovaj"
// with two spaces): do not correct them.
//
// Example, the temperature row: units Kelvin, Celzijus, Farenhajt, Reomir (the calculation's unit
// indices 0-3); the calculation's first result is in Celsius (its text units begin with 1), so it
// stands beside "Celzijus:", the caption of the unit with index 1.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "conversion/conversions.h"

namespace nebokal {

// A window's layout as Designer's generated code builds it; the window keeps it for its lifetime.
class Layout {
  public:
    virtual ~Layout() = default;
};

struct ConverterUnit {
    QString item;             // its radio item's caption: "Kelvin"
    QString result;           // the caption that names its result: "Kelvin:"
    QString explanationName;  // what its "?" button is called to a screen reader
    QString explanation;      // what its "?" button shows, line by line
};

struct ConverterRow {
    QString name;            // one lower-case word, each row's own: the browser page's address
                             // and element ids take it ("#temperature")
    QString title;           // the window's title: "Konverzija temperatura"
    QString launcherButton;  // the caption of the launcher's button that opens it
    QString prompt;          // the caption above the entry: "Unesite temperaturu:"
    Conversion conversion;   // its calculation (conversion/conversions.h)
    std::array<ConverterUnit, kUnitCount> units;         // by the calculation's unit index
    std::unique_ptr<Layout> (*layout)(QWidget* window);  // builds the window's layout in it
};

// The table; its rows stay put for the program's lifetime. The first call stops the program,
// saying why, where two rows share a name or a conversion of the core's list has no row.
std::span<const ConverterRow> Converters();

}  // namespace nebokal
