// The converter flow: calculate, message, texts.
// SPDX-License-Identifier: MIT
#include "platform/converter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

#include "platform/accessibility.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/messagebox.h"
#include "platform/regional.h"

namespace nebokal::platform {
namespace {

// The left edge of the nearest control to the right of `label` on its line, or the inner right
// edge of its parent where there is none: the room its value may fill.
int NextLeftOnLine(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    Q_ASSERT(parent != nullptr);
    int next = parent->contentsRect().right();
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool sameLine =
            other->y() < label->geometry().bottom() && label->y() < other->geometry().bottom();
        if (other != label && sameLine && other->x() > label->x()) {
            next = std::min(next, other->x());
        }
    }
    return next;
}

// The label in the same box whose buddy `value` is, or nullptr.
QLabel* CaptionOf(const QLabel* value) {
    for (QLabel* label : value->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == value) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

Converter::Converter(Calculation calculation, QLineEdit* entry, const Units& units, QLabel* prompt,
                     const Results& results)
    : calculation_(calculation), entry_(entry), units_(units.front()->group()), results_(results) {
    Q_ASSERT(calculation_ != nullptr && entry_ != nullptr && prompt != nullptr);
    Q_ASSERT(units_ != nullptr && units_->exclusive());
    int id = 0;
    for (QRadioButton* unit : units) {
        Q_ASSERT(unit != nullptr && unit->group() == units_);
        units_->setId(unit, id++);
    }
    QWidget* unitBox = units.front()->parentWidget();
    QWidget* resultBox = results_.front()->parentWidget();
    for (QWidget* caption : {static_cast<QWidget*>(prompt), unitBox, resultBox}) {
        SetFont(caption, kCaptionFontHeight, kNavy);
    }
    for (ValueLabel* result : results_) {
        Q_ASSERT(result != nullptr && result->parentWidget() == resultBox);
        Q_ASSERT(CaptionOf(result) != nullptr);
        result->SetRoomUpTo(NextLeftOnLine(result));
    }
    spoken_ = SpokenLine::Of(entry_->window());
    spoken_->setAccessibleName(SpokenResults());
}

void Converter::Calculate() const {
    const ConversionOutcome outcome =
        calculation_(ToEightBit(entry_->text()), units_->checkedId(), DecimalSeparator());
    if (outcome.message) {
        ShowMessage(FromEightBit(*outcome.message));
    }
    for (std::size_t i = 0; i < kResultCount; ++i) {
        results_[i]->SetValue(FromEightBit(outcome.texts[i]));
    }
    if (!outcome.message) {
        spoken_->Say(SpokenResults());
    }
}

QString Converter::SpokenResults() const {
    QStringList spoken;
    for (const ValueLabel* result :
         ValueLabel::InReadingOrder(QList<ValueLabel*>(results_.begin(), results_.end()))) {
        const QLabel* caption = CaptionOf(result);
        // As the line reads: a caption on the left comes first.
        spoken.append(caption->x() < result->x() ? caption->text() + u' ' + result->text()
                                                 : result->text() + u' ' + caption->text());
    }
    return spoken.join(u", ");
}

}  // namespace nebokal::platform
