// The focus mark over the desktop's style.
// SPDX-License-Identifier: MIT
#include "platform/focus_mark.h"

#include <QEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOption>
#include <QWidget>

#include "platform/form.h"

namespace nebokal::platform {
namespace {

// The keyboard's focus mark set on a window once it is next active, then gone.
class MarkOnActivation : public QObject {
  public:
    static constexpr const char* kName = "nebokalMarkOnActivation";

    explicit MarkOnActivation(QWidget* window) : QObject(window) {
        setObjectName(QString::fromLatin1(kName));
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::ActivationChange && window->isActiveWindow()) {
            window->removeEventFilter(this);
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            window->update();
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void CarryKeyboardFocusMark(QWidget* window, const QWidget* from) {
    Q_ASSERT(window != nullptr && window->isWindow());
    // One showing, one mark carried: what an earlier showing left undone goes.
    delete window->findChild<QObject*>(QString::fromLatin1(MarkOnActivation::kName),
                                       Qt::FindDirectChildrenOnly);
    if (from == nullptr || from == window || !from->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return;
    }
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    new MarkOnActivation(window);
}

FocusMarkStyle::FocusMarkStyle(const QString& key) : QProxyStyle(key) {}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_FrameFocusRect:
            // Asked for by push buttons and radio items with the focus; the base style draws it
            // only once the keyboard has moved the focus.
            // A radio item's is drawn round the whole item (drawControl).
            if (option->state.testFlag(State_KeyboardFocusChange) &&
                qobject_cast<const QRadioButton*>(widget) == nullptr) {
                DrawFocusMark(painter, option->rect, option->palette, widget);
            }
            return;
        case PE_PanelLineEdit:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            if (option->state.testFlag(State_HasFocus)) {
                DrawFocusMark(painter, option->rect, option->palette, widget);
            }
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // Some styles mark a push button's focus by its outline alone.
    const QStyle::State keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
    if ((option->state & keyboardFocus) != keyboardFocus) {
        return;
    }
    if (element == CE_PushButton) {
        DrawFocusMark(painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                      option->palette, widget);
    } else if (element == CE_RadioButton) {
        // Round the whole item, where its text alone is a small mark.
        DrawFocusMark(painter, option->rect, option->palette, widget);
    }
}

void DrawFocusMark(QPainter* painter, const QRect& rect, const QPalette& palette,
                   const QWidget* widget, MarkLines lines) {
    // An entry's text is Text on Base; the others' their foreground on their face.
    const QColor text =
        palette.color(widget == nullptr ? QPalette::WindowText : widget->foregroundRole());
    // Inside it, black or white, whichever stands out more from the text: where a style draws a
    // face of its own rather than the palette's, the text colour may not read on it, the other
    // line does.
    const QColor inner =
        Contrast(text, Qt::black) > Contrast(text, Qt::white) ? QColor(Qt::black) : Qt::white;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(text, 1));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    if (lines == MarkLines::kBoth) {
        painter->setPen(QPen(inner, 1));
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

}  // namespace nebokal::platform

#include "moc_focus_mark.cpp"
