// Time of one calculation in the running program: from the Enter key press in the temperature
// window's entry field until all four result labels have been repainted, through Qt's own event
// loop on the real X server. Prints the median and the 90th percentile in milliseconds.
// The key press is delivered to the field directly, so the X server's own key handling is not in
// the figure. Run under Xvfb with openbox (bench/perf.sh).
// Usage: calc_latency [CALCULATIONS]
// SPDX-License-Identifier: MIT
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "forms/startup.h"
#include "platform/application.h"
#include "platform/controls.h"

namespace {

// Counts paint events of the labels it watches.
class PaintCounter : public QObject {
  public:
    int painted = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++painted;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace nebokal;
    platform::Application application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 500;
    LauncherWindow* launcher = CreateLauncher(application);
    launcher->Show();
    ConverterWindow* window = launcher->Converter(0);  // temperature
    window->Show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the temperature window was not shown\n");
        return 1;
    }
    PaintCounter counter;
    const QList<QLabel*> labels = {window->findChild<platform::ValueLabel*>("lblTc"),
                                   window->findChild<platform::ValueLabel*>("lblTk"),
                                   window->findChild<platform::ValueLabel*>("lblTr"),
                                   window->findChild<platform::ValueLabel*>("lblTf")};
    for (QLabel* label : labels) {
        label->installEventFilter(&counter);
    }
    window->findChild<QButtonGroup*>("rgSkalaItems")->button(2)->setChecked(true);  // Farenhajt
    auto* entry = window->findChild<QLineEdit*>("eT");
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        // Alternate the entry so that every label changes each time.
        entry->setText(i % 2 == 0 ? QStringLiteral("100") : QStringLiteral("-40.5"));
        QCoreApplication::processEvents();
        counter.painted = 0;
        timer.start();
        QTest::keyClick(entry, Qt::Key_Return);
        while (counter.painted < labels.size()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.3f %.3f\n", times[times.size() / 2], times[times.size() * 9 / 10]);
    DestroyWindows(application);
    return 0;
}
