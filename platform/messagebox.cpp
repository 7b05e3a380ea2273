// Message boxes as small fixed dialogs of our own.
// SPDX-License-Identifier: MIT
#include "platform/messagebox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "platform/focus_mark.h"
#include "platform/form.h"

namespace nebokal::platform {
namespace {

// Room the window manager takes beside the title text: its buttons and frame.
constexpr int kTitleBarReserve = 120;
constexpr int kStopIconSize = 32;

// Margins and spacing inside the box.
constexpr QMargins kBoxMargins(20, 16, 20, 12);
constexpr int kSpacing = 16;

// What a box opened now belongs to: the active window.
QWidget* Owner() {
    return QApplication::activeWindow();
}

// Shows a box and waits for "OK". The box is on the heap: its owner could go while it is open.
void Run(const QString& text, MessageBox::Icon icon) {
    QPointer<MessageBox> box = new MessageBox(text, icon, Owner());
    box->exec();
    delete box;
}

}  // namespace

MessageBox::MessageBox(const QString& text, Icon icon, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(icon) {
    setObjectName(QStringLiteral("messageBox"));
    setWindowTitle(QApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kBoxMargins);
    grid->setHorizontalSpacing(kSpacing);
    grid->setVerticalSpacing(kSpacing);
    if (icon_ == Icon::kStop) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("icon"));
        picture->setAccessibleName(QStringLiteral("Greska"));
        picture->setPixmap(style()
                               ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                               .pixmap(kStopIconSize, kStopIconSize));
        grid->addWidget(picture, 0, 0, Qt::AlignTop);
    }
    text_ = new QLabel(QString(text).replace(QChar(13), QChar(10)));
    text_->setObjectName(QStringLiteral("text"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(false);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setAccessibleName(text_->text());

    ok_ = new QPushButton(kOkCaption, this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setAccessibleName(kOkCaption);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    // The room the text has: the screen's available area less the frame, the margins, the icon and
    // the button row.
    const QRect area = (owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen())
                           ->availableGeometry()
                           .marginsRemoved(FrameMargins(this))
                           .marginsRemoved(kBoxMargins);
    // The text's column is the second, beside the icon's, which is empty in a plain box.
    const int iconWidth = (icon_ == Icon::kStop ? kStopIconSize : 0) + kSpacing;
    const int roomWidth = area.width() - iconWidth;
    const int roomHeight = area.height() - ok_->sizeHint().height() - kSpacing;
    Q_ASSERT(roomWidth > 0 && roomHeight > 0);
    if (text_->sizeHint().width() > roomWidth) {
        text_->setWordWrap(true);  // at word boundaries; the text's own breaks stay
        text_->setFixedSize(roomWidth, text_->heightForWidth(roomWidth));
    }
    QWidget* shown = text_;
    const int textHeight = text_->wordWrap() ? text_->height() : text_->sizeHint().height();
    if (textHeight > roomHeight) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(text_);
        const int bar = scroll->verticalScrollBar()->sizeHint().width();
        if (text_->wordWrap()) {
            text_->setFixedSize(roomWidth - bar, text_->heightForWidth(roomWidth - bar));
        } else {
            text_->adjustSize();
        }
        scroll->setFixedSize(std::min(roomWidth, text_->width() + bar), roomHeight);
        shown = scroll;
    }
    grid->addWidget(shown, 0, 1, Qt::AlignVCenter);
    grid->addWidget(ok_, 1, 0, 1, 2, Qt::AlignHCenter);

    // Wide enough that the title bar shows the whole title, where the screen has the room.
    const int titleWidth =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle());
    grid->setColumnMinimumWidth(1, std::min(titleWidth + kTitleBarReserve, roomWidth));
    setFixedSize(sizeHint());
}

void MessageBox::showEvent(QShowEvent* event) {
    // Centred on the screen, frame and all.
    const QWidget* owner = parentWidget();
    CentreFrame(this, owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen());
    QDialog::showEvent(event);
    // The keyboard's focus mark on "OK" where the owner shows it.
    CarryKeyboardFocusMark(this, owner != nullptr ? owner->window() : nullptr);
}

QString MessageBox::text() const {
    return text_->text();
}

QString MessageLines(std::initializer_list<const char16_t*> lines) {
    QStringList list;
    for (const char16_t* line : lines) {
        list.append(QString::fromUtf16(line));
    }
    return list.join(QChar(13));
}

void ShowMessage(const QString& text) {
    Run(text, MessageBox::Icon::kNone);
}

void ShowErrorReport(const QString& message) {
    Run(ErrorReportText(message), MessageBox::Icon::kStop);
}

QString ErrorReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        return message + u'.';
    }
    return message;
}

}  // namespace nebokal::platform

#include "moc_messagebox.cpp"
