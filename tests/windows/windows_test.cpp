// The four windows driven as a user drives them: clicks, typing, Enter, closing and reopening.
// SPDX-License-Identifier: MIT
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "forms/About.h"
#include "forms/Put.h"
#include "forms/Temp.h"
#include "forms/mUnit.h"
#include "forms/startup.h"
#include "tests/windows/boxes.h"
#include "tests/windows/fixture.h"

using namespace nebokal;
using nebokal::testing::BoxAnswerer;
using nebokal::testing::SeenBox;

namespace {

// Sends mouse and key events to the controls of the four windows and compares label texts,
// visibility and message boxes with fixed expectations. The frm pointers are the state the tests
// share; init creates the windows behind them and cleanup destroys them. A calculation test opens
// a window from frmMain, fills the field with TypeEntry, picks a unit with Choose, starts the
// calculation by key or button and reads the four labels in a fixed order. Where a message box is
// expected, the action goes through BoxAnswerer::Run, which returns the boxes it saw.
QStringList TemperatureResults() {
    return {frmTemp->lblTc->text(), frmTemp->lblTk->text(), frmTemp->lblTr->text(),
            frmTemp->lblTf->text()};
}

QStringList DistanceResults() {
    return {frmPut->lblKm->text(), frmPut->lblAU->text(), frmPut->lblLy->text(),
            frmPut->lblPc->text()};
}

// Replaces the field's text with key events instead of setText, so the field's own key handling
// sees each character. Without selecting and deleting first, the new text would be added to the
// old, such as the "0" a new window starts with.
void TypeEntry(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
}

// Clicks the button with this id and checks that the group took the choice. A failed check returns
// from this helper only: the calling test carries on, though it is already marked as failed.
void Choose(QButtonGroup* units, int index) {
    QAbstractButton* item = units->button(index);
    QVERIFY(item != nullptr);
    // Aims 8 pixels from the left edge, near the round mark. The default target is the centre,
    // which can be blank space that a wide radio button does not react to.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    QCOMPARE(units->checkedId(), index);
}

}  // namespace

// Qt Test runs the private slots as tests, except init and cleanup, which it calls around each
// test function and each data row, and the _data slots, which supply those rows. The class has
// Q_OBJECT and lives in a .cpp file, so windows_test.moc must be included after it.
class WindowsTest : public testing::TestCase {
    Q_OBJECT

  private slots:
    // OpenWindows also sets the C locale, which is why the expected numbers have a decimal point.
    // The main window is shown because the tests start by clicking its buttons.
    void init() {
        testing::OpenWindows();
        frmMain->Show();
    }
    // Runs after a failed test too. It undoes a locale set by the test and fails if any top-level
    // widget is still there once the windows are destroyed.
    void cleanup() { testing::CloseWindows(); }

