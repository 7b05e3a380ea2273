// Forms: show, close, the default button and the fixed borders.
#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/application.h"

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
    }
    QWidget::showEvent(event);
}

void Form::Show() {
    const bool wasVisible = isVisible();
    if (!wasVisible && placement_ == Placement::kScreenCenter) {
        CentreFrame(this, screen());
    }
    show();
    // A window just shown is already in front.
    if (wasVisible) {
        raise();
    }
    activateWindow();
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();  // hides this window
    const Application* application = Application::Instance();
    if (application != nullptr && application->MainForm() == this) {
        QCoreApplication::quit();
    }
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && defaultButton_ != nullptr && defaultButton_->isEnabled()) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CentreFrame(QWidget* window, const QScreen* screen) {
    Q_ASSERT(window != nullptr && window->isWindow() && screen != nullptr);
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

bool FaceIsSubstituted() {
    // Asked of the font database once; no font needs to be loaded for it.
    static const bool substituted = !QFontDatabase::hasFamily(QString::fromLatin1(kFaceFamily));
    return substituted;
}

void SetFont(QWidget* control, int pixelHeight, const QColor& color) {
    QFont font = control->font();
    font.setFamily(QString::fromLatin1(kFaceFamily));
    font.setPixelSize(pixelHeight);
    // The face stands in for itself only where it is installed; its stand-in is drawn a little
    // narrower, to its width.
    if (FaceIsSubstituted()) {
        font.setStretch(kSubstituteStretch);
    }
    control->setFont(font);
    if (color.isValid()) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        control->setPalette(palette);
    }
}

}  // namespace nebokal::platform
