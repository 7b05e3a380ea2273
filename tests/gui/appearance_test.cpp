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

struct Control {
    const char* window;  // as FormNamed takes it
    const char* name;    // its object name in the window's layout
    QString caption;     // what it reads: a text, a group's title, an entry's first text
    QRect place;         // in the window's client area
    Size size;
    int pixels;  // its font's character height
    Style style;
};

// clang-format off
const Control kControls[] = {
    {"main", "lbl1", u"Nebokal"_s, {16, 8, 57, 18}, kFitsText, 16, kPlain},
    {"main", "Label1", u"Ver. 1.0"_s, {40, 32, 43, 15}, kFitsText, 13, kPlain},
    {"main", "Button1", u"Temperatura"_s, {24, 56, 75, 25}, kFixed, 11, kPlain},
    {"main", "Button2", u"Rastojanje"_s, {24, 88, 75, 25}, kFixed, 11, kPlain},
    {"main", "Button3", u"Kraj!"_s, {24, 120, 75, 25}, kFixed, 11, kPlain},
    {"main", "btnAbout", u"About"_s, {128, 8, 75, 25}, kFixed, 11, kPlain},
    {"main", "Label3", u"Za ucenike i astronome amatere"_s, {32, 160, 152, 13}, kFitsText, 11, kPlain},
    {"temp", "Panel1", u""_s, {8, 8, 313, 225}, kFixed, 11, kPlain},
    {"temp", "Label1", u"Unesite temperaturu:"_s, {24, 120, 117, 15}, kFitsText, 13, kPlain},
    {"temp", "rgSkala", u"Koja skala:"_s, {152, 104, 161, 113}, kFixed, 13, kPlain},
    {"temp", "rgSkalaItem0", u"Kelvin"_s, {160, 121, 104, 23}, kFixed, 13, kPlain},
    {"temp", "rgSkalaItem1", u"Celzijus"_s, {160, 144, 104, 23}, kFixed, 13, kPlain},
    {"temp", "rgSkalaItem2", u"Farenhajt"_s, {160, 167, 104, 23}, kFixed, 13, kPlain},
    {"temp", "rgSkalaItem3", u"Reomir"_s, {160, 190, 104, 23}, kFixed, 13, kPlain},
    {"temp", "eT", u"0"_s, {24, 152, 121, 21}, kFixed, 11, kPlain},
    {"temp", "GroupBox1", u"Uneta temperatura u drugim skalama iznosi:"_s, {16, 16, 297, 81}, kFixed, 13, kPlain},
    {"temp", "Label2", u"Kelvin:"_s, {24, 48, 38, 15}, kFitsText, 13, kPlain},
    {"temp", "Label6", u"Celzijus:"_s, {24, 72, 48, 15}, kFitsText, 13, kPlain},
    {"temp", "Label4", u"Farenhajt:"_s, {168, 48, 57, 15}, kFitsText, 13, kPlain},
    {"temp", "Label5", u"Reomir:"_s, {168, 72, 44, 15}, kFitsText, 13, kPlain},
    {"temp", "lblTk", u"0"_s, {88, 48, 7, 15}, kFitsText, 13, kPlain},
    {"temp", "lblTc", u"0"_s, {88, 72, 7, 15}, kFitsText, 13, kPlain},
    {"temp", "lblTf", u"0"_s, {240, 48, 7, 15}, kFitsText, 13, kPlain},
    {"temp", "lblTr", u"0"_s, {240, 72, 7, 15}, kFitsText, 13, kPlain},
    {"temp", "btnKq", u"?"_s, {264, 120, 33, 17}, kFixed, 11, kPlain},
    {"temp", "btnCq", u"?"_s, {264, 144, 33, 17}, kFixed, 11, kPlain},
    {"temp", "btnFq", u"?"_s, {264, 168, 33, 17}, kFixed, 11, kPlain},
    {"temp", "btnRq", u"?"_s, {264, 192, 35, 17}, kFixed, 11, kPlain},
    {"temp", "btnIzlaz", u"Izlaz"_s, {192, 240, 75, 25}, kFixed, 11, kPlain},
    {"temp", "Button1", u"Izracunaj"_s, {64, 240, 75, 25}, kFixed, 11, kPlain},
    {"put", "Panel1", u""_s, {8, 8, 361, 225}, kFixed, 11, kPlain},
    {"put", "Label2", u"Unesite rastojanje:"_s, {24, 120, 104, 15}, kFitsText, 13, kPlain},
    {"put", "GroupBox1", u"Uneto rastojanje u drugim jedinicama iznosi:"_s, {16, 16, 345, 81}, kFixed, 13, kPlain},
    {"put", "Label1", u"km"_s, {112, 40, 17, 15}, kFitsText, 13, kPlain},
    {"put", "lblKm", u"0"_s, {32, 40, 7, 15}, kFitsText, 13, kPlain},
    {"put", "lblAU", u"0"_s, {32, 72, 7, 15}, kFitsText, 13, kPlain},
    {"put", "Label4", u"AJ"_s, {112, 72, 15, 15}, kFitsText, 13, kPlain},
    {"put", "lblPc", u"0"_s, {232, 72, 7, 15}, kFitsText, 13, kPlain},
    {"put", "Label6", u"pc"_s, {312, 72, 14, 15}, kFitsText, 13, kPlain},
    {"put", "lblLy", u"0"_s, {232, 40, 7, 15}, kFitsText, 13, kPlain},
    {"put", "Label5", u"sg"_s, {312, 40, 14, 15}, kFitsText, 13, kPlain},
    {"put", "ePut", u"0"_s, {24, 152, 121, 21}, kFixed, 11, kPlain},
    {"put", "rgJed", u"Koja jedinica:"_s, {160, 104, 201, 113}, kFixed, 13, kPlain},
    {"put", "rgJedItem0", u"Kilometara (km)"_s, {168, 121, 150, 23}, kFixed, 13, kPlain},
    {"put", "rgJedItem1", u"Ast. jedinica (AJ)"_s, {168, 144, 150, 23}, kFixed, 13, kPlain},
    {"put", "rgJedItem2", u"Svetlosna god. (sg)"_s, {168, 167, 150, 23}, kFixed, 13, kPlain},
    {"put", "rgJedItem3", u"Parseka (pc)"_s, {168, 190, 150, 23}, kFixed, 13, kPlain},
    {"put", "Button1", u"Izracunaj"_s, {72, 240, 75, 25}, kFixed, 11, kPlain},
    {"put", "Button2", u"Izlaz"_s, {224, 240, 75, 25}, kFixed, 11, kPlain},
    {"put", "btnKmq", u"?"_s, {320, 120, 33, 17}, kFixed, 11, kPlain},
    {"put", "btnAUq", u"?"_s, {320, 144, 33, 17}, kFixed, 11, kPlain},
    {"put", "btnLYq", u"?"_s, {320, 168, 33, 17}, kFixed, 11, kPlain},
    {"put", "btnPcq", u"?"_s, {320, 192, 33, 17}, kFixed, 11, kPlain},
    {"about", "Panel1", u""_s, {8, 8, 321, 193}, kFixed, 11, kPlain},
    {"about", "ProductName", u"Nebokal "_s, {112, 24, 64, 18}, kFitsText, 16, kBoldItalic},
    {"about", "Version", u"Version: 1.00"_s, {136, 50, 73, 15}, kFitsText, 13, kPlain},
    {"about", "Copyright", u"Slobodno za licnu i skolsku upotrebu"_s, {96, 180, 171, 13}, kFitsText, 11, kPlain},
    {"about", "Comments", u"Konverzija temperatura i astronomskih rastojanja za ucenike i astronome amatere."_s, {72, 72, 215, 39}, kFixed, 11, kPlain},
    {"about", "Label1", u"Svi brojevi se racunaju u prosirenoj preciznosti od 80 bita."_s, {16, 120, 270, 13}, kFitsText, 11, kPlain},
    {"about", "Label2", u"Faktori za rastojanja su zaokruzene, priblizne vrednosti."_s, {16, 136, 260, 13}, kFitsText, 11, kPlain},
    {"about", "Label3", u"Za tacne proracune proverite rezultate i u drugim izvorima."_s, {16, 152, 273, 13}, kFitsText, 11, kPlain},
    {"about", "OKButton", u"OK"_s, {135, 212, 75, 25}, kFixed, 11, kPlain},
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
    {"temp",  u"Konverzija temperatura"_s, QSize(327, 275), true,  true},
    {"put",   u"Koverzija rastojanja"_s,   QSize(375, 275), true,  true},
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

// The controls of a window's layout, by name: all its named widgets but the line a screen reader
// hears the results from (platform/accessibility.h), which is not drawn.
QSet<QString> LayoutControls(const QWidget* window) {
    QSet<QString> names;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!name.isEmpty() && !name.startsWith(u"qt_") && name != u"spokenLine") {
            names.insert(name);
        }
    }
    return names;
}

}  // namespace

class AppearanceTest : public testing::WindowsTestCase {
    Q_OBJECT

  private slots:
    void control_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kControls)); ++i) {
            QTest::addRow("%s %s", kControls[i].window, kControls[i].name) << i;
        }
    }
    void control() {
        QFETCH(int, row);
        const Control& expected = kControls[row];
        platform::Form* window = testing::FormNamed(QString::fromLatin1(expected.window));
        QVERIFY(testing::ShowAndWait(window, testing::Wait::kExposed));
        auto* control = window->findChild<QWidget*>(QLatin1String(expected.name));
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

        QSet<QString> listed;
        for (const Control& control : kControls) {
            if (qstrcmp(control.window, expected.window) == 0) {
                listed.insert(QString::fromLatin1(control.name));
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
