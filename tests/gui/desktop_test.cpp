// The windows on a desktop: boxes that fit the screen and belong to their window, windows that
// keep their place, Enter on buttons, a dark palette, copying a result, names for screen readers.
// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "forms/startup.h"
#include "gui/boxes.h"
#include "gui/fixture.h"
#include "platform/controls.h"
#include "platform/messagebox.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;
using nebokal::testing::BoxAnswerer;
using nebokal::testing::FormNamed;

namespace {

// Centred: the frame's centre lies this close to the centre of the screen's available area.
constexpr int kCentreTolerance = 2;

// Asks the screen at each call instead of keeping the rectangle, so a caller gets the area as it
// is at that moment. The available area leaves out what the desktop reserves, such as a taskbar,
// so it can be smaller than the screen and its centre can differ from the screen's.
QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The label of a message box that shows its text, as the user reads it: the one with a text (the
// icon's has none); nullptr unless there is exactly one.
const QLabel* TextOfBox(const QWidget* box) {
    QList<const QLabel*> found;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            found.append(label);
        }
    }
    return found.size() == 1 ? found.front() : nullptr;
}

// The contrast a text needs for WCAG level AA (normal size).
constexpr double kLevelAA = 4.5;

// The texts drawn in navy where the background allows it: the launcher's name and version,
// About's name, version and comment, and in each converter its prompt, its two boxes and what they
// hold (its items and results).
QList<QWidget*> NavyTexts() {
    QWidget* launcher = testing::FormNamed(u"main"_s);
    QWidget* about = testing::FormNamed(u"about"_s);
    QList<QWidget*> texts = {
        testing::FindByText<QLabel>(launcher, u"Nebokal"_s),
        testing::FindByText<QLabel>(launcher, u"Ver. 1.0"_s),
        testing::FindByText<QLabel>(about, u"Nebokal "_s),
        testing::FindByText<QLabel>(about, u"Version: 1.00"_s),
        testing::FindByText<QLabel>(
            about,
            u"Konverzija temperatura i astronomskih rastojanja za ucenike i astronome amatere."_s)};
    for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
        QWidget* window = testing::FormNamed(converter.name);
        texts << testing::FindByText<QLabel>(window, converter.prompt)
              << testing::FindByText<QGroupBox>(window, converter.unitsTitle)
              << testing::FindByText<QGroupBox>(window, converter.resultsTitle);
        for (const QString& result : converter.resultOrder) {
            texts << testing::LabelBeside(window, result, converter.resultSide);
        }
        for (const testing::SeenUnit& unit : converter.units) {
            texts << testing::ItemCaptioned(window, unit.item);
        }
    }
    Q_ASSERT(!texts.contains(nullptr));
    return texts;
}

// Fails unless every navy text reads at level AA on its background, in the palette it has now.
void CheckNavyTextsReadable() {
    // A failing QVERIFY2 returns from this helper, not from the test that called it: the failure
    // is recorded and the caller goes on with its next step.
    for (QWidget* text : NavyTexts()) {
        // On the window's face, which shows behind each of these texts.
        const double contrast =
            platform::Contrast(text->palette().color(QPalette::WindowText),
                               text->window()->palette().color(QPalette::Window));
        // The bound itself passes: 4.5 is enough, 4.49 is not. The message carries window title,
        // object name and ratio, because the loop would otherwise not show which text failed.
        QVERIFY2(contrast >= kLevelAA,
                 qPrintable(text->window()->windowTitle() + u": "_s + text->objectName() + u": "_s +
                            QString::number(contrast)));
    }
}

// Fails unless every navy text is drawn in navy.
void CheckNavyTextsNavy() {
    for (QWidget* text : NavyTexts()) {
        // Exact equality, where CheckNavyTextsReadable() takes any colour with enough contrast. A
        // text that merely stayed readable in some other colour fails here.
        QVERIFY2(text->palette().color(QPalette::WindowText) == platform::kNavy,
                 qPrintable(text->window()->windowTitle() + u": "_s + text->objectName()));
    }
}

}  // namespace

