// The program's windows on a real window system, as its native client: meant for Wayland (run
// by scripts/wayland_check.sh under weston), it runs on any platform Qt has. Every window shows
// and is exposed with its title, a calculation works, and a message box is application-modal
// and exposed while it is up. Widgets are found by their object names, as the layouts give them.
// It does not check placement: Wayland leaves that to the compositor.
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
        QWidget* shown = nullptr;
        for (QWidget* candidate : QList<QWidget*>{frmMain, frmTemp, frmPut, frmAbout}) {
            if (candidate->objectName() == window) {
                shown = candidate;
            }
        }
        QVERIFY(shown != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(shown->windowHandle() != nullptr);
        QCOMPARE(shown->windowHandle()->title(), title);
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
