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
    // Start from the font the label inherits, so that a condensed value does not stick.
    setFont(QFont());
    QFont font = this->font();
    const int normal = font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
    int stretch = normal;
    while (room_ > 0 && stretch > kNarrowestStretch &&
           QFontMetrics(font).horizontalAdvance(text) > room_) {
        stretch = std::max(kNarrowestStretch, stretch - 2);
        font.setStretch(stretch);
    }
    if (stretch != normal) {
        setFont(font);
    }
    setText(text);
    setAccessibleName(text);
    adjustSize();
}

}  // namespace nebokal::platform
