// How a window finds its controls in its layout: by what they say, as the user finds them. A
// control that is not there exactly once stops the program, naming the window and what it missed:
// the layout does not show what the window is told it shows.
//
// Example: Captioned<QPushButton>(window, u"Izracunaj"_s) is the window's one button that reads
// "Izracunaj".
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace nebokal {

// The one control of type T in `window` for which `matches` holds; `what` says what that is.
template <typename T, typename Matches>
T* OnlyOne(const QWidget* window, Matches matches, const QString& what) {
    QList<T*> found;
    for (T* control : window->findChildren<T*>()) {
        if (matches(control)) {
            found.append(control);
        }
    }
    if (found.size() != 1) {
        qFatal("The layout of \"%s\" has %d controls that are %s, not one.",
               qUtf8Printable(window->windowTitle()), static_cast<int>(found.size()),
               qUtf8Printable(what));
    }
    return found.front();
}

// The one control of type T in `window` whose text is `caption`.
template <typename T>
T* Captioned(const QWidget* window, const QString& caption) {
    return OnlyOne<T>(
        window, [&](const T* control) { return control->text() == caption; },
        QStringLiteral("captioned \"") + caption + u'"');
}

}  // namespace nebokal
