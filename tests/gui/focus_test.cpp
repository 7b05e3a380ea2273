// The focus chain of each window: Tab walks the controls in their designed tab order and wraps
// round to the first. A radio group is one stop: its checked item.
//
// And the focus is seen wherever it is: every control the keyboard reaches (by Tab, and the
// results by F6 and the arrow keys) shows a mark of the focus, judged by the pixels of the window
// with and without the focus there, in a light and a dark palette (and at scale 2, in the ctest
// entry gui.focus_scale2).
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "forms/startup.h"
#include "gui/boxes.h"
#include "gui/fixture.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/messagebox.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;

namespace {

// The longest chain any window has, with room to spare: a walk that runs longer never wraps.
constexpr int kLongestWalk = 32;

// The name a focus stop goes by, as a screen reader calls it: a radio item stands for its group.
QString StopName(const QWidget* widget) {
    if (widget == nullptr) {
        return QStringLiteral("(none)");
    }
    if (qobject_cast<const QRadioButton*>(widget) != nullptr) {
        return widget->parentWidget()->accessibleName();
    }
    return widget->accessibleName();
}

// A focus mark must stand out from what it covers by at least this contrast (WCAG 2.2's least for
// a focus indicator against the unfocused state), over at least half the control's outline.
constexpr double kLeastMarkContrast = 3.0;
// How far outside a control its mark may lie.
constexpr int kMarkMargin = 3;

// The focus stops of a window in Tab order, from the one that has the focus, then its values as F6
// and the arrow keys reach them; every move made with the keys, as the user makes it.
QList<QWidget*> KeyboardStops(platform::Form* form) {
    QList<QWidget*> stops{form->focusWidget()};
    for (int step = 0; step < kLongestWalk; ++step) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        if (stops.contains(form->focusWidget())) {
            break;
        }
        stops.append(form->focusWidget());
    }
    QTest::keyClick(form->focusWidget(), Qt::Key_F6);
    while (qobject_cast<platform::ValueLabel*>(form->focusWidget()) != nullptr &&
           !stops.contains(form->focusWidget())) {
        stops.append(form->focusWidget());
        QTest::keyClick(form->focusWidget(), Qt::Key_Right);
    }
    return stops;
}

// A control's place in the window, with the room round it where its mark may be.
QRect MarkArea(const QWidget* control) {
    const QWidget* window = control->window();
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size())
        .adjusted(-kMarkMargin, -kMarkMargin, kMarkMargin, kMarkMargin)
        .intersected(window->rect());
}

