// Nebokal's entry: for now a single launcher window while the converter windows are built.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Nebokal"));
    window.resize(212, 182);
    window.show();
    return QApplication::exec();
}