    // Before the first calculation the labels hold a plain "0", which differs from a calculated
    // zero such as "0.00". Later tests rely on this to tell whether a calculation has taken place.
    void startUp() {
        QCOMPARE(platform::Application::Instance()->MainForm(), frmMain);
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Nebokal"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Nebokal"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
        QVERIFY(frmMain->isVisible());
        QVERIFY(!frmTemp->isVisible() && !frmPut->isVisible() && !frmAbout->isVisible());
        QCOMPARE(frmMain->windowTitle(), QStringLiteral("Nebokal"));
        QCOMPARE(frmTemp->windowTitle(), QStringLiteral("Konverzija temperatura"));
        QCOMPARE(frmPut->windowTitle(), QStringLiteral("Koverzija rastojanja"));
        QCOMPARE(frmAbout->windowTitle(), QStringLiteral("About"));
        QCOMPARE(frmTemp->eT->text(), QStringLiteral("0"));
        QCOMPARE(frmTemp->rgSkalaItems->checkedId(), 0);
        QCOMPARE(TemperatureResults(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(frmPut->ePut->text(), QStringLiteral("0"));
        QCOMPARE(frmPut->rgJedItems->checkedId(), 0);
        QCOMPARE(DistanceResults(), QStringList(4, QStringLiteral("0")));
    }

    // Calculates with the untouched entry "0" and unit 0, which is kelvin: 0 K gives -273 C, then
    // -273 x 0.8 = -218.40 and -273 x 1.8 + 32 = -459.40. A distance of zero still appears in
    // exponent form.
    void firstCalculations() {
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        QTest::mouseClick(frmTemp->Button1, Qt::LeftButton);
        QCOMPARE(TemperatureResults(), (QStringList{"-273.00", "0.00", "-218.40", "-459.40"}));
        QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
        QTest::mouseClick(frmPut->Button1, Qt::LeftButton);
        QCOMPARE(DistanceResults(), QStringList(4, QStringLiteral("0.00000E+00")));
    }

    // No Calculate button is clicked here, so the results can come only from the key. Unit 2 is
    // Fahrenheit: (100 - 32) / 1.8 = 37.78 C, plus 273 gives 310.78 K, and 37.78 x 0.8 gives
    // 30.22.
    void enterCalculates() {
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        TypeEntry(frmTemp->eT, QStringLiteral("100"));
        Choose(frmTemp->rgSkalaItems, 2);
        QTest::keyClick(frmTemp->eT, Qt::Key_Return);
        QCOMPARE(TemperatureResults(), (QStringList{"37.78", "310.78", "30.22", "100.00"}));

        QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
        TypeEntry(frmPut->ePut, QStringLiteral("1"));
        Choose(frmPut->rgJedItems, 3);
        QTest::keyClick(frmPut->ePut, Qt::Key_Enter);  // the keypad's Enter too
        QCOMPARE(DistanceResults(),
                 (QStringList{"3.08000E+13", "2.06265E+05", "3.26000E+00", "1.00000E+00"}));
    }

    // The accessible name must carry the number and the description its unit, so that a screen
    // reader announces both. Unit 2 is the light-year, at 9.46E+12 km: 4.2 x 9.46E+12 =
    // 3.97320E+13.
    void resultLabelsSpeakTheirValue() {
        QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
        TypeEntry(frmPut->ePut, QStringLiteral("4.2"));
        Choose(frmPut->rgJedItems, 2);
        QTest::keyClick(frmPut->ePut, Qt::Key_Return);
        QCOMPARE(frmPut->lblKm->accessibleName(), QStringLiteral("3.97320E+13"));
        QCOMPARE(frmPut->lblKm->accessibleDescription(), QStringLiteral("Kilometara (km)"));
        QVERIFY(frmPut->lblKm->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    // Old results must stay until the user asks for new ones. Entry 100 in unit 1, Celsius, puts
    // 100.00 in lblTc; if choosing unit 2 recalculated, 37.78 would appear there instead.
    void changingTheUnitDoesNotRecalculate() {
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        TypeEntry(frmTemp->eT, QStringLiteral("100"));
        Choose(frmTemp->rgSkalaItems, 1);
        QTest::mouseClick(frmTemp->Button1, Qt::LeftButton);
        const QStringList before = TemperatureResults();
        Choose(frmTemp->rgSkalaItems, 2);
        Choose(frmTemp->rgSkalaItems, 3);
        QCOMPARE(TemperatureResults(), before);

        QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
        TypeEntry(frmPut->ePut, QStringLiteral("1"));
        QTest::keyClick(frmPut->ePut, Qt::Key_Return);
        const QStringList distance = DistanceResults();
        Choose(frmPut->rgJedItems, 3);
        QCOMPARE(DistanceResults(), distance);
    }

    void keysOtherThanEnterNeverCalculateAndAreNotSwallowed() {
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        // Counts the field's Enter signal from before the typing starts, so a stray one during any
        // of the keys would be noticed.
        QSignalSpy enter(frmTemp->eT, &QLineEdit::returnPressed);
        TypeEntry(frmTemp->eT, QStringLiteral("12a, "));
        QTest::keyClick(frmTemp->eT, Qt::Key_Tab);
        QCOMPARE(TemperatureResults(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(frmTemp->eT->text(),
                 QStringLiteral("12a, "));  // every character reached the field
        QCOMPARE(enter.count(), 0);
    }

    // Each row names the window, the faulty entry, the unit and the expected text. The entry -274
    // in Celsius is one degree below the -273 that firstCalculations expects for 0 K.
    void errorBoxComesBeforeTheResultsChange_data() {
        QTest::addColumn<bool>("distance");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("temperature, not a number") << false << "abc"  << 1 << "GRESKA !!! Unet podatak nije broj";
        QTest::newRow("below absolute zero")       << false << "-274" << 1 << "GRESKA !!! Uneta temperatura manja od apsolutne nule.";
        QTest::newRow("distance, not a number")    << true  << "1.2.3" << 0 << "GRESKA !!! Unet podatak nije broj";
        // clang-format on
    }
    // Checks the order of events on bad input: the box opens while the old results are still
    // shown, and they go back to "0" by the time the key click is over.
    void errorBoxComesBeforeTheResultsChange() {
        QFETCH(bool, distance);
        QFETCH(QString, entry);
        QFETCH(int, unit);
        QFETCH(QString, message);
        QTest::mouseClick(distance ? frmMain->Button2 : frmMain->Button1, Qt::LeftButton);
        QLineEdit* field = distance ? static_cast<QLineEdit*>(frmPut->ePut) : frmTemp->eT;
        auto* group = distance ? frmPut->rgJedItems : frmTemp->rgSkalaItems;
        // Holds the function and not its result, so each call reads the labels afresh, also when
        // BoxAnswerer calls it for the snapshot.
        auto results = distance ? DistanceResults : TemperatureResults;
        TypeEntry(field, QStringLiteral("25"));
        QTest::keyClick(field, Qt::Key_Return);
        const QStringList previous = results();
        // A valid calculation has to come first. If the labels still held "0", the snapshot could
        // not show whether they were reset before or after the box.
        QVERIFY(previous != QStringList(4, QStringLiteral("0")));

        TypeEntry(field, entry);
        Choose(group, unit);
        BoxAnswerer answerer(results);
        const QList<SeenBox> boxes = answerer.Run([&] { QTest::keyClick(field, Qt::Key_Return); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].title, QStringLiteral("Nebokal"));
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kNone);
        QCOMPARE(boxes[0].snapshot, previous);  // still the old results while the box is open
        QCOMPARE(results(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(field->text(), entry);  // the entry stays as typed
    }

    // None of these entries is itself beyond the largest finite 80-bit value, about 1.18973e4932.
    // The calculation goes over it: with 3.08E+13 km to a parsec, 3.9e4918 parsecs would be about
    // 1.2012e4932 km.
    void overflowIsReportedAndKeepsThePreviousResults_data() {
        QTest::addColumn<bool>("distance");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("unit");
        QTest::newRow("Fahrenheit 1.1e4932") << false << "1.1e4932" << 2;
        QTest::newRow("Celsius 2e4931") << false << "2e4931" << 1;
        QTest::newRow("parsec 3.9e4918") << true << "3.9e4918" << 3;
    }
    // Unlike a bad entry, an overflow leaves the labels as they were and shows the stop icon. Both
    // windows must still be visible afterwards, so the error does not end the program.
    void overflowIsReportedAndKeepsThePreviousResults() {
        QFETCH(bool, distance);
        QFETCH(QString, entry);
        QFETCH(int, unit);
        QTest::mouseClick(distance ? frmMain->Button2 : frmMain->Button1, Qt::LeftButton);
        QLineEdit* field = distance ? static_cast<QLineEdit*>(frmPut->ePut) : frmTemp->eT;
        auto* group = distance ? frmPut->rgJedItems : frmTemp->rgSkalaItems;
        auto results = distance ? DistanceResults : TemperatureResults;
        TypeEntry(field, QStringLiteral("7"));
        QTest::keyClick(field, Qt::Key_Return);
        const QStringList previous = results();

        TypeEntry(field, entry);
        Choose(group, unit);
        BoxAnswerer answerer;
        const auto boxes = answerer.Run([&] { QTest::keyClick(field, Qt::Key_Return); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Floating point overflow."));
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kStop);
        QCOMPARE(results(), previous);
        QVERIFY(frmMain->isVisible() &&
                (distance ? frmPut : static_cast<QWidget*>(frmTemp))->isVisible());
    }

    void commaLocale() {
        // The windows already exist at this point, so the test passes only if they follow a later
        // change of the default locale, both when reading an entry and when writing results.
        QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        TypeEntry(frmTemp->eT, QStringLiteral("100"));
        Choose(frmTemp->rgSkalaItems, 2);
        QTest::keyClick(frmTemp->eT, Qt::Key_Return);
        QCOMPARE(frmTemp->lblTc->text(), QStringLiteral("37,78"));

        TypeEntry(frmTemp->eT, QStringLiteral("1,5"));
        Choose(frmTemp->rgSkalaItems, 1);
        QTest::keyClick(frmTemp->eT, Qt::Key_Return);
        QCOMPARE(frmTemp->lblTc->text(), QStringLiteral("1,50"));

        BoxAnswerer answerer;
        // The point is not the decimal sign in this locale, so the text that means one and a half
        // under the C locale must be refused here.
        TypeEntry(frmTemp->eT, QStringLiteral("1.5"));
        const auto boxes = answerer.Run([] { QTest::keyClick(frmTemp->eT, Qt::Key_Return); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("GRESKA !!! Unet podatak nije broj"));
    }

    // Leaving a window must hide it without destroying it, since the entry, the unit and the
    // results are expected back on reopening. One window is left by its exit button and the other
    // by close(), so both ways are covered.
    void hidingAndShowingKeepsEverything() {
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        TypeEntry(frmTemp->eT, QStringLiteral("80"));
        Choose(frmTemp->rgSkalaItems, 3);
        QTest::keyClick(frmTemp->eT, Qt::Key_Return);
        const QStringList results = TemperatureResults();
        QTest::mouseClick(frmTemp->btnIzlaz, Qt::LeftButton);
        QVERIFY(!frmTemp->isVisible());
        QVERIFY(frmMain->isVisible());
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        QVERIFY(frmTemp->isVisible());
        QCOMPARE(frmTemp->eT->text(), QStringLiteral("80"));
        QCOMPARE(frmTemp->rgSkalaItems->checkedId(), 3);
        QCOMPARE(TemperatureResults(), results);

        QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
        TypeEntry(frmPut->ePut, QStringLiteral("-5"));
        Choose(frmPut->rgJedItems, 1);
        QTest::keyClick(frmPut->ePut, Qt::Key_Return);
        const QStringList distance = DistanceResults();
        frmPut->close();  // the title bar's close box
        QVERIFY(!frmPut->isVisible());
        QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
        QCOMPARE(frmPut->ePut->text(), QStringLiteral("-5"));
        QCOMPARE(frmPut->rgJedItems->checkedId(), 1);
        QCOMPARE(DistanceResults(), distance);
    }

    // The second click must bring back the existing window. topLevelWidgets() lists hidden windows
    // as well, so a duplicate that was created but not shown would also be counted.
    void launcherButtonTwiceGivesOneWindow() {
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
        QTest::mouseClick(frmMain->btnAbout, Qt::LeftButton);
        QTest::mouseClick(frmMain->btnAbout, Qt::LeftButton);
        QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
        int temperature = 0, about = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            temperature += qobject_cast<TfrmTemp*>(w) != nullptr ? 1 : 0;
            about += qobject_cast<TfrmAbout*>(w) != nullptr ? 1 : 0;
        }
        QCOMPARE(temperature, 1);
        QCOMPARE(about, 1);
        // All may be open at once.
        QVERIFY(frmMain->isVisible() && frmTemp->isVisible() && frmPut->isVisible() &&
                frmAbout->isVisible());
    }

    void aboutClosesByOkEnterAndCloseBox() {
        QTest::mouseClick(frmMain->btnAbout, Qt::LeftButton);
        QVERIFY(frmAbout->isVisible());
        QTest::mouseClick(frmAbout->OKButton, Qt::LeftButton);
        QVERIFY(!frmAbout->isVisible());

        QTest::mouseClick(frmMain->btnAbout, Qt::LeftButton);
        // The key goes to the window and not to the button, so this checks that the window itself
        // passes Enter on to OK.
        QTest::keyClick(frmAbout, Qt::Key_Return);
        QVERIFY(!frmAbout->isVisible());

        QTest::mouseClick(frmMain->btnAbout, Qt::LeftButton);
        QTest::keyClick(frmAbout->OKButton, Qt::Key_Escape);  // no cancel button: nothing happens
        QVERIFY(frmAbout->isVisible());
        QVERIFY(frmAbout->close());
        QVERIFY(!frmAbout->isVisible());
        QVERIFY(frmMain->isVisible());
    }

    // The button column holds object names for findChild. Only the title and the last line of each
    // text are compared, which is enough to notice a swapped or cut-off explanation.
    void explanationTexts_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // clang-format off
        QTest::newRow("Kelvin")     << "btnKq"  << "Kelvin (K)"                << "1824-1907). Na  ovaj skali 0 K je jednako apsolutnoj nuli.";
        QTest::newRow("Celsius")    << "btnCq"  << u"Calzijus (\u00B0 C)"_qs   << u"topi, a za 100\u00B0 temperaturu na kojoj voda kljuca (pod normalnim atmosferskim pritiskom)."_qs;
        QTest::newRow("Fahrenheit") << "btnFq"  << u"Farenhajt (\u00B0 F)"_qs  << "Farenhajta (Daniel Gabriel Fahrenheit, 1686-1736).";
        QTest::newRow("Reaumur")    << "btnRq"  << u"Reomir (\u00B0 R)"_qs     << "atmosferskom pritisku.";
        QTest::newRow("kilometre")  << "btnKmq" << "Kilometar (km)"            << "Hiljadu metara. Metar je osnovna jedinica za duzinu u Internacionalnom sistemu jedinica fizickih velicina.";
        QTest::newRow("AU")         << "btnAUq" << "Astronomska jedinica (AJ)" << "To je srednje rastojanje Zemlje od Sunca, i iznosi 149 597 870 km";
        QTest::newRow("light-year") << "btnLYq" << "Svetlosna godina (sg)"     << "300 00 km/s naziva se svetlosna godina, i iznosi 9,46 hiljada milijardi kilometrara";
        QTest::newRow("parsec")     << "btnPcq" << "Parsek (pc)"               << "od 1\" naziva se parsek. Ovo rastojanje iznosi 3,26 svetlosnih godina ili 206 265 AJ";
        // clang-format on
    }
    void explanationTexts() {
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // Both windows are shown because the row does not say which of them owns the button; the
        // search tries frmTemp first and then frmPut.
        frmTemp->Show();
        frmPut->Show();
        auto* target = frmTemp->findChild<QPushButton*>(button);
        if (target == nullptr) {
            target = frmPut->findChild<QPushButton*>(button);
        }
        QVERIFY(target != nullptr);
        BoxAnswerer answerer;
        const auto boxes = answerer.Run([&] { QTest::mouseClick(target, Qt::LeftButton); });
        QCOMPARE(boxes.size(), 1);
        const QStringList lines = boxes[0].text.split(QChar(10));
        // Guards at(1) below, which needs a second line to exist. The expected shape is a title,
        // an empty line and at least one line of text.
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines.front(), first);
        QCOMPARE(lines.at(1), QString());  // the title stands apart
        QCOMPARE(lines.back(), last);
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kNone);
    }

    void closingTheMainWindowEndsTheProgram() {
        // The real loop: open the other windows, then press "Kraj!"; Run() must return.
        DestroyWindows(*platform::Application::Instance());
        // Replaces the set that init has shown, so Run() starts with windows this test has not
        // shown itself.
        CreateWindows(*platform::Application::Instance());
        bool pressed = false;
        // A zero timer fires once the event loop is running, so the clicks happen inside Run().
        // The flag is set before the last click because that click ends the loop; it proves that
        // Run() did not simply return at once.
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(frmMain->Button1, Qt::LeftButton);
            QTest::mouseClick(frmMain->Button2, Qt::LeftButton);
            QTest::mouseClick(frmMain->btnAbout, Qt::LeftButton);
            pressed = true;
            QTest::mouseClick(frmMain->Button3, Qt::LeftButton);
        });
        QTimer guard;
        guard.setSingleShot(true);
        // If the loop is still running after ten seconds, this ends it with code 2, and the
        // comparison with 0 fails instead of the test hanging.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        guard.start(10000);
        QCOMPARE(platform::Application::Instance()->Run(), 0);
        QVERIFY(pressed);

        // And by the title bar's close box.
        QTimer::singleShot(0, [] {
            // With this window open, closing the main one is not closing the last one, so Qt's
            // usual rule of quitting after the last window cannot be what ends the loop.
            frmTemp->Show();
            frmMain->close();
        });
        // Starting the timer again gives the second run its own full ten seconds.
        guard.start(10000);
        QCOMPARE(platform::Application::Instance()->Run(), 0);
    }
};

NEBOKAL_TEST_MAIN(WindowsTest)

#include "windows_test.moc"
