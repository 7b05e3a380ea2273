// The window tests' fixture: the check that no window is left, and the warning filter.
// SPDX-License-Identifier: MIT
#include "tests/windows/fixture.h"

#include "forms/About.h"
#include "forms/Put.h"
#include "forms/Temp.h"
#include "forms/mUnit.h"
#include "forms/startup.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <array>

namespace nebokal::testing {
namespace {

// What the headless platform says at every raise(), and when a menu pops up.
constexpr std::array<QStringView, 3> kHeadlessWarnings = {
    u"This plugin does not support raise()",
    u"This plugin does not support grabbing the keyboard",
    u"This plugin does not support grabbing the mouse",
};

bool fatalWarnings = false;
QtMessageHandler defaultLog = nullptr;  // Qt's own handler, under ours outside the tests
QtMessageHandler testLog = nullptr;     // Qt Test's handler, under ours while the tests run

// Drops the headless platform's warnings above, passes the rest on to `next`, and stops at any
// other warning where QT_FATAL_WARNINGS asks for it.
template <QtMessageHandler* next>
void FilterWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && QGuiApplication::platformName() == u"offscreen" &&
        std::find(kHeadlessWarnings.begin(), kHeadlessWarnings.end(), message) !=
            kHeadlessWarnings.end()) {
        return;
    }
    (*next)(type, context, message);
    if (fatalWarnings && (type == QtWarningMsg || type == QtCriticalMsg)) {
        qFatal("QT_FATAL_WARNINGS is set: stopped at the warning above");
    }
}

}  // namespace

void TakeOverFatalWarnings() {
    fatalWarnings = !qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS");
    qunsetenv("QT_FATAL_WARNINGS");
    defaultLog = qInstallMessageHandler(FilterWarnings<&defaultLog>);
}

void TestCase::initTestCase() {
    testLog = qInstallMessageHandler(FilterWarnings<&testLog>);
}

void TestCase::cleanupTestCase() {
    qInstallMessageHandler(testLog);
}

void OpenWindows() {
    QLocale::setDefault(QLocale::c());
    CreateWindows(*platform::Application::Instance());
}

void CloseWindows() {
    DestroyWindows(*platform::Application::Instance());
    QLocale::setDefault(QLocale::c());
    QApplication::setPalette(QPalette());
    CheckNoWindowLeft();
}

platform::Form* FormNamed(const QString& name) {
    Q_ASSERT(name == u"main" || name == u"temp" || name == u"put" || name == u"about");
    return name == u"main"   ? static_cast<platform::Form*>(frmMain)
           : name == u"temp" ? static_cast<platform::Form*>(frmTemp)
           : name == u"put"  ? static_cast<platform::Form*>(frmPut)
                             : static_cast<platform::Form*>(frmAbout);
}

void CheckNoWindowLeft() {
    QStringList left;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        left.append(QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                    widget->objectName());
    }
    QVERIFY2(left.isEmpty(), qPrintable(u"left behind: "_qs + left.join(u", "_qs)));
}

}  // namespace nebokal::testing
