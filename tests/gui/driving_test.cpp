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
using nebokal::testing::DistanceResults;
using nebokal::testing::ItemCaptioned;
using nebokal::testing::LabelBeside;
using nebokal::testing::SeenBox;
using nebokal::testing::Side;
using nebokal::testing::TemperatureResults;

namespace {

void TypeEntry(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
}

// One converter as the user works it: its entry field, its window and its results as read.
struct Converter {
    QLineEdit* entry;
    QWidget* window;
    QStringList (*results)();
};

Converter Temperature() {
    return {testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT"),
            testing::FormNamed(u"temp"_s), TemperatureResults};
}

Converter Distance() {
    return {testing::Child<QLineEdit>(testing::FormNamed(u"put"_s), "ePut"),
            testing::FormNamed(u"put"_s), DistanceResults};
}

// Types `text` into the converter's entry, picks the unit whose item reads `unit` (when one is
// named) and presses `key` in the entry.
void Calculate(const Converter& converter, const QString& text, const QString& unit = {},
               Qt::Key key = Qt::Key_Return) {
    TypeEntry(converter.entry, text);
    if (!unit.isEmpty()) {
        Choose(converter.window, unit);
    }
    QTest::keyClick(converter.entry, key);
}

// Opens the distance or the temperature converter from the launcher and calculates `first` in it,
// so that the results on the screen are that value's: a real calculation's, which a failing one
// after it must be seen to keep or clear, not the labels' first zeros (checked here; the test
// fails if they are).
Converter OpenAndCalculate(bool distance, const QString& first) {
    QTest::mouseClick(distance
                          ? testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2")
                          : testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                      Qt::LeftButton);
    const Converter converter = distance ? Distance() : Temperature();
    Calculate(converter, first);
    QTest::qVerify(converter.results() != QStringList(4, QStringLiteral("0")),
                   "converter.results() != four zeros", "the first calculation shows no results",
                   __FILE__, __LINE__);
    return converter;
}

}  // namespace

class DrivingTest : public testing::LauncherTestCase {
    Q_OBJECT

