// The window tests' fixture: the check that no window is left, and the warning filter.
// SPDX-License-Identifier: MIT
#include "gui/fixture.h"

#include "forms/startup.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace nebokal::testing {
namespace {

// What the headless platform says at every raise(), and when a menu pops up.
constexpr std::array<QStringView, 3> kHeadlessWarnings = {
    u"This plugin does not support raise()",
    u"This plugin does not support grabbing the keyboard",
    u"This plugin does not support grabbing the mouse",
};

// Set by TakeOverFatalWarnings() and read at each message by both handlers below; false when the
// variable is unset or empty.
bool fatalWarnings = false;
QtMessageHandler defaultLog = nullptr;  // Qt's own handler, under ours outside the tests
QtMessageHandler testLog = nullptr;     // Qt Test's handler, under ours while the tests run

// Drops the headless platform's warnings above, passes the rest on to `next`, and stops at any
// other warning where QT_FATAL_WARNINGS asks for it.
template <QtMessageHandler* next>
void FilterWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The type, the platform and the whole text must match. The same words on another platform, or
    // a longer message containing them, are passed on. A dropped warning returns here and so never
    // reaches the stop below.
    if (type == QtWarningMsg && QGuiApplication::platformName() == u"offscreen" &&
        std::find(kHeadlessWarnings.begin(), kHeadlessWarnings.end(), message) !=
            kHeadlessWarnings.end()) {
        return;
    }
    (*next)(type, context, message);
    // Comes after the message was passed on, so the log shows what caused the stop. qFatal() sends
    // its own message through this handler again, but as QtFatalMsg, which does not meet this
    // condition, so it does not loop.
    if (fatalWarnings && (type == QtWarningMsg || type == QtCriticalMsg)) {
        qFatal("QT_FATAL_WARNINGS is set: stopped at the warning above");
    }
}

}  // namespace

QPalette DarkPalette() {
    QPalette dark;
    // Setting a role without naming a group covers the active, inactive and disabled states alike.
    // Roles not listed keep what a default QPalette holds. CloseWindows() takes the palette off
    // the application again.
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    return dark;
}

void TakeOverFatalWarnings() {
    // The variable must be read before it is removed. It is removed because Qt itself would
    // otherwise abort at any warning, including the headless ones that the filter drops. Any
    // non-empty value turns the stop on.
    fatalWarnings = !qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS");
    qunsetenv("QT_FATAL_WARNINGS");
    // A message handler is a plain function pointer and can carry no data, so the variable holding
    // the next handler is a template argument. This gives each of the two layers its own function.
    defaultLog = qInstallMessageHandler(FilterWarnings<&defaultLog>);
}

void TestCase::initTestCase() {
    // Qt Test puts its own handler in place before it calls this, so the filter goes on top and
    // still hands it the remaining messages for the test log.
    testLog = qInstallMessageHandler(FilterWarnings<&testLog>);
}

void TestCase::cleanupTestCase() {
    // Hands Qt Test back the handler that initTestCase() covered, so the filter is gone before Qt
    // Test removes its own.
    qInstallMessageHandler(testLog);
}

WindowsTestCase::WindowsTestCase(QStringList shown) : shown_(std::move(shown)) {}

void WindowsTestCase::init() {
    // Must come first: FormNamed() needs the launcher that this creates.
    OpenWindows();
    for (const QString& name : shown_) {
        FormNamed(name)->Show();
    }
}

void WindowsTestCase::cleanup() {
    CloseWindows();
}

// Shows the launcher alone; the tests open the other windows through its buttons.
LauncherTestCase::LauncherTestCase() : WindowsTestCase({u"main"_s}) {}

void OpenWindows() {
    // Set before the windows are made, so numbers are read and written with a decimal point
    // whatever the machine's locale is.
    QLocale::setDefault(QLocale::c());
    CreateLauncher(*platform::Application::Instance());
}

void CloseWindows() {
    DestroyWindows(*platform::Application::Instance());
    QLocale::setDefault(QLocale::c());
    // Undoes a palette such as DarkPalette() that a test may have set, as the line above does for
    // the locale. Both outlive the windows and would reach the next test.
    QApplication::setPalette(QPalette());
    CheckNoWindowLeft();
}

platform::Form* FormNamed(const QString& name) {
    // The qualifier is needed: inside this namespace plain `Launcher` is the enum that
    // WindowsData() takes.
    LauncherWindow* launcher = nebokal::Launcher();
    Q_ASSERT(launcher != nullptr);
    if (name == u"main") {
        return launcher;
    }
    if (name == u"about") {
        return launcher->About();
    }
    // The converters by their place in the launcher, top to bottom.
    const auto converters = ConverterWindows();
    // The position in ConverterWindows() is used as the launcher's index, so the table must keep
    // the order of the launcher's converters, or a name would give the wrong window.
    for (std::size_t index = 0; index < converters.size(); ++index) {
        if (converters[index].name == name) {
            return launcher->Converter(index);
        }
    }
    // Ends the program, so a misspelt name stops at once and callers need not check for null.
    qFatal("no window is named %s", qUtf8Printable(name));
}

QString TextOf(const QObject* control) {
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    // A group box has a title but no "text" property, hence the case above. An object without the
    // property gives an empty string.
    return control->property("text").toString();
}

QLineEdit* EntryOf(const SeenConverter& converter) {
    return FindByName<QLineEdit>(FormNamed(converter.name), converter.entryName);
}

QPushButton* LauncherButton(const QString& caption) {
    return FindByText<QPushButton>(FormNamed(u"main"_s), caption);
}

