// The focus chain of each window: Tab walks the controls in their designed tab order and wraps
// round to the first. A radio group is one stop: its checked item.
// SPDX-License-Identifier: MIT
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>

#include "forms/startup.h"
#include "gui/fixture.h"

using namespace nebokal;

namespace {

// The longest chain any window has, with room to spare: a walk that runs longer never wraps.
constexpr int kLongestWalk = 32;

// The name a focus stop goes by: a radio item stands for its group.
QString StopName(const QWidget* widget) {
    if (widget == nullptr) {
        return QStringLiteral("(none)");
    }
    if (qobject_cast<const QRadioButton*>(widget) != nullptr) {
        return widget->parentWidget()->objectName();
    }
    return widget->objectName();
}

}  // namespace

class FocusTest : public testing::WindowsTestCase {
    Q_OBJECT

  private slots:
    void tabWalksTheTabOrder_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("chain");
        // clang-format off
        QTest::newRow("main")        << "main"  << QStringList{"Button1", "Button2", "Button3", "btnAbout"};
        QTest::newRow("temperature") << "temp"  << QStringList{"rgSkala", "eT", "btnKq", "btnCq", "btnFq", "btnRq", "btnIzlaz", "Button1"};
        QTest::newRow("distance")    << "put"   << QStringList{"ePut", "rgJed", "Button1", "Button2", "btnKmq", "btnAUq", "btnLYq", "btnPcq"};
        QTest::newRow("about")       << "about" << QStringList{"OKButton"};
        // clang-format on
    }
    void tabWalksTheTabOrder() {
        QFETCH(QString, window);
        QFETCH(QStringList, chain);
        platform::Form* form = testing::FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        QWidget* first = form->findChild<QWidget*>(chain.front());
        QVERIFY(first != nullptr);
        if (auto* items = form->findChild<QButtonGroup*>(chain.front() + "Items")) {
            first = items->checkedButton();
        }
        first->setFocus(Qt::TabFocusReason);
        QCOMPARE(form->focusWidget(), first);

        QStringList walked{StopName(form->focusWidget())};
        for (int step = 0; step < kLongestWalk; ++step) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            if (form->focusWidget() == first) {
                break;
            }
            walked.append(StopName(form->focusWidget()));
        }
        QCOMPARE(form->focusWidget(), first);  // wrapped round
        QCOMPARE(walked, chain);
    }
};

NEBOKAL_TEST_MAIN(FocusTest)

#include "focus_test.moc"
