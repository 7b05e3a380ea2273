// The controls' behaviour.
// SPDX-License-Identifier: MIT
#include "platform/controls.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

#include "platform/accessibility.h"
#include "platform/focus_mark.h"

namespace nebokal::platform {

// Measured from the label's present x(), so the label must already stand in its place. With x() at
// 100 and `nextLeft` at 204 the room is 100 pixels. The new room takes effect at the next
// SetValue, which reads zero or less as no limit.
void ValueLabel::SetRoomUpTo(int nextLeft) {
    room_ = nextLeft - x() - kGap;
}

void ValueLabel::SetValue(const QString& text) {
    // Back to the font the label inherits, so that a condensed value does not stick.
    if (condensed_) {
        setFont(QFont());
        condensed_ = false;
    }
    QFont font = this->font();
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (room_ > 0 && advance > room_) {
        // Condensed in proportion, then a step narrower while rounded glyph widths still overrun.
        const int normal =
            font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
        // Integer division rounds down: at a normal stretch of 100, a room of 90 and an advance of
        // 120 give 75. The floor also ends the loop below, even if the text is still too wide.
        int stretch = std::max(kNarrowestStretch, normal * room_ / advance);
        font.setStretch(stretch);
        while (stretch > kNarrowestStretch && QFontMetrics(font).horizontalAdvance(text) > room_) {
            font.setStretch(--stretch);
        }
        setFont(font);
        condensed_ = true;
    }
    setText(text);
    setAccessibleName(text);
    // Last, because the size follows from both the font and the text set above.
    adjustSize();
}

void ValueLabel::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("valueMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Taken now and captured by value, so the copy is what stood here when the menu opened, even
    // if SetValue runs meanwhile.
    const QString value = hasSelectedText() ? selectedText() : text();
    QAction* copy = menu->addAction(QStringLiteral("Kopiraj"), menu, [this, value] {
        QGuiApplication::clipboard()->setText(value);
        // Said, since nothing on the screen shows it.
        SpokenLine::Of(window())->Say(QStringLiteral("Kopirano: ") + value);
    });
    if (event->reason() == QContextMenuEvent::Keyboard) {
        menu->setActiveAction(copy);
    }
    // popup() returns at once, so the menu lives on the heap and deletes itself on closing.
    menu->popup(event->globalPos());
    event->accept();
}

// Positions are compared in window coordinates, so values from different boxes sort together. Only
// equal tops make a line: (200, 20) comes before (10, 21).
QList<ValueLabel*> ValueLabel::InReadingOrder(QList<ValueLabel*> values) {
    std::sort(values.begin(), values.end(), [](const ValueLabel* a, const ValueLabel* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
        const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return values;
}

void ValueLabel::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        default:
            QLabel::keyPressEvent(event);
            return;
    }
    const QList<ValueLabel*> values =
        InReadingOrder(parentWidget()->findChildren<ValueLabel*>(Qt::FindDirectChildrenOnly));
    const auto count = values.size();
    // Adding `count` keeps the sum from going negative: of four values, Left from index 0 gives (0
    // - 1 + 4) % 4 = 3.
    const auto next = (values.indexOf(this) + step + count) % count;
    values.at(next)->setFocus(Qt::OtherFocusReason);
    event->accept();
}

void ValueLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // QLabel's own double click selection comes first, so that the full one replaces it.
    QLabel::mouseDoubleClickEvent(event);
    if (textInteractionFlags() & Qt::TextSelectableByMouse) {
        setSelection(0, static_cast<int>(text().size()));
    }
}

void ValueLabel::paintEvent(QPaintEvent* event) {
    // The text is painted first, so the mark lies on top.
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusMark(&painter, rect(), palette(), this, MarkLines::kTextColourOnly);
    }
}

}  // namespace nebokal::platform

#include "moc_controls.cpp"