  private slots:
    void startUp() {
        QCOMPARE(platform::Application::Instance()->MainForm(), testing::FormNamed(u"main"_s));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Nebokal"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Nebokal"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible());
        QVERIFY(!testing::FormNamed(u"temp"_s)->isVisible() &&
                !testing::FormNamed(u"put"_s)->isVisible() &&
                !testing::FormNamed(u"about"_s)->isVisible());
        QCOMPARE(testing::FormNamed(u"main"_s)->windowTitle(), QStringLiteral("Nebokal"));
        QCOMPARE(testing::FormNamed(u"temp"_s)->windowTitle(),
                 QStringLiteral("Konverzija temperatura"));
        QCOMPARE(testing::FormNamed(u"put"_s)->windowTitle(),
                 QStringLiteral("Koverzija rastojanja"));
        QCOMPARE(testing::FormNamed(u"about"_s)->windowTitle(), QStringLiteral("About"));
        QCOMPARE(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT")->text(),
                 QStringLiteral("0"));
        QVERIFY(ItemCaptioned(testing::FormNamed(u"temp"_s), u"Kelvin"_s)->isChecked());
        QCOMPARE(TemperatureResults(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(testing::Child<QLineEdit>(testing::FormNamed(u"put"_s), "ePut")->text(),
                 QStringLiteral("0"));
        QVERIFY(ItemCaptioned(testing::FormNamed(u"put"_s), u"Kilometara (km)"_s)->isChecked());
        QCOMPARE(DistanceResults(), QStringList(4, QStringLiteral("0")));
    }

    void firstCalculations() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"temp"_s), "Button1"),
                          Qt::LeftButton);
        QCOMPARE(TemperatureResults(), (QStringList{"-273.00", "0.00", "-218.40", "-459.40"}));
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                          Qt::LeftButton);
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"put"_s), "Button1"),
                          Qt::LeftButton);
        QCOMPARE(DistanceResults(), QStringList(4, QStringLiteral("0.00000E+00")));
    }

    void enterCalculates() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        Calculate(Temperature(), QStringLiteral("100"), u"Farenhajt"_s);
        QCOMPARE(TemperatureResults(), (QStringList{"37.78", "310.78", "30.22", "100.00"}));

        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                          Qt::LeftButton);
        // The keypad's Enter too.
        Calculate(Distance(), QStringLiteral("1"), u"Parseka (pc)"_s, Qt::Key_Enter);
        QCOMPARE(DistanceResults(),
                 (QStringList{"3.08000E+13", "2.06265E+05", "3.26000E+00", "1.00000E+00"}));
    }

    void resultLabelsSpeakTheirValue() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                          Qt::LeftButton);
        Calculate(Distance(), QStringLiteral("4.2"), u"Svetlosna god. (sg)"_s);
        const QLabel* km = LabelBeside(testing::FormNamed(u"put"_s), u"km"_s, Side::kLeft);
        QVERIFY(km != nullptr);
        QCOMPARE(km->accessibleName(), QStringLiteral("3.97320E+13"));
        QCOMPARE(km->accessibleDescription(), QStringLiteral("Kilometara (km)"));
        QVERIFY(km->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    void changingTheUnitDoesNotRecalculate() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        TypeEntry(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT"),
                  QStringLiteral("100"));
        Choose(testing::FormNamed(u"temp"_s), u"Celzijus"_s);
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"temp"_s), "Button1"),
                          Qt::LeftButton);
        const QStringList before = TemperatureResults();
        Choose(testing::FormNamed(u"temp"_s), u"Farenhajt"_s);
        Choose(testing::FormNamed(u"temp"_s), u"Reomir"_s);
        QCOMPARE(TemperatureResults(), before);

        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                          Qt::LeftButton);
        Calculate(Distance(), QStringLiteral("1"));
        const QStringList distance = DistanceResults();
        Choose(testing::FormNamed(u"put"_s), u"Parseka (pc)"_s);
        QCOMPARE(DistanceResults(), distance);
    }

    void keysOtherThanEnterNeverCalculateAndAreNotSwallowed() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        QSignalSpy enter(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT"),
                         &QLineEdit::returnPressed);
        TypeEntry(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT"),
                  QStringLiteral("12a, "));
        QTest::keyClick(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT"),
                        Qt::Key_Tab);
        QCOMPARE(TemperatureResults(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT")->text(),
                 QStringLiteral("12a, "));  // every character reached the field
        QCOMPARE(enter.count(), 0);
    }

    void errorBoxComesBeforeTheResultsChange_data() {
        QTest::addColumn<bool>("distance");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");  // the caption of the item picked
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("temperature, not a number") << false << "abc"  << "Celzijus" << "GRESKA !!! Unet podatak nije broj";
        QTest::newRow("below absolute zero")       << false << "-274" << "Celzijus" << "GRESKA !!! Uneta temperatura manja od apsolutne nule.";
        QTest::newRow("distance, not a number")    << true  << "1.2.3" << "Kilometara (km)" << "GRESKA !!! Unet podatak nije broj";
        // clang-format on
    }
    void errorBoxComesBeforeTheResultsChange() {
        QFETCH(bool, distance);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        const Converter converter = OpenAndCalculate(distance, QStringLiteral("25"));
        const QStringList previous = converter.results();

        BoxAnswerer answerer(converter.results);
        const QList<SeenBox> boxes = answerer.Run([&] { Calculate(converter, entry, unit); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].title, QStringLiteral("Nebokal"));
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kNone);
        QCOMPARE(boxes[0].snapshot, previous);  // still the old results while the box is open
        QCOMPARE(converter.results(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(converter.entry->text(), entry);  // the entry stays as typed
    }

    void overflowIsReportedAndKeepsThePreviousResults_data() {
        QTest::addColumn<bool>("distance");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");  // the caption of the item picked
        QTest::newRow("Fahrenheit 1.1e4932") << false << "1.1e4932"
                                             << "Farenhajt";
        QTest::newRow("Celsius 2e4931") << false << "2e4931"
                                        << "Celzijus";
        QTest::newRow("parsec 3.9e4918") << true << "3.9e4918"
                                         << "Parseka (pc)";
    }
    void overflowIsReportedAndKeepsThePreviousResults() {
        QFETCH(bool, distance);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        const Converter converter = OpenAndCalculate(distance, QStringLiteral("7"));
        const QStringList previous = converter.results();

        BoxAnswerer answerer;
        const auto boxes = answerer.Run([&] { Calculate(converter, entry, unit); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Floating point overflow."));
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kStop);
        QCOMPARE(converter.results(), previous);
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible() && converter.window->isVisible());
    }

    void commaLocale() {
        QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        Calculate(Temperature(), QStringLiteral("100"), u"Farenhajt"_s);
        QCOMPARE(TemperatureResults().front(), QStringLiteral("37,78"));

        Calculate(Temperature(), QStringLiteral("1,5"), u"Celzijus"_s);
        QCOMPARE(TemperatureResults().front(), QStringLiteral("1,50"));

        BoxAnswerer answerer;
        const auto boxes = answerer.Run([] { Calculate(Temperature(), QStringLiteral("1.5")); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("GRESKA !!! Unet podatak nije broj"));
    }

    void hidingAndShowingKeepsEverything() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        Calculate(Temperature(), QStringLiteral("80"), u"Reomir"_s);
        const QStringList results = TemperatureResults();
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"temp"_s), "btnIzlaz"),
                          Qt::LeftButton);
        QVERIFY(!testing::FormNamed(u"temp"_s)->isVisible());
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible());
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        QVERIFY(testing::FormNamed(u"temp"_s)->isVisible());
        QCOMPARE(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT")->text(),
                 QStringLiteral("80"));
        QVERIFY(ItemCaptioned(testing::FormNamed(u"temp"_s), u"Reomir"_s)->isChecked());
        QCOMPARE(TemperatureResults(), results);

        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                          Qt::LeftButton);
        Calculate(Distance(), QStringLiteral("-5"), u"Ast. jedinica (AJ)"_s);
        const QStringList distance = DistanceResults();
        testing::FormNamed(u"put"_s)->close();  // the title bar's close box
        QVERIFY(!testing::FormNamed(u"put"_s)->isVisible());
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                          Qt::LeftButton);
        QCOMPARE(testing::Child<QLineEdit>(testing::FormNamed(u"put"_s), "ePut")->text(),
                 QStringLiteral("-5"));
        QVERIFY(ItemCaptioned(testing::FormNamed(u"put"_s), u"Ast. jedinica (AJ)"_s)->isChecked());
        QCOMPARE(DistanceResults(), distance);
    }

    void launcherButtonTwiceGivesOneWindow() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                          Qt::LeftButton);
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "btnAbout"),
                          Qt::LeftButton);
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "btnAbout"),
                          Qt::LeftButton);
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                          Qt::LeftButton);
        int temperature = 0, about = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            temperature += w->windowTitle() == u"Konverzija temperatura" ? 1 : 0;
            about += w->windowTitle() == u"About" ? 1 : 0;
        }
        QCOMPARE(temperature, 1);
        QCOMPARE(about, 1);
        // All may be open at once.
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible() &&
                testing::FormNamed(u"temp"_s)->isVisible() &&
                testing::FormNamed(u"put"_s)->isVisible() &&
                testing::FormNamed(u"about"_s)->isVisible());
    }

    // Esc closes every message box, as a desktop's dialogs close: the plain one, the explanation
    // beside a unit and the error report; the calculation then goes on as after "OK".
    void escapeClosesTheMessageBoxes_data() {
        QTest::addColumn<bool>("distance");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("explained");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("results");
        const QStringList zeros(4, u"0"_s);
        QTest::newRow("not a number") << false << "abc" << QString()
                                      << "GRESKA !!! Unet podatak nije broj" << zeros;
        QTest::newRow("error report: overflow")
            << true << "1e4930" << QString() << "Floating point overflow."
            << QStringList{u"3.08000E+13"_s, u"2.06265E+05"_s, u"3.26000E+00"_s, u"1.00000E+00"_s};
        QTest::newRow("explanation") << true << QString() << "Parseka (pc)" << QString()
                                     << QStringList{u"3.08000E+13"_s, u"2.06265E+05"_s,
                                                    u"3.26000E+00"_s, u"1.00000E+00"_s};
    }
    void escapeClosesTheMessageBoxes() {
        QFETCH(bool, distance);
        QFETCH(QString, entry);
        QFETCH(QString, explained);
        QFETCH(QString, text);
        QFETCH(QStringList, results);
        const Converter converter = OpenAndCalculate(distance, u"1"_s);
        if (distance) {
            Choose(converter.window, u"Parseka (pc)"_s);
            Calculate(converter, u"1"_s);
        }
        BoxAnswerer escape({}, BoxAnswerer::Answer::kEscape);
        const QList<SeenBox> boxes = escape.Run([&] {
            if (explained.isEmpty()) {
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
        QVERIFY(boxes[0].closedByEscape);
        QCOMPARE(converter.results(), results);
        QVERIFY(converter.window->isVisible());
    }

    void aboutClosesByOkEnterAndCloseBox() {
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "btnAbout"),
                          Qt::LeftButton);
        QVERIFY(testing::FormNamed(u"about"_s)->isVisible());
        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"about"_s), "OKButton"),
                          Qt::LeftButton);
        QVERIFY(!testing::FormNamed(u"about"_s)->isVisible());

        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "btnAbout"),
                          Qt::LeftButton);
        QTest::keyClick(testing::FormNamed(u"about"_s), Qt::Key_Return);
        QVERIFY(!testing::FormNamed(u"about"_s)->isVisible());

        QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "btnAbout"),
                          Qt::LeftButton);
        QTest::keyClick(testing::Child<QPushButton>(testing::FormNamed(u"about"_s), "OKButton"),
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
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button1"),
                              Qt::LeftButton);
            QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button2"),
                              Qt::LeftButton);
            QTest::mouseClick(
                testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "btnAbout"),
                Qt::LeftButton);
            pressed = true;
            QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"main"_s), "Button3"),
                              Qt::LeftButton);
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        guard.start(10000);
        QCOMPARE(platform::Application::Instance()->Run(), 0);
        QVERIFY(pressed);

        // And by the title bar's close box.
        QTimer::singleShot(0, [] {
            testing::FormNamed(u"temp"_s)->Show();
            testing::FormNamed(u"main"_s)->close();
        });
        guard.start(10000);
        QCOMPARE(platform::Application::Instance()->Run(), 0);
    }
};

NEBOKAL_TEST_MAIN(DrivingTest)

#include "driving_test.moc"
