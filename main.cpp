// Nebokal's entry: the application object, its title, the four windows in their fixed order and
// the message loop. Only the launcher window is shown at first.
#include <QIcon>

#include "forms/startup.h"
#include "platform/application.h"

int main(int argc, char* argv[]) {
    nebokal::platform::Application application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/nebokal/nebokal.ico")));
    nebokal::CreateWindows(application);
    return application.Run();
}
