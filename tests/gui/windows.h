// What the user sees of each window, written out by hand for the window tests: one row for each
// converter, in the launcher's order, and the launcher's and About's own. The tests find every
// control by what it says or by its accessible name, as a user or a screen reader finds it, and
// take what they expect from here, never from the program's own table of converters.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>
#include <QStringList>
#include <array>
#include <span>

namespace nebokal::testing {

// Where a result stands from the caption that names its unit.
enum class Side { kRight, kLeft };

// One unit, as its radio item and its result show it.
struct SeenUnit {
    QString item;             // its radio item's caption: "Kelvin"
    QString result;           // the caption that names its result: "Kelvin:"
    QString explanationName;  // what a screen reader calls its "?" button
};

// A calculation the user makes: an entry in a unit, and the results it shows, in the order they are
// told (worked out by hand).
struct SeenCalculation {
    QString entry;
    QString unit;  // the caption of the item picked
    QStringList results;
};

// A converter window as its user meets it.
struct SeenConverter {
    QString name;                   // as a person says it, and as FormNamed takes it: "temperature"
    QString title;                  // its title bar
    QString launcherButton;         // the caption of the launcher's button that opens it
    QString prompt;                 // the caption above the entry
    QString entryName;              // the entry's accessible name
    QString unitsName;              // the accessible name of the group of radio items
    QString unitsTitle;             // that group's title on the screen
    QString resultsTitle;           // the title of the box of results
    std::array<SeenUnit, 4> units;  // top to bottom
    std::array<QString, 4> resultOrder;  // result captions, in the order the results are told
    Side resultSide;                     // where a result stands from its caption
    QStringList tabOrder;                // the Tab stops, by accessible name, from the first
    SeenCalculation sample;              // a calculation whose results are not the first zeros
};

// The converters, in the launcher's order.
std::span<const SeenConverter> ConverterWindows();

// The converter of that name; the test stops where there is none.
// It takes a view, not a reference: GCC 14 takes the row a call with a temporary name returns for
// a dangling reference.
const SeenConverter& ConverterNamed(QStringView name);

// The launcher as its user meets it.
struct SeenLauncher {
    QString title;         // "Nebokal"
    QString quit;          // the caption of the button that ends the program
    QString about;         // the caption of the button that opens About
    QStringList tabOrder;  // the Tab stops, by accessible name: the converters' buttons first
};
const SeenLauncher& LauncherRow();

// About as its user meets it.
struct SeenAbout {
    QString title;  // "About"
    QString ok;     // the caption of its button
};
const SeenAbout& AboutRow();

// The caption of the button that closes a converter window.
inline const QString kClose = QStringLiteral("Izlaz");
// The caption of the button that calculates.
inline const QString kCalculate = QStringLiteral("Izracunaj");

}  // namespace nebokal::testing
