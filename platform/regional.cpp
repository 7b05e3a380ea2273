// Regional settings and 8-bit texts.
// SPDX-License-Identifier: MIT
#include "platform/regional.h"

#include <QLocale>

namespace nebokal::platform {

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.front().unicode() <= 0xFF) {
        // Where char is signed, a separator above 0x7F comes out negative here. It still compares
        // equal to the same character in ToEightBit's result, which holds the same Latin-1 byte.
        return static_cast<char>(point.front().unicode());
    }
    return '.';
}

std::string ToEightBit(const QString& text) {
    return text.toLatin1().toStdString();
}

QString FromEightBit(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace nebokal::platform