// False when the window did not become active or exposed in time, so the caller has to check the
// result.
bool ShowAndWait(platform::Form* form, Wait wait) {
    form->Show();
    return wait == Wait::kActive ? QTest::qWaitForWindowActive(form)
                                 : QTest::qWaitForWindowExposed(form);
}

bool CloseBy(platform::Form* form, const QString& closeButton) {
    if (closeButton.isEmpty()) {
        // Closes through the native window, as the title bar does, and not by calling the widget.
        // The form must have been shown before, since it has no window handle until then.
        return form->windowHandle()->close();
    }
    auto* button = FindByText<QPushButton>(form, closeButton);
    QTest::mouseClick(button, Qt::LeftButton);
    // Says just that the button was clicked. Whether the form is hidden is for the caller to
    // check.
    return true;
}

void WindowsData(Launcher launcher) {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("button");
    if (launcher == Launcher::kIncluded) {
        // The launcher is opened by no button, so its third column is empty.
        QTest::newRow("launcher") << u"main"_s << u"Nebokal"_s << QString();
    }
    for (const SeenConverter& converter : ConverterWindows()) {
        QTest::newRow(qPrintable(converter.name))
            << converter.name << converter.title << converter.launcherButton;
    }
    QTest::newRow("about") << u"about"_s << AboutRow().title << LauncherRow().about;
}

void CloseWaysData() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closeButton");
    for (const SeenConverter& converter : ConverterWindows()) {
        // Two rows for each converter, for example "temperature, title bar" with an empty
        // `closeButton`, which CloseBy() takes as the title bar.
        QTest::addRow("%s, %s", qPrintable(converter.name), qPrintable(kClose))
            << converter.name << kClose;
        QTest::addRow("%s, title bar", qPrintable(converter.name)) << converter.name << QString();
    }
}

QRadioButton* ItemCaptioned(QWidget* window, const QString& caption) {
    QList<QRadioButton*> found;
    for (QRadioButton* item : window->findChildren<QRadioButton*>()) {
        if (item->text() == caption) {
            found.append(item);
        }
    }
    // Null both when no item has the caption and when several do, so a doubled caption is noticed
    // instead of the first one being taken.
    return found.size() == 1 ? found.front() : nullptr;
}

void Choose(QWidget* window, const QString& caption) {
    QRadioButton* item = ItemCaptioned(window, caption);
    // A failed check here leaves just this helper; the calling test is marked as failed but runs
    // on.
    QVERIFY2(item != nullptr, qPrintable(u"no single item reads "_s + caption));
    // Clicks near the left edge, on the round mark. A radio button reacts on its mark and text, so
    // the centre of a wide one could miss both.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    QVERIFY(item->isChecked());
}

QLabel* LabelBeside(QWidget* window, const QString& caption, Side side) {
    QList<QLabel*> captions;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == caption) {
            captions.append(label);
        }
    }
    if (captions.size() != 1) {
        return nullptr;
    }
    const QRect row = captions.front()->geometry();
    QLabel* nearest = nullptr;
    // Searches the caption's direct siblings alone, because geometry() is relative to the parent
    // and is comparable just among them.
    for (QLabel* label :
         captions.front()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = label->geometry();
        const bool inRow = place.center().y() >= row.top() && place.center().y() <= row.bottom();
        const bool onSide =
            side == Side::kRight ? place.left() > row.left() : place.left() < row.left();
        // Keeps the closest left edge on the wanted side. With the caption at 200 and labels at 40
        // and 120, the left side gives the one at 120.
        const bool nearer = nearest == nullptr ||
                            (side == Side::kRight ? place.left() < nearest->geometry().left()
                                                  : place.left() > nearest->geometry().left());
        if (label != captions.front() && inRow && onSide && nearer) {
            nearest = label;
        }
    }
    return nearest;
}

QString TextBeside(QWidget* window, const QString& caption, Side side) {
    const QLabel* beside = LabelBeside(window, caption, side);
    // The fallback text ends up in the compared results, so a failing test names the caption it
    // could not resolve.
    return beside != nullptr ? beside->text() : u"(no single label reads "_s + caption + u')';
}

QStringList ResultsOf(const SeenConverter& converter) {
    QWidget* window = FormNamed(converter.name);
    QStringList results;
    // The order comes from the table and not from the screen, so the tests can list their expected
    // figures in one fixed order.
    for (const QString& caption : converter.resultOrder) {
        results.append(TextBeside(window, caption, converter.resultSide));
    }
    return results;
}

QPushButton* ExplanationBeside(QWidget* window, const QString& caption) {
    const QRadioButton* item = ItemCaptioned(window, caption);
    if (item == nullptr) {
        return nullptr;
    }
    // The item and the buttons may have different parents, so both are mapped to the window before
    // their heights are compared. A button belongs to the item when its centre lies within the
    // item's row.
    const QRect row(item->mapTo(window, QPoint(0, 0)), item->size());
    QList<QPushButton*> found;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const int middle = button->mapTo(window, button->rect().center()).y();
        if (button->text() == u"?" && middle >= row.top() && middle <= row.bottom()) {
            found.append(button);
        }
    }
    return found.size() == 1 ? found.front() : nullptr;
}

void CheckNoWindowLeft() {
    QStringList left;
    // Hidden windows are listed too, so one that was closed but not deleted also fails the test,
    // with its class and object name in the message.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        left.append(QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                    widget->objectName());
    }
    QVERIFY2(left.isEmpty(), qPrintable(u"left behind: "_s + left.join(u", "_s)));
}

}  // namespace nebokal::testing

#include "moc_fixture.cpp"