// Gives `control` the focus as the keyboard does and returns the window's pixels then.
QImage WithFocusOn(QWidget* control) {
    // Moved by the keyboard, as KeyboardStops found it; Qt marks the window's focus as the
    // keyboard's from then on.
    control->setFocus(qobject_cast<platform::ValueLabel*>(control) != nullptr
                          ? Qt::ShortcutFocusReason
                          : Qt::TabFocusReason);
    QApplication::processEvents();
    return control->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of `area` (in the window's logical pixels) differ between the two pictures by at
// least kLeastMarkContrast.
int MarkPixels(const QImage& focused, const QImage& unfocused, const QRect& area) {
    const qreal ratio = focused.devicePixelRatio();
    const QRect pixels(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
                       QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (platform::Contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >=
                kLeastMarkContrast) {
                ++count;
            }
        }
    }
    return count;
}

// Opens the window as a keyboard user does: the launcher shown, Tab to the button that opens the
// window, Enter. The launcher itself when `button` is empty. nullptr if the window never becomes
// active.
platform::Form* OpenedByKeyboard(const QString& window, const QString& button) {
    platform::Form* launcher = testing::FormNamed(u"main"_s);
    if (!testing::ShowAndWait(launcher)) {
        return nullptr;
    }
    QTest::keyClick(launcher->focusWidget(), Qt::Key_Tab);  // the keyboard is used from here
    if (button.isEmpty()) {
        return launcher;
    }
    auto* opener = testing::FindByText<QPushButton>(launcher, button);
    for (int step = 0; step < kLongestWalk && launcher->focusWidget() != opener; ++step) {
        QTest::keyClick(launcher->focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(opener, Qt::Key_Return);
    platform::Form* form = testing::FormNamed(window);
    return QTest::qWaitFor([form] { return form->isActiveWindow(); }) ? form : nullptr;
}

QString Described(const QWidget* control) {
    const QString name = control->accessibleName().isEmpty()
                             ? qobject_cast<const QLineEdit*>(control) != nullptr
                                   ? QStringLiteral("the entry")
                                   : QStringLiteral("(no name)")
                             : control->accessibleName();
    return control->window()->windowTitle() + u": "_s + name;
}

// Fails the test unless `stop` shows a mark of the focus: its area with the focus there, against
// its area with the focus on another of `stops` far enough away, or on none.
void CheckFocusSeen(QWidget* stop, const QList<QWidget*>& stops, bool dark) {
    QWidget* window = stop->window();
    const QRect area = MarkArea(stop);
    QWidget* away = nullptr;
    for (QWidget* other : stops) {
        if (!MarkArea(other).intersects(area)) {
            away = other;
            break;
        }
    }
    QImage unfocused;
    if (away != nullptr) {
        unfocused = WithFocusOn(away);
    } else {
        stop->clearFocus();
        QApplication::processEvents();
        unfocused = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    const QImage focused = WithFocusOn(stop);
    QCOMPARE(window->focusWidget(), stop);
    const qreal ratio = focused.devicePixelRatio();
    const int outline = qRound((stop->width() + stop->height()) * ratio);
    const int marked = MarkPixels(focused, unfocused, area);
    QVERIFY2(marked >= outline, qPrintable(Described(stop) + (dark ? u" (dark)"_s : u" (light)"_s) +
                                           u": "_s + QString::number(marked) +
                                           u" pixels mark the focus, where half the outline is "_s +
                                           QString::number(outline)));
}

}  // namespace

class FocusTest : public testing::WindowsTestCase {
    Q_OBJECT

  private slots:
    void tabWalksTheTabOrder_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("main") << u"main"_s << testing::LauncherRow().tabOrder;
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            QTest::newRow(qPrintable(converter.name)) << converter.name << converter.tabOrder;
        }
        QTest::newRow("about") << u"about"_s << QStringList{testing::AboutRow().ok};
    }
    void tabWalksTheTabOrder() {
        QFETCH(QString, window);
        QFETCH(QStringList, chain);
        platform::Form* form = testing::FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        // The first stop, by its name; a group of radio items by its checked item.
        QWidget* first = testing::FindByName<QWidget>(form, chain.front());
        if (qobject_cast<QGroupBox*>(first) != nullptr) {
            for (QRadioButton* item : first->findChildren<QRadioButton*>()) {
                first = item->isChecked() ? item : first;
            }
            QVERIFY(qobject_cast<QRadioButton*>(first) != nullptr);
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

    // Each window opened as a keyboard user opens it (Tab to its button in the launcher, Enter),
    // then every stop in it given the focus in turn, in the light palette and the dark one.
    void focusIsSeenOnEveryStop_data() { testing::WindowsData(); }
    void focusIsSeenOnEveryStop() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        for (const bool dark : {false, true}) {
            QApplication::setPalette(dark ? testing::DarkPalette() : QPalette());
            platform::Form* form = OpenedByKeyboard(window, button);
            QVERIFY(form != nullptr);
            const QList<QWidget*> stops = KeyboardStops(form);
            for (QWidget* stop : stops) {
                CheckFocusSeen(stop, stops, dark);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
            if (!button.isEmpty()) {
                form->Close();
            }
        }
    }

    // A message box's "OK", the box opened with Enter on a "?" button.
    void focusIsSeenInAMessageBox() {
        for (const bool dark : {false, true}) {
            QApplication::setPalette(dark ? testing::DarkPalette() : QPalette());
            const testing::SeenConverter& converter = testing::ConverterWindows().front();
            platform::Form* form = OpenedByKeyboard(converter.name, converter.launcherButton);
            QVERIFY(form != nullptr);
            QPushButton* explanation = testing::ExplanationBeside(form, converter.units[0].item);
            QVERIFY(explanation != nullptr);
            while (form->focusWidget() != explanation) {
                QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            }
            testing::BoxAnswerer answerer([dark] {
                auto* box = qobject_cast<platform::MessageBox*>(QApplication::activeModalWidget());
                // Active as the widgets have it, which may come after the window system's word
                // (qWaitForWindowActive) where the machine is slow.
                if (box == nullptr || !QTest::qWaitFor([box] {
                        return box->isActiveWindow() && box->okButton()->hasFocus();
                    })) {
                    return QStringList{u"no active box"_s};
                }
                QPushButton* ok = box->okButton();
                const QList<QWidget*> stops{ok};
                CheckFocusSeen(ok, stops, dark);
                ok->setFocus(Qt::TabFocusReason);
                return QStringList{QString::number(QTest::currentTestFailed())};
            });
            const QList<testing::SeenBox> boxes =
                answerer.Run([&] { QTest::keyClick(explanation, Qt::Key_Return); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.front().snapshot, QStringList{u"0"_s});
            form->Close();
        }
    }
};

NEBOKAL_TEST_MAIN(FocusTest)

#include "focus_test.moc"
