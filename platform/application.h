// The application object: title, the windows in the order they were created, the message loop
// and the application-wide error report.
//
// The first window created is the main window; closing it ends the loop. Every handler runs its
// body through Guard, which hands any error it leaves to the error report, so no exception ever
// crosses Qt's event loop; notify() is the last line behind it. After the report the program
// carries on and no window is closed or reset.
#pragma once

#include <QApplication>
#include <QList>
#include <exception>
#include <utility>

#include "platform/form.h"

namespace nebokal::platform {

class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* Instance() { return instance_; }

    // The title of every message box and the program's name.
    void SetTitle(const QString& title);

    // Creates a window of type F; the first one becomes the main window. The application owns it.
    template <typename F>
    F* CreateForm() {
        auto* form = new F();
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
    static inline Application* instance_ = nullptr;
    QList<Form*> forms_;
};

}  // namespace nebokal::platform
