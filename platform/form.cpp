// Forms: show, close, Enter, F6 and Shift+F10, the fixed borders, centring and readable colours.
// SPDX-License-Identifier: MIT
#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/focus_mark.h"

namespace nebokal::platform {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::SetupWindow(Border border, Placement placement, QPushButton* defaultButton) {
    placement_ = placement;
    defaultButton_ = defaultButton;
    if (defaultButton_ != nullptr) {
        defaultButton_->setDefault(true);
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border == Border::kSingle) {
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::Dialog;
    }
    setWindowFlags(flags);
    setFixedSize(size());
    SetFont(this, kWindowFontHeight);
    // A screen reader names the window by what its title bar shows.
    setAccessibleName(windowTitle());
}

void Form::UseMenuColour() {
    menuColour_ = true;
    QPalette face = palette();
    face.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(face);
    setAutoFillBackground(true);
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The desktop's colours changed: the face, then the texts chosen against it. A window hears of
    // it as a change of its own palette (which the face's own change repeats, hence the guard).
    const bool paletteChanged =
        event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
    if (paletteChanged && !recolouring_) {
        recolouring_ = true;
        if (menuColour_) {
            UseMenuColour();
        }
        for (QWidget* control : findChildren<QWidget*>()) {
            ApplyTextColor(control);
        }
        recolouring_ = false;
    }
}

bool Form::IsMainForm() const {
    const Application* application = Application::Instance();
    return application != nullptr && application->MainForm() == this;
}

void Form::showEvent(QShowEvent* event) {
    // Labels size themselves to their text, except word-wrapped blocks. Measuring text loads the
    // fonts, so a window created hidden does it when it is first shown, not at start-up.
    if (!labelsSized_) {
        labelsSized_ = true;
        for (QLabel* label : findChildren<QLabel*>()) {
            if (!label->wordWrap()) {
                label->adjustSize();
            }
        }
        // Closing by the title bar reaches the native window first; see eventFilter.
        Q_ASSERT(windowHandle() != nullptr);
        windowHandle()->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

void Form::Show() {
    // A minimised window comes back restored, at its place: the window manager restores it when
    // asked. (A Wayland client cannot take a minimisation back; there the activation below asks
    // the compositor, which may restore the window.)
    if (windowState().testFlag(Qt::WindowMinimized)) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    // Opened from a window the keyboard is used in, it shows the focus mark as that window does.
    CarryKeyboardFocusMark(this, QApplication::activeWindow());
    const bool wasVisible = isVisible();
    if (!wasVisible && placement_ == Placement::kScreenCenter) {
        CentreFrame(this, screen());
    } else if (!wasVisible && hiddenAt_) {
        // Back where the user left it: a place the program asks for, which the window manager
        // keeps, where a place it chose itself would be chosen afresh.
        windowHandle()->setPosition(*hiddenAt_);
    }
    show();
    // A window just shown is already in front.
    if (wasVisible) {
        raise();
    }
    activateWindow();
}

void Form::hideEvent(QHideEvent* event) {
    hiddenAt_ = geometry().topLeft();
    QWidget::hideEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();  // hides this window
    if (IsMainForm()) {
        QCoreApplication::quit();
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // An accepted close destroys the native window, and a window created anew forgets where the
    // user put it. Any window but the main one is only hidden, keeping its native window.
    if (watched == windowHandle() && event->type() == QEvent::Close && !IsMainForm()) {
        hide();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool Form::MoveBetweenValues() {
    const QList<ValueLabel*> values = ValueLabel::InReadingOrder(findChildren<ValueLabel*>());
    if (values.isEmpty()) {
        return false;
    }
    QWidget* focused = focusWidget();
    if (!values.contains(qobject_cast<ValueLabel*>(focused))) {
        beforeValues_ = focused;
        values.front()->setFocus(Qt::ShortcutFocusReason);
    } else if (beforeValues_ != nullptr && beforeValues_->isVisibleTo(this) &&
               beforeValues_->isEnabled()) {
        beforeValues_->setFocus(Qt::ShortcutFocusReason);
    } else {
        focusNextChild();
    }
    return true;
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier && MoveBetweenValues()) {
        return;
    }
    QWidget* focused = focusWidget();
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier &&
        focused != nullptr) {
        // Where Qt places a context menu opened by the Menu key.
        const QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QApplication::sendEvent(focused, &menu);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        // A push button that has the focus and is no default button leaves Enter to its window.
        auto* focusedButton = qobject_cast<QPushButton*>(focused);
        QPushButton* button = focusedButton != nullptr ? focusedButton : defaultButton_;
        if (button != nullptr && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QMargins FrameMargins(const QWidget* window) {
    Q_ASSERT(window != nullptr && window->isWindow());
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins own(inner.left() - frame.left(), inner.top() - frame.top(),
                       frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (!own.isNull()) {
        return own;
    }
    // Not framed yet: every window of the program has the same kind of frame.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->frameGeometry() != other->geometry()) {
            return FrameMargins(other);
        }
    }
    return own;
}

void CentreFrame(QWidget* window, const QScreen* screen) {
    Q_ASSERT(window != nullptr && window->isWindow() && screen != nullptr);
    const QMargins margins = FrameMargins(window);
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // The inside of the window, which is what setGeometry places whether or not the window
    // exists yet (move() places the frame only of a window not yet created).
    window->setGeometry(frame.marginsRemoved(margins));
}

bool FaceIsSubstituted() {
    // Asked of the font database once; no font needs to be loaded for it.
    static const bool substituted = !QFontDatabase::hasFamily(QString::fromLatin1(kFaceFamily));
    return substituted;
}

QString FaceFamily() {
    // The stand-in is asked for by name: asked for the missing face, Qt would first sort every
    // installed font for a fallback.
    static const QString family = [] {
        if (FaceIsSubstituted()) {
            for (const char* standIn : kFaceStandIns) {
                if (QFontDatabase::hasFamily(QString::fromLatin1(standIn))) {
                    return QString::fromLatin1(standIn);
                }
            }
        }
        return QString::fromLatin1(kFaceFamily);
    }();
    return family;
}

namespace {

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(const QColor& color) {
    const auto linear = [](float channel) {
        const double c = channel;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColor(const QColor& wanted, const QColor& background, const QColor& paletteText) {
    if (Contrast(wanted, background) >= kLeastTextContrast) {
        return wanted;
    }
    QColor best = paletteText;
    for (const QColor& candidate : {QColor(Qt::black), QColor(Qt::white)}) {
        if (Contrast(candidate, background) > Contrast(best, background)) {
            best = candidate;
        }
    }
    return best;
}

namespace {

// The text colour a control asks for, kept with it so that it can be chosen again.
constexpr const char* kWantedColor = "nebokalWantedColor";

}  // namespace

void ApplyTextColor(QWidget* control) {
    const QVariant wanted = control->property(kWantedColor);
    if (!wanted.isValid()) {
        return;
    }
    // The text is drawn on the face of the nearest control that paints its own, or of the window;
    // read there, since a control's own palette may still hold the colours it was made with.
    const QWidget* face = control;
    while (!face->isWindow() && !face->autoFillBackground()) {
        face = face->parentWidget();
    }
    QPalette palette = control->palette();
    const QColor shown =
        ReadableColor(wanted.value<QColor>(), face->palette().color(face->backgroundRole()),
                      QApplication::palette(control).color(QPalette::WindowText));
    palette.setColor(QPalette::WindowText, shown);
    palette.setColor(QPalette::Text, shown);
    control->setPalette(palette);
}

void SetFont(QWidget* control, int pixelHeight, const QColor& color) {
    QFont font = control->font();
    font.setFamily(FaceFamily());
    font.setPixelSize(pixelHeight);
    // The face stands in for itself only where it is installed; its stand-in is drawn a little
    // narrower, to its width.
    if (FaceIsSubstituted()) {
        font.setStretch(kSubstituteStretch);
    }
    control->setFont(font);
    if (color.isValid()) {
        control->setProperty(kWantedColor, color);
        ApplyTextColor(control);
    }
}

}  // namespace nebokal::platform

#include "moc_form.cpp"
