// The controls' behaviour.
// SPDX-License-Identifier: MIT
#include "platform/controls.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>

namespace nebokal::platform {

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
    adjustSize();
}

void ValueLabel::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("valueMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString value = hasSelectedText() ? selectedText() : text();
    menu->addAction(QStringLiteral("Kopiraj"), menu,
                    [value] { QGuiApplication::clipboard()->setText(value); });
    menu->popup(event->globalPos());
    event->accept();
}

void ValueLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (textInteractionFlags() & Qt::TextSelectableByMouse) {
        setSelection(0, static_cast<int>(text().size()));
    }
}

}  // namespace nebokal::platform
