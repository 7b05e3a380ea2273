// The floors for start-up time and memory: a bare Qt 6 Widgets program that shows one empty
// window of the launcher's size, built in the same tree with the same flags as Nebokal. Given a
// text, it shows that text in a label as well: the floor of any window that draws text.
// Usage: bare_window [TEXT]
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(212, 182);
    if (argc > 1) {
        auto* label = new QLabel(QString::fromLocal8Bit(argv[1]), &window);
        label->move(16, 16);
    }
    window.show();
    return QApplication::exec();
}
