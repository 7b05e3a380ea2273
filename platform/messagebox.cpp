// Message boxes as small fixed dialogs of our own.
#include "platform/messagebox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/form.h"

namespace nebokal::platform {
namespace {

// Room the window manager takes beside the title text: its buttons and frame.
constexpr int kTitleBarReserve = 120;
constexpr int kStopIconSize = 32;

}  // namespace

MessageBox::MessageBox(const QString& text, Icon icon)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(icon) {
    setObjectName(QStringLiteral("messageBox"));
    setWindowTitle(QApplication::applicationName());
    setModal(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 16, 20, 12);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    if (icon_ == Icon::kStop) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("icon"));
        picture->setAccessibleName(QStringLiteral("Greska"));
        picture->setPixmap(style()
                               ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                               .pixmap(kStopIconSize, kStopIconSize));
        grid->addWidget(picture, 0, 0, Qt::AlignTop);
    }
    text_ = new QLabel(QString(text).replace(QChar(13), QChar(10)), this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(false);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setAccessibleName(text_->text());
    grid->addWidget(text_, 0, 1, Qt::AlignVCenter);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok_, 1, 0, 1, 2, Qt::AlignHCenter);

    // Wide enough that the title bar shows the whole title.
    const int titleWidth =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle());
    grid->setColumnMinimumWidth(1, titleWidth + kTitleBarReserve);
    setFixedSize(sizeHint());
}

void MessageBox::showEvent(QShowEvent* event) {
    // Centred on the screen, frame and all, once the frame is known.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (QWidget* active = QApplication::activeWindow()) {
        screen = active->screen();
    }
    CentreFrame(this, screen);
    QDialog::showEvent(event);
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
    MessageBox box(text, MessageBox::Icon::kNone);
    box.exec();
}

void ShowErrorReport(const QString& message) {
    MessageBox box(ErrorReportText(message), MessageBox::Icon::kStop);
    box.exec();
}

QString ErrorReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        return message + u'.';
    }
    return message;
}

}  // namespace nebokal::platform
