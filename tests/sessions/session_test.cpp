// The program's windows on a real window system, as its native client: run under Wayland by
// scripts/wayland_check.sh (weston) and under X11 by scripts/x11_check.sh (openbox on Xvfb), it
// runs on any platform Qt has. Every window shows and is exposed with its title, a calculation
// works and a message box is application-modal and exposed while it is up. Under X11 the window
// manager's own records are read too (xprop, xwininfo): a minimised window comes back restored
// when the launcher shows it again, and a window closed and shown again keeps its place. Wayland
// tells a client neither, and leaves placement to the compositor. Widgets are found by their object
// names, as the layouts give them.
// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "forms/startup.h"
#include "gui/fixture.h"
#include "platform/application.h"
#include "resources/desktop.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;

namespace {

constexpr int kBoxPollMs = 10;
constexpr int kBoxExposeMs = 5000;

// What a message box showed while it was up, seen from inside its own event loop.
struct SeenBox {
    bool seen = false;
    bool exposed = false;
    bool applicationModal = false;
    bool modalWindowIsBox = false;
    QString title;
};

// Runs action; answers the first message box it opens with "OK" once the box is exposed (or
// after kBoxExposeMs), running the screenshot command first if one is given.
SeenBox AnswerBox(const std::function<void()>& action) {
    SeenBox seen;
    QDeadlineTimer deadline(kBoxExposeMs);
    QTimer poll;
    poll.setInterval(kBoxPollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible() || box->windowHandle() == nullptr) {
            return;
        }
        if (!box->windowHandle()->isExposed() && !deadline.hasExpired()) {
            return;
        }
        poll.stop();
        seen.seen = true;
        seen.exposed = box->windowHandle()->isExposed();
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        seen.modalWindowIsBox = QGuiApplication::modalWindow() == box->windowHandle();
        seen.title = box->windowHandle()->title();
        const QByteArray shot = qgetenv("NEBOKAL_SCREENSHOT_COMMAND");
        if (!shot.isEmpty()) {
            QTest::qWait(300);  // let the compositor draw the box
            QProcess::execute(QStringLiteral("sh"),
                              {QStringLiteral("-c"), QString::fromLocal8Bit(shot)});
        }
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            if (button->text() == QLatin1String("OK")) {
                button->click();
                return;
            }
        }
        box->close();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// Types `text` over what the entry holds, as the user does.
void Type(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, text);
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// What an X tool prints about a window.
QString XTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0) {
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The window manager's record of a window's state: "Normal" or "Iconic" (WM_STATE), and whether
// it counts the window as hidden (_NET_WM_STATE).
QString WmState(QWidget* window) {
    const QString out = XTool(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("WM_STATE")});
    const qsizetype at = out.indexOf(QLatin1String("window state: "));
    return at < 0 ? QString() : out.mid(at + 14).section(QLatin1Char('\n'), 0, 0).trimmed();
}
bool WmHidden(QWidget* window) {
    return XTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                           QStringLiteral("_NET_WM_STATE")})
        .contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
}

