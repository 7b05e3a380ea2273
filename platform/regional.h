// The user's regional decimal separator, and the passage of texts between Qt's strings and the
// 8-bit texts of the conversion rules.
//
// The separator is read afresh at each call from the default locale, which is the user's regional
// settings (QLocale::system()) unless something calls QLocale::setDefault: the program never does,
// tests do, to pick a locale of their own. Where it is not one ASCII or Latin-1 character, '.'
// is used. Entry texts are handed on as Latin-1; a character outside it
// becomes '?', which no entry accepts, so such an entry is simply not a number.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

namespace nebokal::platform {

char DecimalSeparator();

std::string ToEightBit(const QString& text);
QString FromEightBit(const std::string& text);

}  // namespace nebokal::platform
