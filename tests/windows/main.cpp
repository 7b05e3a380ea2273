// Runs the window tests inside the program's own application object.
#include <QTest>

#include "platform/application.h"

// Creates one application object, runs the four test groups in it one after another even if an
// earlier one fails, and exits with 0 only when the sum of their results is 0.
int RunPlatformTests(int argc, char** argv);
int RunWindowTests(int argc, char** argv);
int RunLayoutTests(int argc, char** argv);
int RunHostileTests(int argc, char** argv);

int main(int argc, char** argv) {
    nebokal::platform::Application application(argc, argv);
    application.SetTitle(QStringLiteral("Nebokal"));
    int failures = 0;
    failures += RunPlatformTests(argc, argv);
    failures += RunWindowTests(argc, argv);
    failures += RunLayoutTests(argc, argv);
    failures += RunHostileTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
