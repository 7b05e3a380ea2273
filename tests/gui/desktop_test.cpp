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

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The contrast a text needs for WCAG level AA (normal size).
constexpr double kLevelAA = 4.5;

// The texts drawn in navy where the background allows it.
QList<QWidget*> NavyTexts() {
    QList<QWidget*> texts = {
        testing::Child<QLabel>(testing::FormNamed(u"main"_s), "lbl1"),
        testing::Child<QLabel>(testing::FormNamed(u"main"_s), "Label1"),
        testing::Child<QLabel>(testing::FormNamed(u"temp"_s), "Label1"),
        testing::Child<QGroupBox>(testing::FormNamed(u"temp"_s), "rgSkala"),
        testing::Child<QGroupBox>(testing::FormNamed(u"temp"_s), "GroupBox1"),
        testing::Child<platform::ValueLabel>(testing::FormNamed(u"temp"_s), "lblTc"),
        testing::Child<QRadioButton>(testing::FormNamed(u"temp"_s), "rgSkalaItem2"),
        testing::Child<QLabel>(testing::FormNamed(u"put"_s), "Label2"),
        testing::Child<QGroupBox>(testing::FormNamed(u"put"_s), "GroupBox1"),
        testing::Child<QGroupBox>(testing::FormNamed(u"put"_s), "rgJed"),
        testing::Child<platform::ValueLabel>(testing::FormNamed(u"put"_s), "lblKm"),
        testing::Child<QRadioButton>(testing::FormNamed(u"put"_s), "rgJedItem0"),
        testing::Child<QLabel>(testing::FormNamed(u"about"_s), "ProductName"),
        testing::Child<QLabel>(testing::FormNamed(u"about"_s), "Version"),
        testing::Child<QLabel>(testing::FormNamed(u"about"_s), "Comments")};
    return texts;
}

// Fails unless every navy text reads at level AA on its background, in the palette it has now.
void CheckNavyTextsReadable() {
    for (QWidget* text : NavyTexts()) {
        // On the window's face, which shows behind each of these texts.
        const double contrast =
            platform::Contrast(text->palette().color(QPalette::WindowText),
                               text->window()->palette().color(QPalette::Window));
        QVERIFY2(contrast >= kLevelAA,
                 qPrintable(text->window()->windowTitle() + u": "_s + text->objectName() + u": "_s +
                            QString::number(contrast)));
    }
}

// Fails unless every navy text is drawn in navy.
void CheckNavyTextsNavy() {
    for (QWidget* text : NavyTexts()) {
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
            const auto* label = box->findChild<QLabel*>(QStringLiteral("text"));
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
        QVERIFY(testing::ShowAndWait(testing::FormNamed(u"temp"_s)));
        BoxAnswerer answerer([] {
            return QStringList{
                QApplication::activeModalWidget()->findChild<QLabel*>("text")->wordWrap()
                    ? "wrapped"
                    : "as written"};
        });
        const auto boxes = answerer.Run([] {
            QTest::mouseClick(testing::Child<QPushButton>(testing::FormNamed(u"temp"_s), "btnCq"),
                              Qt::LeftButton);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].snapshot, QStringList{"as written"});
    }

    void boxBelongsToTheWindowThatOpenedIt_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        // clang-format off
        QTest::newRow("temperature") << "temp" << "btnFq";
        QTest::newRow("distance")    << "put"  << "btnLYq";
        // clang-format on
    }
    void boxBelongsToTheWindowThatOpenedIt() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        BoxAnswerer answerer;
        const auto boxes = answerer.Run(
            [&] { QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton); });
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
        form->move(form->pos() + QPoint(37, 23));  // where the user put it
        const QRect frame = form->frameGeometry();
        const WId native = form->winId();

        QVERIFY(testing::CloseBy(form, closeButton));
        QVERIFY(!form->isVisible());
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible());
        QVERIFY(testing::ShowAndWait(form, testing::Wait::kExposed));
        QCOMPARE(form->winId(), native);
        QCOMPARE(form->frameGeometry(), frame);
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        // clang-format off
        QTest::newRow("main, Temperatura")     << "main"  << "Button1"  << int(Qt::Key_Return);
        QTest::newRow("main, About, keypad")   << "main"  << "btnAbout" << int(Qt::Key_Enter);
        QTest::newRow("main, Kraj!")           << "main"  << "Button3"  << int(Qt::Key_Return);
        QTest::newRow("temperature, Izracunaj") << "temp" << "Button1"  << int(Qt::Key_Return);
        QTest::newRow("temperature, ?")        << "temp"  << "btnRq"    << int(Qt::Key_Enter);
        QTest::newRow("temperature, Izlaz")    << "temp"  << "btnIzlaz" << int(Qt::Key_Return);
        QTest::newRow("distance, Izracunaj")   << "put"   << "Button1"  << int(Qt::Key_Enter);
        QTest::newRow("distance, ?")           << "put"   << "btnKmq"   << int(Qt::Key_Return);
        QTest::newRow("distance, Izlaz")       << "put"   << "Button2"  << int(Qt::Key_Return);
        QTest::newRow("about, OK")             << "about" << "OKButton" << int(Qt::Key_Return);
        // clang-format on
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        auto* target = form->findChild<QPushButton*>(button);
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
        for (platform::Form* form : {FormNamed("temp"), FormNamed("put")}) {
            QVERIFY(testing::ShowAndWait(form));
            auto* entry = form->findChild<QLineEdit*>();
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
        QVERIFY2(qAbs(platform::Contrast(text, background) - ratio) < 0.005,
                 qPrintable(QString::number(platform::Contrast(text, background))));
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
        QVERIFY(testing::ShowAndWait(testing::FormNamed(u"temp"_s)));
        testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT")
            ->setText(QStringLiteral("100"));
        testing::Choose(testing::FormNamed(u"temp"_s), u"Farenhajt"_s);
        QTest::keyClick(testing::Child<QLineEdit>(testing::FormNamed(u"temp"_s), "eT"),
                        Qt::Key_Return);
        QLabel* result = testing::LabelBeside(testing::FormNamed(u"temp"_s), u"Farenhajt:"_s,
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
