// The application object and its error report.
// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include <QIcon>
#include <QStyle>

#include "platform/accessibility.h"
#include "platform/focus_mark.h"
#include "platform/messagebox.h"

namespace nebokal::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Only closing the main window ends the program.
    setQuitOnLastWindowClosed(false);
    // The style the desktop (or the user, with -style) chose, with a focus mark that can be seen.
    setStyle(new FocusMarkStyle(style()->name()));
    // Before any window exists: Qt keeps the accessible interface it first made for an object.
    InstallAccessibleRoles();
}

Application::~Application() {
    DestroyForms();
}

void Application::DestroyForms() {
    while (!forms_.isEmpty()) {
        delete forms_.takeLast();
    }
}

void Application::SetTitle(const QString& title) {
    setApplicationName(title);
}

int Application::Run() {
    if (Form* main = MainForm()) {
        main->Show();
    }
    return exec();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportError(std::current_exception());
        return false;
    }
}

void Application::ReportError(std::exception_ptr error) noexcept {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    try {
        ShowErrorReport(message);
    } catch (...) {
        // Nothing is left to report to; the program carries on.
    }
}

}  // namespace nebokal::platform

#include "moc_application.cpp"
