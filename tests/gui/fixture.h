// Test support shared by the window tests: each Qt Test class runs as a program of its own inside
// the program's application object, a test leaves no window behind, and warnings stop the run.
//
// Warnings: QT_FATAL_WARNINGS makes Qt abort at the first warning, before any message handler
// can tell a fault from a known message. The headless platform warns at every raise(), which the
// windows rightly call (it has no stacking order to change), and when a menu grabs the keyboard
// and mouse (it has neither). So RunTests takes the variable over: those messages are dropped and
// any other warning is still fatal.
// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include "gui/windows.h"
#include "platform/application.h"

namespace nebokal::testing {

// Base of every window test class: filters the headless platform's known warnings.
class TestCase : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
};

// Base of the tests that drive the program's windows: before each test function the windows are
// opened (OpenWindows) and those named in `shown` (as FormNamed takes them) are shown, in that
// order; after it they are closed and none may be left (CloseWindows).
class WindowsTestCase : public TestCase {
    Q_OBJECT

  public:
    explicit WindowsTestCase(QStringList shown = {});

  private slots:
    void init();
    void cleanup();

  private:
    QStringList shown_;
};

// Of those, the tests that start where the user starts: with the launcher shown.
class LauncherTestCase : public WindowsTestCase {
    Q_OBJECT

  public:
    LauncherTestCase();
};

// The program's windows for one test: created as start-up creates them (the launcher; the others
// when first opened or asked for by FormNamed), in the C locale.
void OpenWindows();

// Destroys the windows, puts back the C locale and the default palette, and checks that no window
// is left (CheckNoWindowLeft).
void CloseWindows();

// The window a test row names: "main" (the launcher), a converter's name in ConverterWindows()
// ("temperature", "distance") or "about"; built now if it was not yet, as the launcher builds it,
// but not shown.
platform::Form* FormNamed(const QString& name);

// What a control says on the screen: a button's, label's or entry's text, a group's title.
QString TextOf(const QObject* control);

// The controls of `window` of type T that read `text` on the screen, or that a screen reader
// calls `name`.
template <typename T, typename Holds>
QList<T*> AllWhere(QWidget* window, Holds holds) {
    QList<T*> found;
    for (T* control : window->findChildren<T*>()) {
        if (holds(control)) {
            found.append(control);
        }
    }
    return found;
}
template <typename T>
QList<T*> AllByText(QWidget* window, const QString& text) {
    return AllWhere<T>(window, [&](const T* control) { return TextOf(control) == text; });
}
template <typename T>
QList<T*> AllByName(QWidget* window, const QString& name) {
    return AllWhere<T>(window, [&](const T* control) { return control->accessibleName() == name; });
}

// The one control of `found`, which are those of `window` that are `how` `what`; the test stops
// where there is not exactly one.
template <typename T>
T* TheOne(const QList<T*>& found, QWidget* window, const char* how, const QString& what) {
    if (found.size() != 1) {
        qFatal("%s has %d controls %s \"%s\"", qUtf8Printable(window->windowTitle()),
               int(found.size()), how, qUtf8Printable(what));
    }
    return found.front();
}

// The one control of `window` of type T that reads `text`, or that a screen reader calls `name`;
// the test stops where there is not exactly one.
template <typename T>
T* FindByText(QWidget* window, const QString& text) {
    return TheOne(AllByText<T>(window, text), window, "reading", text);
}
template <typename T>
T* FindByName(QWidget* window, const QString& name) {
    return TheOne(AllByName<T>(window, name), window, "called", name);
}

// A converter window's entry, found by its accessible name.
QLineEdit* EntryOf(const SeenConverter& converter);

// The launcher's button that reads `caption`.
QPushButton* LauncherButton(const QString& caption);

// How far ShowAndWait waits: until the window system makes the window active, or only until it
// is exposed (drawn on the screen).
enum class Wait { kActive, kExposed };

// Shows `form` as the program shows it and waits as asked; false when the window never gets there.
[[nodiscard]] bool ShowAndWait(platform::Form* form, Wait wait = Wait::kActive);

// Closes `form` as a user does: with a click on its button of that caption, or, when
// `closeButton` is empty, by the title bar's close box (the window manager asking the window to
// close). False when the window refuses the window manager's request.
[[nodiscard]] bool CloseBy(platform::Form* form, const QString& closeButton);

// Whether WindowsData has a row for the launcher, or only for the windows it opens.
enum class Launcher { kIncluded, kLeftOut };

// The rows of a data table for the program's windows: columns "window" (as FormNamed takes it),
// "title" (its title, as the user reads it) and "button" (the caption of the launcher's button that
// opens it; empty for the launcher itself). A row for each converter of ConverterWindows().
void WindowsData(Launcher launcher = Launcher::kIncluded);

// The rows of a data table for the ways a user closes a converter: columns "window" (as FormNamed
// takes it) and "closeButton" (its "Izlaz" button's caption; empty: the title bar's close box).
void CloseWaysData();

// Fails the current test when any top-level widget is left: windows, boxes and menus must all be
// gone once a test has destroyed its windows.
void CheckNoWindowLeft();

// What the user reads and picks, found by the captions on the screen and the places of the
// controls, never by the controls' names: a caption moved onto the wrong control shows up here.

// The radio item of `window` that reads `caption`; nullptr unless exactly one does.
QRadioButton* ItemCaptioned(QWidget* window, const QString& caption);

// Picks the unit that reads `caption` with a click on its item.
void Choose(QWidget* window, const QString& caption);

// The label nearest to the one label reading `caption`, on the given side, in the same row of the
// same box; nullptr when there is no such label.
QLabel* LabelBeside(QWidget* window, const QString& caption, Side side);

// The text of that label; a text saying what is missing when there is none.
QString TextBeside(QWidget* window, const QString& caption, Side side);

// A converter's results as the user reads them, beside its result captions, in the order they are
// told (SeenConverter::resultOrder).
QStringList ResultsOf(const SeenConverter& converter);

// The "?" button in the row of the radio item that reads `caption`; nullptr unless exactly one.
QPushButton* ExplanationBeside(QWidget* window, const QString& caption);

// A dark scheme as desktops offer it: light text on a near-black window.
QPalette DarkPalette();

// Takes QT_FATAL_WARNINGS over from Qt (see above); called before anything can warn.
void TakeOverFatalWarnings();

// Runs the test class `Test` in an application object titled as the program is.
template <typename Test>
int RunTests(int argc, char** argv) {
    TakeOverFatalWarnings();
    platform::Application application(argc, argv);
    application.SetTitle(QStringLiteral("Nebokal"));
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace nebokal::testing

#define NEBOKAL_TEST_MAIN(Test)                              \
    int main(int argc, char** argv) {                        \
        return nebokal::testing::RunTests<Test>(argc, argv); \
    }

// QTRY_VERIFY and QTRY_COMPARE, waiting up to five seconds for the condition, as Qt's do. Qt 6.8's
// own narrow a duration's count to int in the test's code, which -Wconversion refuses there;
// these wait through QTest::qWaitFor, inside Qt's headers, then check as QVERIFY and QCOMPARE do.
#define NEBOKAL_TRY_VERIFY(condition)                                        \
    do {                                                                     \
        static_cast<void>(QTest::qWaitFor([&] { return bool(condition); })); \
        QVERIFY(condition);                                                  \
    } while (false)
#define NEBOKAL_TRY_COMPARE(actual, expected)                                       \
    do {                                                                            \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); })); \
        QCOMPARE(actual, expected);                                                 \
    } while (false)
