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

#include "forms/About.h"
#include "forms/Put.h"
#include "forms/Temp.h"
#include "forms/mUnit.h"
#include "forms/startup.h"
#include "platform/application.h"
#include "resources/desktop.h"

using namespace nebokal;

namespace {

constexpr int kBoxPollMs = 10;
constexpr int kBoxExposeMs = 5000;

template <typename T>
T* Child(QWidget* window, const char* name) {
    auto* child = window->findChild<T*>(QLatin1String(name));
    Q_ASSERT(child != nullptr);
    return child;
}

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

QWidget* Window(const QString& name) {
    for (QWidget* window : QList<QWidget*>{frmMain, frmTemp, frmPut, frmAbout}) {
        if (window->objectName() == name) {
            return window;
        }
    }
    Q_ASSERT(false);
    return nullptr;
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
        CreateWindows(*platform::Application::Instance());
        frmMain->Show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    }
    void cleanupTestCase() { DestroyWindows(*platform::Application::Instance()); }

    void windowsShowWithTheirTitles_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        //                                  button on the launcher  window      title
        QTest::newRow("launcher") << QString() << "frmMain"
                                  << "Nebokal";
        QTest::newRow("temperature") << "Button1"
                                     << "frmTemp"
                                     << "Konverzija temperatura";
        QTest::newRow("distance") << "Button2"
                                  << "frmPut"
                                  << "Koverzija rastojanja";
        QTest::newRow("about") << "btnAbout"
                               << "frmAbout"
                               << "About";
    }
    void windowsShowWithTheirTitles() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, title);
        if (!button.isEmpty()) {
            Child<QPushButton>(frmMain, button.toLatin1().constData())->click();
        }
        QWidget* shown = Window(window);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(shown->windowHandle() != nullptr);
        QCOMPARE(shown->windowHandle()->title(), title);
    }

    // Minimised by the window manager, then asked for again from the launcher. A Wayland client
    // is not told whether its window is minimised, so only X11 can show it.
    void minimisedWindowComesBack_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("Temperatura") << "Button1"
                                     << "frmTemp";
        QTest::newRow("Rastojanje") << "Button2"
                                    << "frmPut";
        QTest::newRow("About") << "btnAbout"
                               << "frmAbout";
    }
    void minimisedWindowComesBack() {
        if (!OnX11()) {
            QSKIP("a Wayland client is not told whether its window is minimised");
        }
        QFETCH(QString, button);
        QFETCH(QString, window);
        auto* launcherButton = Child<QPushButton>(frmMain, button.toLatin1().constData());
        QWidget* shown = Window(window);
        launcherButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTRY_COMPARE(WmState(shown), QStringLiteral("Normal"));
        const QPoint place = SettledPlace(shown);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QString::number(shown->winId())});
        QTRY_COMPARE(WmState(shown), QStringLiteral("Iconic"));
        QTRY_VERIFY(WmHidden(shown));
        QTRY_VERIFY(shown->isMinimized());

        launcherButton->click();
        QTRY_COMPARE(WmState(shown), QStringLiteral("Normal"));
        QTRY_VERIFY(!WmHidden(shown));
        QCOMPARE(SettledPlace(shown), place);
    }

    // A window the user moved, closed and shown again comes back where the user left it. The
    // window manager moves it, as a user's drag does, so the place is the window manager's.
    void closedWindowKeepsItsPlace_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("closeButton");  // empty: the title bar's close box
        QTest::newRow("temperature, Izlaz") << "frmTemp"
                                            << "btnIzlaz";
        QTest::newRow("temperature, title bar") << "frmTemp"
                                                << "";
        QTest::newRow("distance, Izlaz") << "frmPut"
                                         << "Button2";
    }
    void closedWindowKeepsItsPlace() {
        if (!OnX11()) {
            QSKIP("placement is the compositor's under Wayland");
        }
        QFETCH(QString, window);
        QFETCH(QString, closeButton);
        auto* form = static_cast<platform::Form*>(Window(window));
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QPoint before = SettledPlace(form);
        // Somewhere the window manager would not choose by itself, away from where it was.
        const QPoint target(before.x() < 200 ? 331 : 47, before.y() < 200 ? 213 : 29);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowmove"), QString::number(form->winId()),
                           QString::number(target.x()), QString::number(target.y())});
        QTRY_VERIFY(XPlace(form) != before);
        const QPoint moved = SettledPlace(form);

        if (closeButton.isEmpty()) {
            QVERIFY(form->windowHandle()->close());  // as the window manager asks
        } else {
            Child<QPushButton>(form, closeButton.toLatin1().constData())->click();
        }
        QTRY_VERIFY(!form->isVisible());
        QTRY_COMPARE(WmState(form), QString());  // withdrawn
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_COMPARE(WmState(form), QStringLiteral("Normal"));
        QCOMPARE(SettledPlace(form), moved);
    }

    void calculationWorks() {
        frmTemp->Show();
        QVERIFY(QTest::qWaitForWindowExposed(frmTemp));
        auto* entry = Child<QLineEdit>(frmTemp, "eT");
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral("100"));
        Child<QRadioButton>(frmTemp, "rgSkalaItem2")->click();  // Farenhajt
        const SeenBox box = AnswerBox([&] { QTest::keyClick(entry, Qt::Key_Return); });
        QVERIFY(!box.seen);
        const QStringList results{
            Child<QLabel>(frmTemp, "lblTc")->text(), Child<QLabel>(frmTemp, "lblTk")->text(),
            Child<QLabel>(frmTemp, "lblTr")->text(), Child<QLabel>(frmTemp, "lblTf")->text()};
        QCOMPARE(results, (QStringList{QStringLiteral("37.78"), QStringLiteral("310.78"),
                                       QStringLiteral("30.22"), QStringLiteral("100.00")}));
    }

    void messageBoxIsModal() {
        frmPut->Show();
        QVERIFY(QTest::qWaitForWindowExposed(frmPut));
        auto* entry = Child<QLineEdit>(frmPut, "ePut");
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral("abc"));
        const SeenBox box = AnswerBox([&] { QTest::keyClick(entry, Qt::Key_Return); });
        QVERIFY(box.seen);
        QVERIFY(box.exposed);
        QVERIFY(box.applicationModal);
        QVERIFY(box.modalWindowIsBox);
        QCOMPARE(box.title, QStringLiteral("Nebokal"));
        QCOMPARE(Child<QLabel>(frmPut, "lblKm")->text(), QStringLiteral("0"));
    }
};

int main(int argc, char** argv) {
    platform::Application application(argc, argv);
    SessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_test.moc"
