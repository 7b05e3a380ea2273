// What the user sees of each window, for the window tests: one row for each converter, in the
// launcher's order, and the launcher's and About's own. The rows are written out by hand in
// tests/windows.json, which the browser page's test and the screen reader's check read too; the
// fields below are its fields. The tests find every control by what it says or by its accessible
// name, as a user or a screen reader finds it, and take what they expect from here, never from the
// program's own table of converters.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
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
    QString name;            // as a person says it, and as FormNamed takes it: "temperature"
    QString title;           // its title bar
    QString launcherButton;  // the caption of the launcher's button that opens it
    QString launcherButtonDescription;    // what a screen reader says that button does
    QString prompt;                       // the caption above the entry
    QString entryName;                    // the entry's accessible name
    QString entryDescription;             // what a screen reader says the entry is for
    QString unitsName;                    // the accessible name of the group of radio items
    QString unitsTitle;                   // that group's title on the screen
    QString resultsTitle;                 // the title of the box of results
    std::array<SeenUnit, 4> units;        // top to bottom
    std::array<QString, 4> resultOrder;   // result captions, in the order the results are told
    std::array<QString, 4> readingOrder;  // result captions left to right, line by line
    Side resultSide;                      // where a result stands from its caption
    QStringList tabOrder;                 // the Tab stops, by accessible name, from the first
    SeenCalculation sample;               // a calculation whose results are not the first zeros
};

// The converters, in the launcher's order.
std::span<const SeenConverter> ConverterWindows();

// The converter of that name; the test stops where there is none.
// It takes a view, not a reference: GCC 14 takes the row a call with a temporary name returns for
// a dangling reference.
const SeenConverter& ConverterNamed(QStringView name);

// The launcher as its user meets it.
struct SeenLauncher {
    QString title;             // "Nebokal"
    QString quit;              // the caption of the button that ends the program
    QString quitName;          // its accessible name
    QString quitDescription;   // what a screen reader says it does
    QString about;             // the caption of the button that opens About
    QString aboutName;         // its accessible name
    QString aboutDescription;  // what a screen reader says it does
    QStringList tabOrder;      // the Tab stops, by accessible name: the converters' buttons first,
                               // then quitName and aboutName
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
