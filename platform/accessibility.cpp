// The roles our windows, panels and spoken lines have for a screen reader, and the spoken line.
// SPDX-License-Identifier: MIT
#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>

#include "platform/form.h"

namespace nebokal::platform {
namespace {

// An entry field as a screen reader sees it: editable text, its value the text, read and changed
// through the text interfaces. A password field shows no text; none of our fields is one.
class AccessibleEntry : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleEntry(QLineEdit* entry)
        : QAccessibleWidget(entry, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Shown();
        }
        QString text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description) {
            text = Entry()->placeholderText();
        }
        return text;
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            Entry()->setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = Entry()->isReadOnly();
        state.passwordEdit = Entry()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text, as one run without attributes.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QString text(int startOffset, int endOffset) const override {
        return startOffset <= endOffset ? Shown().mid(startOffset, endOffset - startOffset)
                                        : QString();
    }

    int cursorPosition() const override { return Entry()->cursorPosition(); }
    void setCursorPosition(int position) override { Entry()->setCursorPosition(position); }

    int selectionCount() const override { return Entry()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && Entry()->hasSelectedText()) {
            *startOffset = Entry()->selectionStart();
            *endOffset = Entry()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0) {
            Entry()->deselect();
        }
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) {
            Entry()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    // -2 stands for the cursor's place; the base class reads the text through text() above.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCursor(offset), boundary, startOffset,
                                                          endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(AtCursor(offset), boundary, startOffset,
                                                      endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCursor(offset), boundary, startOffset,
                                                         endOffset);
    }

    // On the screen, for magnifiers and pointing: the text starts at the cursor rectangle's place
    // when the cursor stands before the first character, and runs left to right.
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) {
            return {};
        }
        const QFontMetrics metrics(Entry()->font());
        const int left = TextLeft() + metrics.horizontalAdvance(Shown().left(offset));
        const QRect rect(left, CursorRect().top(), metrics.horizontalAdvance(character),
                         metrics.height());
        return rect.translated(Entry()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Entry()->cursorPositionAt(Entry()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Entry()->setCursorPosition(endIndex);
        Entry()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Entry()->setText(Entry()->text().replace(startOffset, endOffset - startOffset, text));
    }

  private:
    QLineEdit* Entry() const { return static_cast<QLineEdit*>(widget()); }

    // The text a screen reader may read: none of a password.
    QString Shown() const {
        return Entry()->echoMode() == QLineEdit::Normal ? Entry()->text() : QString();
    }

    int AtCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }

    QRect CursorRect() const { return Entry()->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

    // Where the first character starts, from the cursor's place and the text before it.
    int TextLeft() const {
        const QFontMetrics metrics(Entry()->font());
        const int cursorX = CursorRect().center().x();
        return cursorX - metrics.horizontalAdvance(Shown().left(cursorPosition()));
    }
};

// A program window: a dialog when it has a dialog's border, else a window. Asked each time, since
// Qt makes the interface while the window is still being built, before its border is set.
class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window) {}

    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

// Qt asks each factory for every class of an object, the object's own first, until one answers;
// ours come before Qt's own.
QAccessibleInterface* AccessibleWithOurRole(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (qobject_cast<Form*>(widget) != nullptr && widget->isWindow()) {
        return new AccessibleWindow(widget);
    }
    if (qobject_cast<SpokenLine*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    // Qt's own class name, as Qt asks for it; a spin box's inner field is the spin box's part.
    if (className == u"QLineEdit" && widget->objectName() != u"qt_spinbox_lineedit") {
        return new AccessibleEntry(static_cast<QLineEdit*>(widget));
    }
    // A frame that no more particular class describes (a QLabel is a QFrame too, and is asked for
    // as a label first).
    if (className == u"QFrame") {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    QAccessible::installFactory(AccessibleWithOurRole);
}

SpokenLine::SpokenLine(const QString& text, QWidget* window) : QWidget(window) {
    Q_ASSERT(window != nullptr && window->isWindow());
    setObjectName(QStringLiteral("spokenLine"));
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    // A pixel in the window's corner that draws nothing and lets the mouse through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
    window->installEventFilter(this);
}

SpokenLine* SpokenLine::Of(QWidget* window) {
    Q_ASSERT(window != nullptr && window->isWindow());
    auto* line = window->findChild<SpokenLine*>(QString(), Qt::FindDirectChildrenOnly);
    return line != nullptr ? line : new SpokenLine(window->windowTitle(), window);
}

void SpokenLine::Say(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, which each platform's bridge passes on as the platform's own
    // (AT-SPI's announcement, UI Automation's notification). The line stays hidden.
    setAccessibleName(text);
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Hidden and shown again: a screen reader speaks a notification as it is shown.
    hide();
    setAccessibleName(text);
    show();
#ifdef Q_OS_WIN
    // The same text as a UI Automation notification.
    QAccessibleValueChangeEvent notification(this, text);
    QAccessible::updateAccessibility(&notification);
#endif
#endif
}

bool SpokenLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Hide) {
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace nebokal::platform

#include "moc_accessibility.cpp"
