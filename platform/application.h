// The application object: title, the windows in the order they were created, the message loop
// and the application-wide error report.
//
// The first window created is the main window; closing it ends the loop. Handlers are connected
// through Connect, which runs them through Guard: an error a handler leaves goes to the error
// report, so no exception ever crosses Qt's event loop; notify() is the last line behind it.
// After the report the program carries on and no window is closed or reset.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QList>
#include <exception>
#include <functional>
#include <utility>

#include "platform/form.h"

namespace nebokal::platform {

class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The running application object; there is exactly one.
    static Application* Instance() { return qobject_cast<Application*>(qApp); }

    // The title of every message box and the program's name.
    void SetTitle(const QString& title);

    // Creates a window of type F from `arguments`; the first one becomes the main window. The
    // application owns it.
    template <typename F, typename... Arguments>
    F* CreateForm(Arguments&&... arguments) {
        auto* form = new F(std::forward<Arguments>(arguments)...);
        forms_.append(form);
        return form;
    }

    // Destroys the windows, last created first.
    void DestroyForms();

    Form* MainForm() const { return forms_.isEmpty() ? nullptr : forms_.front(); }

    // Shows the main window and runs the message loop until it closes.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs a handler's body; an error it leaves goes to the error report.
    template <typename Body>
    static void Guard(Body&& body) noexcept {
        try {
            std::forward<Body>(body)();
        } catch (...) {
            ReportError(std::current_exception());
        }
    }

    static void ReportError(std::exception_ptr error) noexcept;

  private:
    QList<Form*> forms_;
};

// Connects a signal to a handler of the receiver, checked by the compiler; the handler runs
// through Application::Guard. The signal's arguments are not passed on.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, Receiver* receiver,
                                Handler handler) {
    Q_ASSERT(sender != nullptr && receiver != nullptr);
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        Application::Guard([receiver, handler] { std::invoke(handler, receiver); });
    });
}

}  // namespace nebokal::platform
