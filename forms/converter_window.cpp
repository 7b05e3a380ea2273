// A converter window: its layout, its controls found by their captions, their wiring, and the
// calculation.
// SPDX-License-Identifier: MIT
#include "forms/converter_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <algorithm>

#include "forms/captioned.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/regional.h"

using namespace Qt::Literals::StringLiterals;

namespace nebokal {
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

platform::ValueLabel* ResultNamed(const QWidget* window, const QString& caption) {
    auto* value = qobject_cast<platform::ValueLabel*>(Captioned<QLabel>(window, caption)->buddy());
    if (value == nullptr) {
        qFatal("In the layout of \"%s\", \"%s\" names no value.",
               qUtf8Printable(window->windowTitle()), qUtf8Printable(caption));
    }
    return value;
}

ConverterWindow::ConverterWindow(const ConverterRow& row, QWidget* parent)
    : platform::Form(parent), row_(row), layout_(row.layout(this)) {
    if (windowTitle() != row.title) {
        qFatal("The layout of \"%s\" is titled \"%s\".", qUtf8Printable(row.title),
               qUtf8Printable(windowTitle()));
    }
    entry_ = OnlyOne<QLineEdit>(
        this, [](const QLineEdit*) { return true; }, u"entries"_s);
    QLabel* prompt = Captioned<QLabel>(this, row.prompt);
    // The units are the radio items of one button group; an item's id becomes its unit index,
    // whatever order the items were created in.
    std::array<QRadioButton*, kUnitCount> units{};
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = Captioned<QRadioButton>(this, row.units[i].item);
    }
    units_ = units.front()->group();
    Q_ASSERT(units_ != nullptr && units_->exclusive());
    int id = 0;
    for (QRadioButton* unit : units) {
        Q_ASSERT(unit->group() == units_);
        units_->setId(unit, id++);
    }
    for (std::size_t i = 0; i < results_.size(); ++i) {
        // The i-th text's unit: 0-3, as conversion/conversions.h checks.
        const auto unit = static_cast<std::size_t>(row.conversion.textUnits[i]);
        results_[i] = ResultNamed(this, row.units[unit].result);
    }
    // The prompt, the units' group box and the results' group box get the caption font.
    QWidget* unitBox = units.front()->parentWidget();
    QWidget* resultBox = results_.front()->parentWidget();
    for (QWidget* caption : {static_cast<QWidget*>(prompt), unitBox, resultBox}) {
        platform::SetFont(caption, platform::kCaptionFontHeight, platform::kNavy);
    }
    for (platform::ValueLabel* result : results_) {
        Q_ASSERT(result->parentWidget() == resultBox);
        Q_ASSERT(CaptionOf(result) != nullptr);
        result->SetRoomUpTo(NextLeftOnLine(result));
    }
    spoken_ = platform::SpokenLine::Of(this);
    spoken_->setAccessibleName(SpokenResults());
    SetupWindow(Border::kSingle, Placement::kDefault);

    platform::Connect(Captioned<QPushButton>(this, kCalculateCaption), &QPushButton::clicked, this,
                      &ConverterWindow::Calculate);
    platform::Connect(entry_, &QLineEdit::returnPressed, this, &ConverterWindow::Calculate);
    platform::Connect(Captioned<QPushButton>(this, kCloseCaption), &QPushButton::clicked, this,
                      &ConverterWindow::Close);
    for (std::size_t i = 0; i < row.units.size(); ++i) {
        const QString& name = row.units[i].explanationName;
        auto* button = OnlyOne<QPushButton>(
            this, [&](const QPushButton* b) { return b->accessibleName() == name; },
            u"called \""_s + name + u'"');
        platform::Connect(button, &QPushButton::clicked, this,
                          [i](ConverterWindow* window) { window->Explain(i); });
    }
}

void ConverterWindow::Calculate() {
    const ConversionOutcome outcome = row_.conversion.calculate(
        platform::ToEightBit(entry_->text()), units_->checkedId(), platform::DecimalSeparator());
    if (outcome.message) {
        platform::ShowMessage(platform::FromEightBit(*outcome.message));
    }
    for (std::size_t i = 0; i < results_.size(); ++i) {
        results_[i]->SetValue(platform::FromEightBit(outcome.texts[i]));
    }
    if (!outcome.message) {
        spoken_->Say(SpokenResults());
    }
}

QString ConverterWindow::SpokenResults() const {
    QStringList spoken;
    for (const platform::ValueLabel* result : platform::ValueLabel::InReadingOrder(
             QList<platform::ValueLabel*>(results_.begin(), results_.end()))) {
        const QLabel* caption = CaptionOf(result);
        // As the line reads: a caption on the left comes first.
        spoken.append(caption->x() < result->x() ? caption->text() + u' ' + result->text()
                                                 : result->text() + u' ' + caption->text());
    }
    return spoken.join(u", ");
}

void ConverterWindow::Explain(std::size_t unit) {
    platform::ShowMessage(row_.units.at(unit).explanation);
}

}  // namespace nebokal

#include "moc_converter_window.cpp"