// Whether a window manager runs on the screen: one announces itself on the root window.
bool WindowManagerRuns() {
    return XTool(QStringLiteral("xprop"),
                 {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
        .contains(QLatin1String("window id"));
}

// Which of `windows` is on top of the others, as a window id; 0 where none is shown. Under a window
// manager, as it tells (_NET_CLIENT_LIST_STACKING, bottom first); with none, as the X server has
// the children of the root window (xwininfo lists them top first).
WId TopOf(const QList<QWidget*>& windows) {
    QList<WId> ids;
    for (QWidget* window : windows) {
        if (window->isVisible()) {
            ids.append(window->winId());
        }
    }
    QList<WId> stacking;  // top first
    if (WindowManagerRuns()) {
        const QString out =
            XTool(QStringLiteral("xprop"),
                  {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        for (const QString& field : out.section(QLatin1Char('#'), 1).split(QLatin1Char(','))) {
            stacking.prepend(field.trimmed().toULongLong(nullptr, 16));
        }
    } else {
        const QString out = XTool(QStringLiteral("xwininfo"),
                                  {QStringLiteral("-root"), QStringLiteral("-children")});
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.trimmed().startsWith(QLatin1String("0x"))) {
                stacking.append(
                    line.trimmed().section(QLatin1Char(' '), 0, 0).toULongLong(nullptr, 16));
            }
        }
    }
    for (const WId id : stacking) {
        if (ids.contains(id)) {
            return id;
        }
    }
    return 0;
}

// Brings a window over the others as a click on it does: the window manager activates it, or with
// none the X server raises it.
void BringOver(QWidget* window) {
    QProcess::execute(
        QStringLiteral("xdotool"),
        {WindowManagerRuns() ? QStringLiteral("windowactivate") : QStringLiteral("windowraise"),
         QString::number(window->winId())});
}

// Where the inside of a window lies on the screen, as the X server has it.
QPoint XPlace(QWidget* window) {
    const QString out = XTool(QStringLiteral("xwininfo"),
                              {QStringLiteral("-id"), QString::number(window->winId())});
    const auto field = [&](const char* name) {
        const qsizetype at = out.indexOf(QLatin1String(name));
        return at < 0 ? -1
                      : out.mid(at + qsizetype(qstrlen(name)))
                            .section(QLatin1Char('\n'), 0, 0)
                            .trimmed()
                            .toInt();
    };
    return {field("Absolute upper-left X:"), field("Absolute upper-left Y:")};
}

// The place once the window manager has finished moving the window (openbox animates minimising
// and restoring) and Qt has seen it.
QPoint SettledPlace(QWidget* window) {
    constexpr int kSettleMs = 150;
    QPoint place = XPlace(window);
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QTest::qWait(kSettleMs);
        const QPoint now = XPlace(window);
        if (now == place && now == window->geometry().topLeft()) {
            break;
        }
        place = now;
    }
    return place;
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        const QByteArray platform = qgetenv("NEBOKAL_SESSION_PLATFORM");
        QCOMPARE(QGuiApplication::platformName(),
                 platform.isEmpty() ? QStringLiteral("wayland") : QString::fromLatin1(platform));
        InstallDesktopResources();
        CreateLauncher(*platform::Application::Instance());
        QVERIFY(testing::ShowAndWait(testing::FormNamed(u"main"_s), testing::Wait::kExposed));
    }
    void cleanupTestCase() { DestroyWindows(*platform::Application::Instance()); }

    void windowsShowWithTheirTitles_data() { testing::WindowsData(); }
    void windowsShowWithTheirTitles() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, title);
        if (!button.isEmpty()) {
            testing::LauncherButton(button)->click();
        }
        QWidget* shown = testing::FormNamed(window);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(shown->windowHandle() != nullptr);
        QCOMPARE(shown->windowHandle()->title(), title);
    }

    // Minimised by the window manager, then asked for again from the launcher. A Wayland client
    // is not told whether its window is minimised, so only X11 can show it.
    void minimisedWindowComesBack_data() { testing::WindowsData(testing::Launcher::kLeftOut); }
    void minimisedWindowComesBack() {
        if (!OnX11()) {
            QSKIP("a Wayland client is not told whether its window is minimised");
        }
        QFETCH(QString, button);
        QFETCH(QString, window);
        QPushButton* launcherButton = testing::LauncherButton(button);
        QWidget* shown = testing::FormNamed(window);
        launcherButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        NEBOKAL_TRY_COMPARE(WmState(shown), QStringLiteral("Normal"));
        const QPoint place = SettledPlace(shown);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QString::number(shown->winId())});
        NEBOKAL_TRY_COMPARE(WmState(shown), QStringLiteral("Iconic"));
        NEBOKAL_TRY_VERIFY(WmHidden(shown));
        NEBOKAL_TRY_VERIFY(shown->isMinimized());

        launcherButton->click();
        NEBOKAL_TRY_COMPARE(WmState(shown), QStringLiteral("Normal"));
        NEBOKAL_TRY_VERIFY(!WmHidden(shown));
        QCOMPARE(SettledPlace(shown), place);
    }

    // A window asked for again from the launcher while it is open behind another comes to the
    // front, under a window manager and with none (scripts/x11_check.sh runs this alone on a screen
    // without one), where nothing but the program itself can raise it. Only X11 tells a client the
    // order of the windows.
    void openWindowComesToTheFront_data() { testing::WindowsData(testing::Launcher::kLeftOut); }
    void openWindowComesToTheFront() {
        if (!OnX11()) {
            QSKIP("a Wayland client is not told the order of the windows");
        }
        QFETCH(QString, button);
        QFETCH(QString, window);
        QWidget* launcher = testing::FormNamed(u"main"_s);
        QPushButton* launcherButton = testing::LauncherButton(button);
        QWidget* shown = testing::FormNamed(window);
        const QList<QWidget*> windows{launcher, shown};
        launcherButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        NEBOKAL_TRY_COMPARE(TopOf(windows), shown->winId());
        // The launcher comes over it, as a click on the launcher brings it.
        BringOver(launcher);
        NEBOKAL_TRY_COMPARE(TopOf(windows), launcher->winId());

        launcherButton->click();
        NEBOKAL_TRY_COMPARE(TopOf(windows), shown->winId());
        if (!WindowManagerRuns()) {
            // With no window manager the window is also given the keyboard.
            NEBOKAL_TRY_COMPARE(QApplication::activeWindow(), shown);
        }
    }

    // A window the user moved, closed and shown again comes back where the user left it. The
    // window manager moves it, as a user's drag does, so the place is the window manager's.
    void closedWindowKeepsItsPlace_data() { testing::CloseWaysData(); }
    void closedWindowKeepsItsPlace() {
        if (!OnX11()) {
            QSKIP("placement is the compositor's under Wayland");
        }
        QFETCH(QString, window);
        QFETCH(QString, closeButton);
        platform::Form* form = testing::FormNamed(window);
        QVERIFY(testing::ShowAndWait(form, testing::Wait::kExposed));
        const QPoint before = SettledPlace(form);
        // Somewhere the window manager would not choose by itself, away from where it was.
        const QPoint target(before.x() < 200 ? 331 : 47, before.y() < 200 ? 213 : 29);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowmove"), QString::number(form->winId()),
                           QString::number(target.x()), QString::number(target.y())});
        NEBOKAL_TRY_VERIFY(XPlace(form) != before);
        const QPoint moved = SettledPlace(form);

        QVERIFY(testing::CloseBy(form, closeButton));
        NEBOKAL_TRY_VERIFY(!form->isVisible());
        NEBOKAL_TRY_COMPARE(WmState(form), QString());  // withdrawn
        QVERIFY(testing::ShowAndWait(form, testing::Wait::kExposed));
        NEBOKAL_TRY_COMPARE(WmState(form), QStringLiteral("Normal"));
        QCOMPARE(SettledPlace(form), moved);
    }

    void calculationWorks() {
        const testing::SeenConverter& temperature = testing::ConverterNamed(u"temperature"_s);
        QWidget* window = testing::FormNamed(temperature.name);
        QVERIFY(
            testing::ShowAndWait(testing::FormNamed(temperature.name), testing::Wait::kExposed));
        QLineEdit* entry = testing::EntryOf(temperature);
        Type(entry, QStringLiteral("100"));
        testing::ItemCaptioned(window, u"Farenhajt"_s)->click();
        const SeenBox box = AnswerBox([&] { QTest::keyClick(entry, Qt::Key_Return); });
        QVERIFY(!box.seen);
        QCOMPARE(testing::ResultsOf(temperature),
                 (QStringList{QStringLiteral("37.78"), QStringLiteral("310.78"),
                              QStringLiteral("30.22"), QStringLiteral("100.00")}));
    }

    void messageBoxIsModal() {
        const testing::SeenConverter& distance = testing::ConverterNamed(u"distance"_s);
        QVERIFY(testing::ShowAndWait(testing::FormNamed(distance.name), testing::Wait::kExposed));
        QLineEdit* entry = testing::EntryOf(distance);
        Type(entry, QStringLiteral("abc"));
        const SeenBox box = AnswerBox([&] { QTest::keyClick(entry, Qt::Key_Return); });
        QVERIFY(box.seen);
        QVERIFY(box.exposed);
        QVERIFY(box.applicationModal);
        QVERIFY(box.modalWindowIsBox);
        QCOMPARE(box.title, QStringLiteral("Nebokal"));
        QCOMPARE(
            testing::TextBeside(testing::FormNamed(distance.name), u"km"_s, testing::Side::kLeft),
            QStringLiteral("0"));
    }
};

int main(int argc, char** argv) {
    platform::Application application(argc, argv);
    SessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_test.moc"
