// The message box answerer.
// SPDX-License-Identifier: MIT
#include "gui/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

namespace nebokal::testing {

// The timer is only set up here and starts in Run, so a box opened outside Run is left unanswered.
BoxAnswerer::BoxAnswerer(std::function<QStringList()> snapshot, Answer answer)
    : snapshot_(std::move(snapshot)), answer_(answer) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::Poll);
}

QList<SeenBox> BoxAnswerer::Run(const std::function<void()>& action) {
    seen_.clear();
    timer_.start();
    // A box holds this call in its own event loop, where the timer keeps firing Poll; an action
    // that opens none gives an empty list.
    action();
    timer_.stop();
    return seen_;
}

void BoxAnswerer::Poll() {
    // With no modal widget, or one of another type, the cast gives nullptr and the next tick, 5 ms
    // on, looks again.
    auto* box = qobject_cast<platform::MessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        seen.buttons.append(button->text());
    }
    // Calling an empty std::function would throw, and the default snapshot is empty.
    if (snapshot_) {
        seen.snapshot = snapshot_();
    }
    seen.geometry = box->frameGeometry();
    seen.titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                          .horizontalAdvance(box->windowTitle());
    seen.owner = box->parentWidget();
    seen.modality = box->windowModality();
    seen.transientParent = box->windowHandle()->transientParent();
    if (answer_ == Answer::kEscape) {
        // The key goes to the focused widget, as a real key press would, or to the box when
        // nothing has focus.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box,
                        Qt::Key_Escape);
        seen.closedByEscape = !box->isVisible();
    }
    seen_.append(seen);
    // Still open, either because the answer is kOk or because Esc did not close it.
    if (box->isVisible()) {
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    }
}

}  // namespace nebokal::testing

#include "moc_boxes.cpp"
