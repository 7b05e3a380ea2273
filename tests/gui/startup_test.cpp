// What the program installs into the application at start-up, checked headless: Qt's own texts
// that a user meets come out Serbian, the desktop file name is the application id, and the window
// icon is the icon file's image. It does not create the program's windows.
// SPDX-License-Identifier: MIT
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "resources/desktop.h"
#include "resources/version.h"

namespace {

// A menu's item texts without their shortcuts, separators left out.
QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    return texts;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The system's language does not matter: the interface is Serbian everywhere.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        nebokal::InstallDesktopResources();
    }

    void entryFieldMenuIsSerbian_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("editable entry field")
            << false << QStringList{QStringLiteral("&Opozovi"),   QStringLiteral("&Ponovi"),
                                    QStringLiteral("&Iseci"),     QStringLiteral("&Kopiraj"),
                                    QStringLiteral("&Nalepi"),    QStringLiteral("Obrisi"),
                                    QStringLiteral("Izaberi sve")};
        QTest::newRow("read-only field")
            << true << QStringList{QStringLiteral("&Kopiraj"), QStringLiteral("Izaberi sve")};
    }

    void entryFieldMenuIsSerbian() {
        QFETCH(bool, readOnly);
        QFETCH(QStringList, items);
        QLineEdit field(QStringLiteral("100"));
        field.setReadOnly(readOnly);
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QCOMPARE(ItemTexts(*menu), items);
    }

    void selectableTextMenuIsSerbian() {
        // Selectable labels (a message box's text) build their menu as a text view does.
        QTextEdit text(QStringLiteral("GRESKA"));
        text.setTextInteractionFlags(Qt::TextSelectableByMouse);
        const std::unique_ptr<QMenu> menu(text.createStandardContextMenu());
        QCOMPARE(ItemTexts(*menu),
                 (QStringList{QStringLiteral("&Kopiraj"), QStringLiteral("Izaberi sve")}));
    }

    void messageBoxButtonStaysOk() {
        // Should a box ever use Qt's own buttons, its "OK" stays "OK".
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
    }

    void desktopFileNameIsApplicationId() {
        QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(nebokal::kApplicationId));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("rs.nebokal.Nebokal"));
    }

    void windowIconIsTheIconFilesImage() {
        // The program carries the icon's image as pixels. Qt's own reader of the icon file, which
        // the program no longer loads, is the reference for them.
        const QImage file(QStringLiteral(":/test/nebokal.ico"));
        QCOMPARE(file.size(), QSize(32, 32));
        const QImage shown = QApplication::windowIcon().pixmap(file.size()).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 file.convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
