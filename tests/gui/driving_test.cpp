// The four windows driven as a user drives them: clicks, typing, Enter, closing and reopening.
// SPDX-License-Identifier: MIT
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "forms/startup.h"
#include "gui/boxes.h"
#include "gui/fixture.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;
using nebokal::testing::BoxAnswerer;
using nebokal::testing::Choose;
using nebokal::testing::ConverterNamed;
using nebokal::testing::ConverterWindows;
using nebokal::testing::ItemCaptioned;
using nebokal::testing::LabelBeside;
using nebokal::testing::LauncherButton;
using nebokal::testing::SeenBox;
using nebokal::testing::SeenConverter;
using nebokal::testing::Side;

namespace {

// Selecting everything first lets one Delete clear the old text, so `text` replaces the entry
// instead of being added to it. An empty `text` leaves the field empty.
void TypeEntry(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
}

// One converter as the user works it: its entry field, its window and what it shows.
struct Converter {
    // The three pointers are borrowed: the widgets belong to the windows that init() makes and
    // cleanup() destroys, so a Converter must not outlive its test.
    QLineEdit* entry;
    QWidget* window;
    const SeenConverter* seen;
    // Reads the labels anew at each call. A test that compares before and after has to keep a copy
    // of the earlier list.
    QStringList results() const { return testing::ResultsOf(*seen); }
};

// The converter of that name (windows.h), opened from the launcher or not.
Converter Named(const QString& name) {
    const SeenConverter& seen = ConverterNamed(name);
    return {testing::EntryOf(seen), testing::FormNamed(name), &seen};
}
Converter Opened(const QString& name) {
    // The click goes to the launcher's own button, so the launcher must exist and be shown first;
    // the fixture's init() sees to that before each test.
    QTest::mouseClick(LauncherButton(ConverterNamed(name).launcherButton), Qt::LeftButton);
    return Named(name);
}

QPushButton* Button(const Converter& converter, const QString& caption) {
    return testing::FindByText<QPushButton>(converter.window, caption);
}

// Types `text` into the converter's entry, picks the unit whose item reads `unit` (when one is
// named) and presses `key` in the entry.
void Calculate(const Converter& converter, const QString& text, const QString& unit = {},
               Qt::Key key = Qt::Key_Return) {
    // The order matters: text first, then the unit, then the key. The key goes straight to the
    // entry, so it arrives there even though picking a unit was a click elsewhere.
    TypeEntry(converter.entry, text);
    // Without a unit the one already picked stays, which commaLocale() and
    // escapeClosesTheMessageBoxes() rely on for their later calculations.
    if (!unit.isEmpty()) {
        Choose(converter.window, unit);
    }
    QTest::keyClick(converter.entry, key);
}

// Opens the converter of that name from the launcher and calculates `first` in it,
// so that the results on the screen are that value's: a real calculation's, which a failing one
// after it must be seen to keep or clear, not the labels' first zeros (checked here; the test
// fails if they are).
Converter OpenAndCalculate(const QString& name, const QString& first) {
    const Converter converter = Opened(name);
    Calculate(converter, first);
    // QVERIFY cannot stand here, because it leaves the function with a bare return and this one
    // returns a value. qVerify() records the failure and lets the function go on to its return.
    QTest::qVerify(converter.results() != QStringList(4, QStringLiteral("0")),
                   "converter.results() != four zeros", "the first calculation shows no results",
                   __FILE__, __LINE__);
    return converter;
}

}  // namespace

// The windows are made anew for each test function and each data row, so nothing typed or picked
// in one reaches the next. Inside one test the state does carry over, and several tests build on
// that with a second calculation in the same window.
class DrivingTest : public testing::LauncherTestCase {
    Q_OBJECT

