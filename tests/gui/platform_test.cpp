// Our window platform: the message box, the error report and its full stop, show and close.
// SPDX-License-Identifier: MIT
#include <QScreen>
#include <QTest>

#include "conversion/extended.h"
#include "gui/boxes.h"
#include "gui/fixture.h"
#include "platform/application.h"
#include "platform/font_configuration.h"
#include "platform/messagebox.h"

using nebokal::platform::Application;
using nebokal::testing::BoxAnswerer;

namespace {

// An object whose event handler fails, to reach the last line of defence in notify().
class Failing : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw nebokal::EOverflow();
        }
        return QObject::event(e);
    }
};

}  // namespace

class PlatformTest : public nebokal::testing::TestCase {
    Q_OBJECT

  private slots:
    void cleanup() { nebokal::testing::CheckNoWindowLeft(); }

    // The start-up reads the font configuration beside the application object only while it finds
    // fontconfig's initialisation in the library Qt draws text with: were that lookup to fail, the
    // reading would silently stop and start-up would be slower.
    void fontConfigurationIsReadBesideOnLinux() {
        nebokal::platform::FontConfigurationReader reader;
#if defined(__linux__)
        QVERIFY(reader.Began());
#else
        QVERIFY(!reader.Began());
#endif
        reader.Wait();
        reader.Wait();
    }

    void errorReportText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("letter: stop appended")   << "Floating point overflow" << "Floating point overflow.";
        QTest::newRow("digit: stop appended")    << "Greska 42"               << "Greska 42.";
        QTest::newRow("already a stop")          << "Gotovo."                 << "Gotovo.";
        QTest::newRow("'!' comes before '.'")    << "Gotovo!"                 << "Gotovo!";
        QTest::newRow("')' comes before '.'")    << "(x)"                     << "(x)";
        QTest::newRow("empty stays empty")       << ""                        << "";
        // clang-format on
    }
    void errorReportText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(nebokal::platform::ErrorReportText(message), shown);
    }

    void messageBoxIsPlainCentredAndTitled() {
        BoxAnswerer answerer;
        const auto boxes = answerer.Run(
            [] { nebokal::platform::ShowMessage(QStringLiteral("Prvi red\r\rTreci red")); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Nebokal"));
        QCOMPARE(boxes[0].text, QStringLiteral("Prvi red\n\nTreci red"));
        QCOMPARE(boxes[0].icon, nebokal::platform::MessageBox::Icon::kNone);
        QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(boxes[0].geometry.width() > boxes[0].titleWidth);
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((boxes[0].geometry.center() - screenCentre).manhattanLength() <= 2);
    }

    void errorInAHandlerIsReportedAndTheProgramCarriesOn() {
        BoxAnswerer answerer;
        bool after = false;
        const auto boxes = answerer.Run([&] {
            Application::Guard([] { throw nebokal::EOverflow(); });
            after = true;
        });
        QVERIFY(after);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Floating point overflow."));
        QCOMPARE(boxes[0].icon, nebokal::platform::MessageBox::Icon::kStop);
        QCOMPARE(boxes[0].title, QStringLiteral("Nebokal"));
        QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("OK")});
    }

    void errorLeftInAnEventHandlerIsReportedByTheApplication() {
        Failing failing;
        BoxAnswerer answerer;
        const auto boxes = answerer.Run([&] {
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&failing, &event);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Floating point overflow."));
    }
};

NEBOKAL_TEST_MAIN(PlatformTest)

#include "platform_test.moc"
