// What the user sees of each window, from this test's own tables, written out here and never
// read from the program's: every control of the layouts with its caption, place in the window,
// size and font; each window's title, client size, that it cannot be resized, and the buttons of
// its title bar. And the real start, as main() runs it: only the launcher is shown, and no other
// window is built.
// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "forms/startup.h"
#include "gui/fixture.h"
#include "platform/accessibility.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;

namespace {

// Every control asks for the one face; where it is missing, for its stand-in.
const QString kFace = u"MS Sans Serif"_s;
const QString kStandIn = u"Liberation Sans"_s;
// The sizes of text-sized labels below were measured on Linux, with the stand-in drawn by
// FreeType. Elsewhere (the Windows build under Wine) the same text measures a few pixels
// otherwise, and only their places are compared.
const QString kMeasuredWith = kStandIn;
#if defined(Q_OS_LINUX)
constexpr bool kMeasuredOnThisSystem = true;
#else
constexpr bool kMeasuredOnThisSystem = false;
#endif

enum Size {
    kFixed,     // as the layout gives it
    kFitsText,  // a label as big as its text: that size where the face is drawn as it was measured
};
enum Style { kPlain, kBold, kItalic, kBoldItalic };

// How a row finds its control, as the user or a screen reader finds it.
enum Found {
    kReads,   // the one control that reads its caption
    kCalled,  // the one control a screen reader calls `key`
    kBefore,  // the result label before the caption `key` (the value standing left of its unit)
    kAfter,   // the result label after the caption `key`
};

struct Control {
    const char* window;  // as FormNamed takes it
    Found found;
    QString key;      // what it is found by, where not by its caption
    QString caption;  // what it reads: a text, a group's title, an entry's first text
    QRect place;      // in the window's client area
    Size size;
    int pixels;  // its font's character height
    Style style;
};

// clang-format off
const Control kControls[] = {
    {"main", kReads, {}, u"Nebokal"_s, {16, 8, 57, 18}, kFitsText, 16, kPlain},
    {"main", kReads, {}, u"Ver. 1.0"_s, {40, 32, 43, 15}, kFitsText, 13, kPlain},
    {"main", kReads, {}, u"Temperatura"_s, {24, 56, 75, 25}, kFixed, 11, kPlain},
    {"main", kReads, {}, u"Rastojanje"_s, {24, 88, 75, 25}, kFixed, 11, kPlain},
    {"main", kReads, {}, u"Kraj!"_s, {24, 120, 75, 25}, kFixed, 11, kPlain},
    {"main", kReads, {}, u"About"_s, {128, 8, 75, 25}, kFixed, 11, kPlain},
    {"main", kReads, {}, u"Za ucenike i astronome amatere"_s, {32, 160, 152, 13}, kFitsText, 11, kPlain},
    {"temperature", kCalled, u"Konverzija temperatura"_s, u""_s, {8, 8, 313, 225}, kFixed, 11, kPlain},
    {"temperature", kReads, {}, u"Unesite temperaturu:"_s, {24, 120, 117, 15}, kFitsText, 13, kPlain},
    {"temperature", kReads, {}, u"Koja skala:"_s, {152, 104, 161, 113}, kFixed, 13, kPlain},
    {"temperature", kReads, {}, u"Kelvin"_s, {160, 121, 104, 23}, kFixed, 13, kPlain},
    {"temperature", kReads, {}, u"Celzijus"_s, {160, 144, 104, 23}, kFixed, 13, kPlain},
    {"temperature", kReads, {}, u"Farenhajt"_s, {160, 167, 104, 23}, kFixed, 13, kPlain},
    {"temperature", kReads, {}, u"Reomir"_s, {160, 190, 104, 23}, kFixed, 13, kPlain},
    {"temperature", kCalled, u"Temperatura"_s, u"0"_s, {24, 152, 121, 21}, kFixed, 11, kPlain},
    {"temperature", kReads, {}, u"Uneta temperatura u drugim skalama iznosi:"_s, {16, 16, 297, 81}, kFixed, 13, kPlain},
    {"temperature", kReads, {}, u"Kelvin:"_s, {24, 48, 38, 15}, kFitsText, 13, kPlain},
    {"temperature", kReads, {}, u"Celzijus:"_s, {24, 72, 48, 15}, kFitsText, 13, kPlain},
    {"temperature", kReads, {}, u"Farenhajt:"_s, {168, 48, 57, 15}, kFitsText, 13, kPlain},
    {"temperature", kReads, {}, u"Reomir:"_s, {168, 72, 44, 15}, kFitsText, 13, kPlain},
    {"temperature", kAfter, u"Kelvin:"_s, u"0"_s, {88, 48, 7, 15}, kFitsText, 13, kPlain},
    {"temperature", kAfter, u"Celzijus:"_s, u"0"_s, {88, 72, 7, 15}, kFitsText, 13, kPlain},
    {"temperature", kAfter, u"Farenhajt:"_s, u"0"_s, {240, 48, 7, 15}, kFitsText, 13, kPlain},
    {"temperature", kAfter, u"Reomir:"_s, u"0"_s, {240, 72, 7, 15}, kFitsText, 13, kPlain},
    {"temperature", kCalled, u"Objasnjenje: Kelvin"_s, u"?"_s, {264, 120, 33, 17}, kFixed, 11, kPlain},
    {"temperature", kCalled, u"Objasnjenje: Celzijus"_s, u"?"_s, {264, 144, 33, 17}, kFixed, 11, kPlain},
    {"temperature", kCalled, u"Objasnjenje: Farenhajt"_s, u"?"_s, {264, 168, 33, 17}, kFixed, 11, kPlain},
    {"temperature", kCalled, u"Objasnjenje: Reomir"_s, u"?"_s, {264, 192, 35, 17}, kFixed, 11, kPlain},
    {"temperature", kReads, {}, u"Izlaz"_s, {192, 240, 75, 25}, kFixed, 11, kPlain},
    {"temperature", kReads, {}, u"Izracunaj"_s, {64, 240, 75, 25}, kFixed, 11, kPlain},
    {"distance", kCalled, u"Koverzija rastojanja"_s, u""_s, {8, 8, 361, 225}, kFixed, 11, kPlain},
    {"distance", kReads, {}, u"Unesite rastojanje:"_s, {24, 120, 104, 15}, kFitsText, 13, kPlain},
    {"distance", kReads, {}, u"Uneto rastojanje u drugim jedinicama iznosi:"_s, {16, 16, 345, 81}, kFixed, 13, kPlain},
    {"distance", kReads, {}, u"km"_s, {112, 40, 17, 15}, kFitsText, 13, kPlain},
    {"distance", kBefore, u"km"_s, u"0"_s, {32, 40, 7, 15}, kFitsText, 13, kPlain},
    {"distance", kBefore, u"AJ"_s, u"0"_s, {32, 72, 7, 15}, kFitsText, 13, kPlain},
    {"distance", kReads, {}, u"AJ"_s, {112, 72, 15, 15}, kFitsText, 13, kPlain},
    {"distance", kBefore, u"pc"_s, u"0"_s, {232, 72, 7, 15}, kFitsText, 13, kPlain},
    {"distance", kReads, {}, u"pc"_s, {312, 72, 14, 15}, kFitsText, 13, kPlain},
    {"distance", kBefore, u"sg"_s, u"0"_s, {232, 40, 7, 15}, kFitsText, 13, kPlain},
    {"distance", kReads, {}, u"sg"_s, {312, 40, 14, 15}, kFitsText, 13, kPlain},
    {"distance", kCalled, u"Rastojanje"_s, u"0"_s, {24, 152, 121, 21}, kFixed, 11, kPlain},
    {"distance", kReads, {}, u"Koja jedinica:"_s, {160, 104, 201, 113}, kFixed, 13, kPlain},
    {"distance", kReads, {}, u"Kilometara (km)"_s, {168, 121, 150, 23}, kFixed, 13, kPlain},
    {"distance", kReads, {}, u"Ast. jedinica (AJ)"_s, {168, 144, 150, 23}, kFixed, 13, kPlain},
    {"distance", kReads, {}, u"Svetlosna god. (sg)"_s, {168, 167, 150, 23}, kFixed, 13, kPlain},
    {"distance", kReads, {}, u"Parseka (pc)"_s, {168, 190, 150, 23}, kFixed, 13, kPlain},
    {"distance", kReads, {}, u"Izracunaj"_s, {72, 240, 75, 25}, kFixed, 11, kPlain},
    {"distance", kReads, {}, u"Izlaz"_s, {224, 240, 75, 25}, kFixed, 11, kPlain},
    {"distance", kCalled, u"Objasnjenje: kilometar"_s, u"?"_s, {320, 120, 33, 17}, kFixed, 11, kPlain},
    {"distance", kCalled, u"Objasnjenje: astronomska jedinica"_s, u"?"_s, {320, 144, 33, 17}, kFixed, 11, kPlain},
    {"distance", kCalled, u"Objasnjenje: svetlosna godina"_s, u"?"_s, {320, 168, 33, 17}, kFixed, 11, kPlain},
    {"distance", kCalled, u"Objasnjenje: parsek"_s, u"?"_s, {320, 192, 33, 17}, kFixed, 11, kPlain},
    {"about", kCalled, u"O programu"_s, u""_s, {8, 8, 321, 193}, kFixed, 11, kPlain},
    {"about", kReads, {}, u"Nebokal "_s, {112, 24, 64, 18}, kFitsText, 16, kBoldItalic},
    {"about", kReads, {}, u"Version: 1.00"_s, {136, 50, 73, 15}, kFitsText, 13, kPlain},
    {"about", kReads, {}, u"Slobodno za licnu i skolsku upotrebu"_s, {96, 180, 171, 13}, kFitsText, 11, kPlain},
    {"about", kReads, {}, u"Konverzija temperatura i astronomskih rastojanja za ucenike i astronome amatere."_s, {72, 72, 215, 39}, kFixed, 11, kPlain},
    {"about", kReads, {}, u"Svi brojevi se racunaju u prosirenoj preciznosti od 80 bita."_s, {16, 120, 270, 13}, kFitsText, 11, kPlain},
    {"about", kReads, {}, u"Faktori za rastojanja su zaokruzene, priblizne vrednosti."_s, {16, 136, 260, 13}, kFitsText, 11, kPlain},
    {"about", kReads, {}, u"Za tacne proracune proverite rezultate i u drugim izvorima."_s, {16, 152, 273, 13}, kFitsText, 11, kPlain},
    {"about", kReads, {}, u"OK"_s, {135, 212, 75, 25}, kFixed, 11, kPlain},
};
// clang-format on

struct Window {
    const char* window;
    QString title;
    QSize client;
    bool minimise;  // the title bar's buttons: minimise, maximise (close: always)
    bool maximise;
};

// clang-format off
const Window kWindows[] = {
    {"main",  u"Nebokal"_s,                QSize(212, 182), true,  true},
    {"temperature", u"Konverzija temperatura"_s, QSize(327, 275), true, true},
    {"distance",    u"Koverzija rastojanja"_s,   QSize(375, 275), true, true},
    {"about", u"About"_s,                  QSize(338, 246), false, false},
};
// clang-format on

// What a control reads on the screen.
QString CaptionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (const auto* entry = qobject_cast<const QLineEdit*>(control)) {
        return entry->text();
    }
    return QString();
}