class DesktopTest : public testing::LauncherTestCase {
    Q_OBJECT

  private slots:
    void boxStaysWithinTheScreen_data() {
        QTest::addColumn<QString>("text");
        const QString words = QStringLiteral("Metar je osnovna jedinica za duzinu. ").repeated(60);
        const QString lines = QStringList(300, QStringLiteral("red")).join(QChar(13));
        QTest::newRow("one line longer than the screen") << u"Naslov\r\r"_s + words;
        QTest::newRow("more lines than the screen holds") << lines;
        QTest::newRow("both") << (words + QChar(13)).repeated(40);
    }
    void boxStaysWithinTheScreen() {
        QFETCH(QString, text);
        BoxAnswerer answerer([] {
            auto* box = qobject_cast<platform::MessageBox*>(QApplication::activeModalWidget());
            const QLabel* label = TextOfBox(box);
            if (label == nullptr) {
                return QStringList{u"no single text"_s, QString()};
            }
            const bool linesFit = label->width() <= box->width();
            return QStringList{label->wordWrap() ? "wrapped" : "as written",
                               linesFit ? "lines fit" : "lines cut"};
        });
        const auto boxes = answerer.Run([&] { platform::ShowMessage(text); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(Available().contains(boxes[0].geometry),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                .arg(boxes[0].geometry.x())
                                .arg(boxes[0].geometry.y())
                                .arg(boxes[0].geometry.width())
                                .arg(boxes[0].geometry.height())));
        QVERIFY((boxes[0].geometry.center() - Available().center()).manhattanLength() <=
                kCentreTolerance);
        QCOMPARE(boxes[0].text, QString(text).replace(QChar(13), QChar(10)));  // breaks kept
        QCOMPARE(boxes[0].snapshot.at(1), QStringLiteral("lines fit"));
    }

    void explanationsFitAsWritten() {
        // The program's own texts fit an ordinary screen without wrapping.
        const testing::SeenConverter& converter = testing::ConverterWindows().front();
        QVERIFY(testing::ShowAndWait(testing::FormNamed(converter.name)));
        BoxAnswerer answerer([] {
            return QStringList{TextOfBox(QApplication::activeModalWidget())->wordWrap()
                                   ? "wrapped"
                                   : "as written"};
        });
        // Each unit's explanation.
        for (const testing::SeenUnit& unit : converter.units) {
            const auto boxes = answerer.Run([&] {
                QTest::mouseClick(testing::FindByName<QPushButton>(
                                      testing::FormNamed(converter.name), unit.explanationName),
                                  Qt::LeftButton);
            });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].snapshot, QStringList{"as written"});
        }
    }

    void boxBelongsToTheWindowThatOpenedIt_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        // Each converter's "?" of its third unit, by its name to a screen reader.
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            QTest::newRow(qPrintable(converter.name))
                << converter.name << converter.units[2].explanationName;
        }
    }
    void boxBelongsToTheWindowThatOpenedIt() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        BoxAnswerer answerer;
        const auto boxes = answerer.Run([&] {
            QTest::mouseClick(testing::FindByName<QPushButton>(form, button), Qt::LeftButton);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].owner, form);
        QCOMPARE(boxes[0].transientParent, form->windowHandle());
        QCOMPARE(boxes[0].modality, Qt::ApplicationModal);
    }

    void showingAgainKeepsPlaceSizeAndNativeWindow_data() { testing::CloseWaysData(); }
    void showingAgainKeepsPlaceSizeAndNativeWindow() {
        QFETCH(QString, window);
        QFETCH(QString, closeButton);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form, testing::Wait::kExposed));
        // The odd offset takes the window away from wherever it was first placed. Without it, a
        // window placed anew at each show could land on the same spot and pass.
        form->move(form->pos() + QPoint(37, 23));  // where the user put it
        // The frame is taken after the move and includes the title bar and borders, so the
        // comparison at the end covers position and size in one rectangle.
        const QRect frame = form->frameGeometry();
        const WId native = form->winId();

        QVERIFY(testing::CloseBy(form, closeButton));
        QVERIFY(!form->isVisible());
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible());
        QVERIFY(testing::ShowAndWait(form, testing::Wait::kExposed));
        // Equal ids mean that hiding kept the native window instead of destroying it and creating
        // another, which the window system would treat as new.
        QCOMPARE(form->winId(), native);
        QCOMPARE(form->frameGeometry(), frame);
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        // The buttons by their names to a screen reader: in the launcher, a converter's button,
        // About and Kraj!; in each converter, "Izracunaj", one "?" and "Izlaz"; About's OK. The
        // keypad's Enter on some.
        const testing::SeenLauncher& launcher = testing::LauncherRow();
        const testing::SeenConverter& first = testing::ConverterWindows().front();
        QTest::addRow("main, %s", qPrintable(first.launcherButton))
            << u"main"_s << first.launcherButton << int(Qt::Key_Return);
        QTest::newRow("main, About, keypad") << u"main"_s << launcher.about << int(Qt::Key_Enter);
        QTest::newRow("main, Kraj!") << u"main"_s << u"Kraj"_s << int(Qt::Key_Return);
        int row = 0;
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            const int keypad = row++ % 2 == 0 ? int(Qt::Key_Return) : int(Qt::Key_Enter);
            const int other =
                keypad == int(Qt::Key_Return) ? int(Qt::Key_Enter) : int(Qt::Key_Return);
            QTest::addRow("%s, Izracunaj", qPrintable(converter.name))
                << converter.name << testing::kCalculate << keypad;
            QTest::addRow("%s, ?", qPrintable(converter.name))
                << converter.name << converter.units.back().explanationName << other;
            QTest::addRow("%s, Izlaz", qPrintable(converter.name))
                << converter.name << testing::kClose << int(Qt::Key_Return);
        }
        QTest::newRow("about, OK") << u"about"_s << testing::AboutRow().ok << int(Qt::Key_Return);
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        auto* target = testing::FindByName<QPushButton>(form, button);
        target->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(target, &QPushButton::clicked);
        BoxAnswerer answerer;
        answerer.Run([&] { QTest::keyClick(target, Qt::Key(key)); });
        QCOMPARE(clicked.count(), 1);
    }

    void enterInTheEntryCalculatesOnce_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterInTheEntryCalculatesOnce() {
        QFETCH(int, key);
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            platform::Form* form = FormNamed(converter.name);
            QVERIFY(testing::ShowAndWait(form));
            QLineEdit* entry = testing::EntryOf(converter);
            entry->setText(QStringLiteral("x"));
            entry->setFocus();
            BoxAnswerer answerer;
            const auto boxes = answerer.Run([&] { QTest::keyClick(entry, Qt::Key(key)); });
            QCOMPARE(boxes.size(), 1);  // one calculation, one message
        }
    }

    // Pairs whose ratios follow from the WCAG definition: the ends of the scale, and the two greys
    // on white that lie either side of level AA.
    void contrastOfKnownPairs_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");  // to two decimals
        QTest::addColumn<bool>("keeps");    // a text in this colour keeps it there
        // clang-format off
        QTest::newRow("black on white")   << QColor("#000000") << QColor("#ffffff") << 21.0  << true;
        QTest::newRow("white on black")   << QColor("#ffffff") << QColor("#000000") << 21.0  << true;
        QTest::newRow("white on white")   << QColor("#ffffff") << QColor("#ffffff") << 1.0   << false;
        QTest::newRow("#767676 on white") << QColor("#767676") << QColor("#ffffff") << 4.54  << true;
        QTest::newRow("#777777 on white") << QColor("#777777") << QColor("#ffffff") << 4.48  << false;
        QTest::newRow("navy on white")    << QColor("#000080") << QColor("#ffffff") << 16.01 << true;
        // clang-format on
    }
    void contrastOfKnownPairs() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        QFETCH(bool, keeps);
        // Half a unit of the second decimal, as the expected ratios are rounded. For #767676 on
        // white the ratio is about 4.542, which is 0.002 from the 4.54 in the table.
        QVERIFY2(qAbs(platform::Contrast(text, background) - ratio) < 0.005,
                 qPrintable(QString::number(platform::Contrast(text, background))));
        // It has a contrast of about 9.7 on white, and the rows that need a replacement all have a
        // white background. On black it has about 2.2, so a row with a dark background and keeps
        // set to false would need another fallback.
        const QColor grey(0x44, 0x44, 0x44);  // a palette text colour that reads on white
        const QColor shown = platform::ReadableColor(text, background, grey);
        QCOMPARE(shown == text, keeps);
        QVERIFY(platform::Contrast(shown, background) >= kLevelAA);
    }

    void navyStaysReadableOnADarkPalette() {
        DestroyWindows(*platform::Application::Instance());
        QApplication::setPalette(testing::DarkPalette());
        CreateLauncher(*platform::Application::Instance());
        CheckNavyTextsReadable();
        for (QWidget* text : NavyTexts()) {
            const QPalette palette = text->palette();
            QCOMPARE(palette.color(QPalette::Text), palette.color(QPalette::WindowText));
        }
    }

    // While the program runs, every window built: they hear of the desktop's new colours through
    // the event loop.
    void navyTurnsReadableWhenThePaletteTurnsDark() {
        NavyTexts();  // builds them all
        QApplication::setPalette(testing::DarkPalette());
        QCoreApplication::processEvents();
        CheckNavyTextsReadable();
        QApplication::setPalette(QPalette());  // and back
        QCoreApplication::processEvents();
        CheckNavyTextsNavy();
    }

    void navyStaysOnTheDefaultPalette() { CheckNavyTextsNavy(); }

    void resultCopiesWhole() {
        const testing::SeenConverter& temperature = testing::ConverterNamed(u"temperature"_s);
        QVERIFY(testing::ShowAndWait(testing::FormNamed(temperature.name)));
        testing::EntryOf(temperature)->setText(QStringLiteral("100"));
        testing::Choose(testing::FormNamed(temperature.name), u"Farenhajt"_s);
        QTest::keyClick(testing::EntryOf(temperature), Qt::Key_Return);
        QLabel* result = testing::LabelBeside(testing::FormNamed(temperature.name), u"Farenhajt:"_s,
                                              testing::Side::kRight);
        QVERIFY(result != nullptr);
        QCOMPARE(result->text(), QStringLiteral("100.00"));

        QTest::mouseDClick(result, Qt::LeftButton, {}, QPoint(4, result->height() / 2));
        QCOMPARE(result->selectedText(), QStringLiteral("100.00"));

        QGuiApplication::clipboard()->clear();
        result->setSelection(0, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                result->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(result, &event);
        auto* menu = result->findChild<QMenu*>();
        QVERIFY(menu != nullptr);
        QStringList actions;
        for (const QAction* action : menu->actions()) {
            actions.append(action->text());
        }
        QCOMPARE(actions, QStringList{"Kopiraj"});
        menu->actions().front()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100.00"));
        menu->close();
    }

    void accessibleNameIsTheTitle_data() { testing::WindowsData(); }
    void accessibleNameIsTheTitle() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QCOMPARE(FormNamed(window)->windowTitle(), title);
        QCOMPARE(FormNamed(window)->accessibleName(), title);
    }

    void aboutFrameIsCentredFromTheFirstShow() {
        // The first pass covers a window that has not been shown before, the second one that was
        // closed and opened again. The centre is that of the frame, so the title bar counts as
        // part of the window.
        for (int show = 0; show < 2; ++show) {
            QVERIFY(testing::ShowAndWait(testing::FormNamed(u"about"_s), testing::Wait::kExposed));
            const QPoint off =
                testing::FormNamed(u"about"_s)->frameGeometry().center() - Available().center();
            QVERIFY2(
                off.manhattanLength() <= kCentreTolerance,
                qPrintable(
                    QStringLiteral("show %1 off by %2,%3").arg(show).arg(off.x()).arg(off.y())));
            testing::FormNamed(u"about"_s)->Close();
        }
    }
};

NEBOKAL_TEST_MAIN(DesktopTest)

#include "desktop_test.moc"