  private slots:
    void startUp() {
        QCOMPARE(platform::Application::Instance()->MainForm(), testing::FormNamed(u"main"_s));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Nebokal"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Nebokal"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible());
        QVERIFY(!testing::FormNamed(u"about"_s)->isVisible());
        QCOMPARE(testing::FormNamed(u"main"_s)->windowTitle(), testing::LauncherRow().title);
        QCOMPARE(testing::FormNamed(u"about"_s)->windowTitle(), testing::AboutRow().title);
        for (const SeenConverter& seen : ConverterWindows()) {
            const Converter converter = Named(seen.name);
            QVERIFY2(!converter.window->isVisible(), qPrintable(seen.name));
            QCOMPARE(converter.window->windowTitle(), seen.title);
            QCOMPARE(converter.entry->text(), QStringLiteral("0"));
            // The first unit in the table is the one picked at the start. Tests that name no unit
            // therefore calculate in it.
            QVERIFY(ItemCaptioned(converter.window, seen.units.front().item)->isChecked());
            // The labels start as a bare "0", while a calculated zero reads "0.00" or
            // "0.00000E+00". That difference is how the other tests tell a window that has
            // calculated from one that has not.
            QCOMPARE(converter.results(), QStringList(4, QStringLiteral("0")));
        }
    }

    void firstCalculations_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("results");
        // The untouched entry 0 is taken as kelvin, the first unit: 0 - 273 = -273.00 Celsius,
        // 0.00 kelvin, -273 * 0.8 = -218.40, and -273 * 1.8 + 32 = -459.40 Fahrenheit. The offset
        // is 273, not 273.15.
        QTest::newRow("temperature")
            << u"temperature"_s << QStringList{"-273.00", "0.00", "-218.40", "-459.40"};
        // Zero is zero in each unit, so this row shows just that the button calculated and that
        // distances use the exponent format.
        QTest::newRow("distance") << u"distance"_s << QStringList(4, QStringLiteral("0.00000E+00"));
    }
    void firstCalculations() {
        QFETCH(QString, window);
        QFETCH(QStringList, results);
        const Converter converter = Opened(window);
        // Nothing is typed or picked before the click: the starting entry and the starting unit
        // are what is being calculated.
        QTest::mouseClick(Button(converter, testing::kCalculate), Qt::LeftButton);
        QCOMPARE(converter.results(), results);
    }

    void enterCalculates_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("results");
        // 100 Fahrenheit: (100 - 32) / 1.8 = 37.78 Celsius, + 273 = 310.78 kelvin, 37.78 * 0.8 =
        // 30.22, and the last figure gives the entry back.
        QTest::newRow("temperature")
            << u"temperature"_s << u"100"_s << u"Farenhajt"_s << int(Qt::Key_Return)
            << QStringList{"37.78", "310.78", "30.22", "100.00"};
        // The keypad's Enter too.
        QTest::newRow("distance, keypad")
            << u"distance"_s << u"1"_s << u"Parseka (pc)"_s << int(Qt::Key_Enter)
            << QStringList{"3.08000E+13", "2.06265E+05", "3.26000E+00", "1.00000E+00"};
    }
    void enterCalculates() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        QFETCH(int, key);
        QFETCH(QStringList, results);
        const Converter converter = Opened(window);
        // The key travels through the table as an int and is turned back here. Qt has two codes,
        // Key_Return for the main keyboard and Key_Enter for the keypad, and both must calculate.
        Calculate(converter, entry, unit, Qt::Key(key));
        QCOMPARE(converter.results(), results);
    }

    void resultLabelsSpeakTheirValue() {
        const Converter distance = Opened(u"distance"_s);
        Calculate(distance, QStringLiteral("4.2"), u"Svetlosna god. (sg)"_s);
        // The value stands to the left of its unit's caption. LabelBeside() gives null when the
        // caption is not found exactly once, hence the check before the label is used.
        const QLabel* km = LabelBeside(distance.window, u"km"_s, Side::kLeft);
        QVERIFY(km != nullptr);
        // 4.2 light years at 9.46E+12 km each make 3.97320E+13. The accessible name must follow
        // the calculated value, while the description names the unit in full.
        QCOMPARE(km->accessibleName(), QStringLiteral("3.97320E+13"));
        QCOMPARE(km->accessibleDescription(), QStringLiteral("Kilometara (km)"));
        QVERIFY(km->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    // Each converter: a calculation, then every other unit picked in turn.
    void changingTheUnitDoesNotRecalculate() {
        for (const SeenConverter& seen : ConverterWindows()) {
            const Converter converter = Opened(seen.name);
            TypeEntry(converter.entry, QStringLiteral("100"));
            // Starting from the second unit makes each pick in the loop below a real change: the
            // loop goes to the first unit, then back to the second, then on through the rest.
            Choose(converter.window, seen.units[1].item);
            QTest::mouseClick(Button(converter, testing::kCalculate), Qt::LeftButton);
            const QStringList before = converter.results();
            // Without this check a button that did nothing would pass the test, since zeros would
            // stay zeros whatever unit is picked.
            QVERIFY2(before != QStringList(4, QStringLiteral("0")), qPrintable(seen.name));
            for (const testing::SeenUnit& unit : seen.units) {
                Choose(converter.window, unit.item);
                QCOMPARE(converter.results(), before);
            }
        }
    }

    void keysOtherThanEnterNeverCalculateAndAreNotSwallowed() {
        for (const SeenConverter& seen : ConverterWindows()) {
            const Converter converter = Opened(seen.name);
            // The spy has to be in place before the typing, or an early returnPressed would go
            // uncounted.
            QSignalSpy enter(converter.entry, &QLineEdit::returnPressed);
            // A letter, a comma and a trailing space: the field must take characters that cannot
            // be part of a valid number here, because the entry is judged when calculating and not
            // while typing.
            TypeEntry(converter.entry, QStringLiteral("12a, "));
            QTest::keyClick(converter.entry, Qt::Key_Tab);
            // Still the bare starting zeros, so neither the characters nor Tab set off a
            // calculation, not even one that failed.
            QCOMPARE(converter.results(), QStringList(4, QStringLiteral("0")));
            QCOMPARE(converter.entry->text(),
                     QStringLiteral("12a, "));  // every character reached the field
            QCOMPARE(enter.count(), 0);
        }
    }

    void errorBoxComesBeforeTheResultsChange_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");  // the caption of the item picked
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("temperature, not a number") << "temperature" << "abc"  << "Celzijus" << "GRESKA !!! Unet podatak nije broj";
        // One degree under the limit: -274 + 273 = -1 kelvin. The text is a valid number, so it
        // gets its own message instead of the one for bad input.
        QTest::newRow("below absolute zero")       << "temperature" << "-274" << "Celzijus" << "GRESKA !!! Uneta temperatura manja od apsolutne nule.";
        // "1.2.3" begins like a number, so this row fails if the reading stops at the second point
        // and accepts 1.2.
        QTest::newRow("distance, not a number")    << "distance"    << "1.2.3" << "Kilometara (km)" << "GRESKA !!! Unet podatak nije broj";
        // clang-format on
    }
    void errorBoxComesBeforeTheResultsChange() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        // 25 gives results that differ from the bare zeros, so the old results seen during the box
        // and the cleared ones after it cannot be mistaken for each other.
        const Converter converter = OpenAndCalculate(window, QStringLiteral("25"));
        const QStringList previous = converter.results();

        // The lambda reads the result labels while the box is still open; what it returns comes
        // back as the box's `snapshot`.
        BoxAnswerer answerer([&converter] { return converter.results(); });
        const QList<SeenBox> boxes = answerer.Run([&] { Calculate(converter, entry, unit); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].title, QStringLiteral("Nebokal"));
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kNone);
        QCOMPARE(boxes[0].snapshot, previous);  // still the old results while the box is open
        // After the box is closed a refused entry clears the results to the bare "0". An overflow,
        // tested below, leaves them alone.
        QCOMPARE(converter.results(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(converter.entry->text(), entry);  // the entry stays as typed
    }

    void overflowIsReportedAndKeepsThePreviousResults_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");  // the caption of the item picked
        // The entries lie just inside the range of an 80-bit extended number, whose largest value
        // is about 1.19e4932. They are accepted as numbers, and the overflow comes from the
        // conversion, not from reading the text.
        QTest::newRow("Fahrenheit 1.1e4932") << "temperature"
                                             << "1.1e4932"
                                             << "Farenhajt";
        QTest::newRow("Celsius 2e4931") << "temperature"
                                        << "2e4931"
                                        << "Celzijus";
        // 3.9e4918 parsecs at 3.08e13 km each would be about 1.201e4932 km, just past the largest
        // value; 3.8e4918 would still fit.
        QTest::newRow("parsec 3.9e4918") << "distance"
                                         << "3.9e4918"
                                         << "Parseka (pc)";
    }
    void overflowIsReportedAndKeepsThePreviousResults() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        const Converter converter = OpenAndCalculate(window, QStringLiteral("7"));
        // Calculate() picks another unit before it presses Enter. These results still hold as the
        // expected ones because picking a unit does not recalculate.
        const QStringList previous = converter.results();

        BoxAnswerer answerer;
        const auto boxes = answerer.Run([&] { Calculate(converter, entry, unit); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Floating point overflow."));
        // An overflow shows the stop icon, while the messages about bad input carry none.
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kStop);
        QCOMPARE(converter.results(), previous);
        // The error must end the calculation alone: the launcher and the converter both stay open.
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible() && converter.window->isVisible());
    }

    void commaLocale() {
        // The locale changes after init() has already made the windows under the C locale, so the
        // commas expected below show that it is looked up later than that. cleanup() puts the C
        // locale back.
        QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
        const Converter temperature = Opened(u"temperature"_s);
        Calculate(temperature, QStringLiteral("100"), u"Farenhajt"_s);
        QCOMPARE(temperature.results().front(), QStringLiteral("37,78"));

        Calculate(temperature, QStringLiteral("1,5"), u"Celzijus"_s);
        QCOMPARE(temperature.results().front(), QStringLiteral("1,50"));

        BoxAnswerer answerer;
        // No unit is named, so Celsius stays picked. With the comma as decimal sign "1.5" must be
        // refused, not read as 1.5 or as 15.
        const auto boxes = answerer.Run([&] { Calculate(temperature, QStringLiteral("1.5")); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("GRESKA !!! Unet podatak nije broj"));
    }

    // Each converter closed with "Izlaz" or the title bar's close box, then opened again.
    void hidingAndShowingKeepsEverything_data() { testing::CloseWaysData(); }
    void hidingAndShowingKeepsEverything() {
        QFETCH(QString, window);
        QFETCH(QString, closeButton);
        const SeenConverter& seen = ConverterNamed(window);
        const Converter converter = Opened(window);
        // The last unit is picked because the first is the default: a window that was reset or
        // rebuilt would come back with the first unit and fail below.
        Calculate(converter, QStringLiteral("-5"), seen.units.back().item);
        const QStringList results = converter.results();
        // An empty `closeButton` stands for the title bar. CloseBy() returns true for a button
        // whatever the click did, so the next line checks that the window is really hidden.
        QVERIFY(testing::CloseBy(testing::FormNamed(window), closeButton));
        QVERIFY(!converter.window->isVisible());
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible());
        // `converter` is deliberately not looked up again. Its pointers date from before the
        // closing, so the checks below also need the window to have been hidden and not deleted.
        QTest::mouseClick(LauncherButton(seen.launcherButton), Qt::LeftButton);
        QVERIFY(converter.window->isVisible());
        QCOMPARE(converter.entry->text(), QStringLiteral("-5"));
        QVERIFY(ItemCaptioned(converter.window, seen.units.back().item)->isChecked());
        QCOMPARE(converter.results(), results);
    }

    void launcherButtonTwiceGivesOneWindow() {
        for (const SeenConverter& seen : ConverterWindows()) {
            QTest::mouseClick(LauncherButton(seen.launcherButton), Qt::LeftButton);
            QTest::mouseClick(LauncherButton(seen.launcherButton), Qt::LeftButton);
        }
        QTest::mouseClick(LauncherButton(testing::LauncherRow().about), Qt::LeftButton);
        QTest::mouseClick(LauncherButton(testing::LauncherRow().about), Qt::LeftButton);
        QStringList titles;
        // topLevelWidgets() lists hidden windows too, so a second copy would be counted even if it
        // were never shown.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            titles.append(w->windowTitle());
        }
        for (const SeenConverter& seen : ConverterWindows()) {
            QCOMPARE(titles.count(seen.title), 1);
        }
        QCOMPARE(titles.count(testing::AboutRow().title), 1);
        // All may be open at once.
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible() &&
                testing::FormNamed(u"about"_s)->isVisible());
        for (const SeenConverter& seen : ConverterWindows()) {
            QVERIFY2(testing::FormNamed(seen.name)->isVisible(), qPrintable(seen.name));
        }
    }

    // Esc closes every message box, as a desktop's dialogs close: the plain one, the explanation
    // beside a unit and the error report; the calculation then goes on as after "OK".
    void escapeClosesTheMessageBoxes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        // The unit of the first calculation, where it is not the first unit.
        QTest::addColumn<QString>("firstUnit");
        // When set, the test presses the "?" beside this unit instead of calculating `entry`. An
        // empty `text` means that the box's wording is not compared.
        QTest::addColumn<QString>("explained");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("results");
        // A refused entry clears the results once its box is closed, by Esc just as by "OK".
        const QStringList zeros(4, u"0"_s);
        QTest::newRow("not a number")
            << "temperature"
            << "abc" << QString() << QString() << "GRESKA !!! Unet podatak nije broj" << zeros;
        // 1e4930 parsecs would be about 3.08e4943 km, far beyond the range, so the results of the
        // first calculation, 1 parsec, must remain.
        QTest::newRow("error report: overflow")
            << "distance"
            << "1e4930"
            << "Parseka (pc)" << QString() << "Floating point overflow."
            << QStringList{u"3.08000E+13"_s, u"2.06265E+05"_s, u"3.26000E+00"_s, u"1.00000E+00"_s};
        QTest::newRow("explanation")
            << "distance" << QString() << "Parseka (pc)"
            << "Parseka (pc)" << QString()
            << QStringList{u"3.08000E+13"_s, u"2.06265E+05"_s, u"3.26000E+00"_s, u"1.00000E+00"_s};
    }
    void escapeClosesTheMessageBoxes() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(QString, firstUnit);
        QFETCH(QString, explained);
        QFETCH(QString, text);
        QFETCH(QStringList, results);
        const Converter converter = OpenAndCalculate(window, u"1"_s);
        if (!firstUnit.isEmpty()) {
            Choose(converter.window, firstUnit);
            // Calculates again in the new unit, because picking it left the results of the default
            // unit on the screen.
            Calculate(converter, u"1"_s);
        }
        BoxAnswerer escape({}, BoxAnswerer::Answer::kEscape);
        const QList<SeenBox> boxes = escape.Run([&] {
            if (explained.isEmpty()) {
                // The unit from the first calculation is still picked, which is what makes the
                // overflow row count in parsecs.
                Calculate(converter, entry);
            } else {
                QTest::keyClick(testing::ExplanationBeside(converter.window, explained),
                                Qt::Key_Space);
            }
        });
        QCOMPARE(boxes.size(), 1);
        if (!text.isEmpty()) {
            QCOMPARE(boxes[0].text, text);
        }
        // Shows that it was Esc that ended the box, not some other way of closing it.
        QVERIFY(boxes[0].closedByEscape);
        QCOMPARE(converter.results(), results);
        QVERIFY(converter.window->isVisible());
    }

    void aboutClosesByOkEnterAndCloseBox() {
        QTest::mouseClick(LauncherButton(testing::LauncherRow().about), Qt::LeftButton);
        QVERIFY(testing::FormNamed(u"about"_s)->isVisible());
        QTest::mouseClick(testing::FindByText<QPushButton>(testing::FormNamed(u"about"_s),
                                                           testing::AboutRow().ok),
                          Qt::LeftButton);
        QVERIFY(!testing::FormNamed(u"about"_s)->isVisible());

        QTest::mouseClick(LauncherButton(testing::LauncherRow().about), Qt::LeftButton);
        // The key goes to the window and not to its button, so the window itself has to pass Enter
        // on to "OK".
        QTest::keyClick(testing::FormNamed(u"about"_s), Qt::Key_Return);
        QVERIFY(!testing::FormNamed(u"about"_s)->isVisible());

        QTest::mouseClick(LauncherButton(testing::LauncherRow().about), Qt::LeftButton);
        QTest::keyClick(testing::FindByText<QPushButton>(testing::FormNamed(u"about"_s),
                                                         testing::AboutRow().ok),
                        Qt::Key_Escape);  // no cancel button: nothing happens
        QVERIFY(testing::FormNamed(u"about"_s)->isVisible());
        QVERIFY(testing::FormNamed(u"about"_s)->close());
        QVERIFY(!testing::FormNamed(u"about"_s)->isVisible());
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible());
    }

    void closingTheMainWindowEndsTheProgram() {
        // The real loop: open the other windows, then press "Kraj!"; Run() must return.
        DestroyWindows(*platform::Application::Instance());
        CreateLauncher(*platform::Application::Instance());
        bool pressed = false;
        // The timer cannot fire until an event loop runs, so the clicks happen inside Run().
        // Capturing `pressed` by reference is fine because Run() returns before this function
        // does.
        QTimer::singleShot(0, [&] {
            for (const SeenConverter& seen : ConverterWindows()) {
                QTest::mouseClick(LauncherButton(seen.launcherButton), Qt::LeftButton);
            }
            QTest::mouseClick(LauncherButton(testing::LauncherRow().about), Qt::LeftButton);
            // Set before the last click so that the check after Run() can tell a loop ended by the
            // button from one that returned early.
            pressed = true;
            QTest::mouseClick(LauncherButton(testing::LauncherRow().quit), Qt::LeftButton);
        });
        QTimer guard;
        guard.setSingleShot(true);
        // If the loop does not end within ten seconds, it is left with code 2, so the comparison
        // with 0 fails instead of the test hanging.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        guard.start(10000);
        QCOMPARE(platform::Application::Instance()->Run(), 0);
        QVERIFY(pressed);

        // And by the title bar's close box.
        QTimer::singleShot(0, [] {
            // A second window is open when the launcher closes, so the loop must end because of
            // the launcher and not because the last window has gone.
            testing::FormNamed(ConverterWindows().front().name)->Show();
            testing::FormNamed(u"main"_s)->close();
        });
        // Starting the timer again gives the second loop its own full ten seconds.
        guard.start(10000);
        QCOMPARE(platform::Application::Instance()->Run(), 0);
    }
};

NEBOKAL_TEST_MAIN(DrivingTest)

#include "driving_test.moc"