// The control a row finds in `window`; nullptr unless there is exactly one.
QWidget* Find(QWidget* window, const Control& control) {
    QList<QWidget*> found;
    switch (control.found) {
        case kReads:
            found = testing::AllByText<QWidget>(window, control.caption);
            break;
        case kCalled:
            found = testing::AllByName<QWidget>(window, control.key);
            break;
        case kBefore:
        case kAfter:
            found.append(testing::LabelBeside(
                window, control.key,
                control.found == kBefore ? testing::Side::kLeft : testing::Side::kRight));
            break;
    }
    return found.size() == 1 ? found.front() : nullptr;
}

// The controls of a window's layout: all its widgets but Qt's own parts of a control and the line
// a screen reader hears the results from (platform/accessibility.h), which is not drawn.
QSet<QWidget*> LayoutControls(QWidget* window) {
    QSet<QWidget*> controls;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->objectName().startsWith(u"qt_") &&
            qobject_cast<platform::SpokenLine*>(control) == nullptr) {
            controls.insert(control);
        }
    }
    return controls;
}

}  // namespace

class AppearanceTest : public testing::WindowsTestCase {
    Q_OBJECT

  private slots:
    void control_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kControls)); ++i) {
            const Control& control = kControls[i];
            QTest::addRow("%s %s%s", control.window,
                          control.found == kBefore  ? "before "
                          : control.found == kAfter ? "after "
                                                    : "",
                          qPrintable(control.key.isEmpty() ? control.caption : control.key))
                << i;
        }
    }
    void control() {
        QFETCH(int, row);
        const Control& expected = kControls[row];
        platform::Form* window = testing::FormNamed(QString::fromLatin1(expected.window));
        QVERIFY(testing::ShowAndWait(window, testing::Wait::kExposed));
        QWidget* control = Find(window, expected);
        QVERIFY(control != nullptr);
        QCOMPARE(CaptionOf(control), expected.caption);
        QCOMPARE(control->mapTo(window, QPoint(0, 0)), expected.place.topLeft());
        const QFont font = control->font();
        if (expected.size == kFixed ||
            (kMeasuredOnThisSystem && QFontInfo(font).family() == kMeasuredWith)) {
            QCOMPARE(control->size(), expected.place.size());
        }
        QCOMPARE(font.family(), QFontDatabase::hasFamily(kFace) ? kFace : kStandIn);
        QCOMPARE(QFontInfo(font).family(), font.family());
        QCOMPARE(font.pixelSize(), expected.pixels);
        QCOMPARE(font.bold(), expected.style == kBold || expected.style == kBoldItalic);
        QCOMPARE(font.italic(), expected.style == kItalic || expected.style == kBoldItalic);
    }

    // Each window holds what the table has of it, and nothing more.
    void window_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kWindows)); ++i) {
            QTest::addRow("%s", kWindows[i].window) << i;
        }
    }
    void window() {
        QFETCH(int, row);
        const Window& expected = kWindows[row];
        platform::Form* window = testing::FormNamed(QString::fromLatin1(expected.window));
        QVERIFY(testing::ShowAndWait(window, testing::Wait::kExposed));
        QCOMPARE(window->windowTitle(), expected.title);
        QCOMPARE(window->size(), expected.client);
        // It cannot be resized.
        QCOMPARE(window->minimumSize(), expected.client);
        QCOMPARE(window->maximumSize(), expected.client);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint) && flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), expected.minimise);
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), expected.maximise);
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

        QSet<QWidget*> listed;
        for (const Control& control : kControls) {
            if (qstrcmp(control.window, expected.window) == 0) {
                QWidget* found = Find(window, control);
                QVERIFY2(found != nullptr && !listed.contains(found),
                         qPrintable(control.key + control.caption));
                listed.insert(found);
            }
        }
        QCOMPARE(LayoutControls(window), listed);
    }

    // The program's own start, as main() runs it once its command line is answered: the launcher
    // shows, alone, and the windows it opens are not built until they are opened.
    void realStartShowsTheLauncherAlone() {
        DestroyWindows(*platform::Application::Instance());
        QStringList shown;
        QStringList built;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<platform::Form*>(window) != nullptr) {
                    built.append(window->windowTitle());
                    if (window->isVisible()) {
                        shown.append(window->windowTitle());
                    }
                }
            }
            nebokal::Launcher()->Close();  // as the user ends the program
        });
        QCOMPARE(RunProgram(*platform::Application::Instance()), 0);
        QCOMPARE(shown, QStringList{u"Nebokal"_s});
        QCOMPARE(built, QStringList{u"Nebokal"_s});
    }
};

NEBOKAL_TEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
