// The controls' behaviour.
#include "platform/controls.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace nebokal::platform {

void Edit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit keyPress(QChar(13));
    } else {
        for (QChar c : text) {
            emit keyPress(c);
        }
    }
    QLineEdit::keyPressEvent(event);
}

int RadioGroup::itemIndex() const {
    const auto items = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked()) {
            return i;
        }
    }
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    const auto items = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    if (index >= 0 && index < items.size()) {
        items[index]->setChecked(true);
    }
}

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

}  // namespace nebokal::platform
