// The icon, the translation of Qt's own texts and the desktop file name, installed at start-up.
// SPDX-License-Identifier: MIT
#include "resources/desktop.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTranslator>

#include "resources/version.h"
#include "resources/window_icon.h"

namespace nebokal {

void InstallDesktopResources() {
    Q_ASSERT(qApp != nullptr);
    // The icon's image, already as pixels: no image reader or plugin is loaded for it.
    const QImage icon(reinterpret_cast<const uchar*>(kWindowIconPixels), kWindowIconSize,
                      kWindowIconSize, QImage::Format_ARGB32);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    // On Wayland the desktop file name is the windows' app id; docks match it to the entry.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));

    // The interface is Serbian whatever the system's language, so Qt's own texts are too. The
    // translation is built into the program; failing to load it is a fault of the build.
    auto* translator = new QTranslator(qApp);
    [[maybe_unused]] const bool loaded =
        translator->load(QStringLiteral(":/nebokal/translations/qtbase_sr_Latn.qm"));
    Q_ASSERT(loaded);
    QCoreApplication::installTranslator(translator);
}

}  // namespace nebokal
