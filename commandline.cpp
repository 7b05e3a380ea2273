// The command line, parsed with Qt's parser before any application object exists.
// SPDX-License-Identifier: MIT
#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <cassert>
#include <cstdio>

#include "resources/version.h"

namespace nebokal {
namespace {

// Qt's common options that the application object reads (see QGuiApplication and QApplication).
// They are accepted here, left out of the help, and passed on untouched.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount"};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Qt's help text with our own usage line in place of its first one, which needs an application
// object for the program's name.
QString HelpText(const QCommandLineParser& parser, const QString& program) {
    const QString qtHelp = parser.helpText();
    return QStringLiteral("Usage: %1 [options]\n").arg(program) +
           qtHelp.mid(qtHelp.indexOf(QLatin1Char('\n')) + 1);
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
    assert(argc >= 1 && argv != nullptr);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    QString program = QFileInfo(arguments.front()).fileName();
    if (program.isEmpty()) {
        program = QStringLiteral("nebokal");
    }

    QCommandLineParser parser;
    // Qt's own options are written with one dash and a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Converts temperatures and astronomical distances in a window, with a Serbian interface.\n"
        "Qt's common options, such as -platform and -style, are accepted too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QString error;
    if (!parser.parse(arguments)) {
        error = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front());
    }
    if (!error.isEmpty()) {
        Print(stderr, QStringLiteral("%1: %2\n").arg(program, error) + HelpText(parser, program));
        return kExitUsage;
    }
    if (parser.isSet(help)) {
        Print(stdout, HelpText(parser, program));
        return kExitAnswered;
    }
    if (parser.isSet(version)) {
        Print(stdout,
              QStringLiteral("%1 %2\n").arg(QLatin1String(kProductName), QLatin1String(kVersion)));
        return kExitAnswered;
    }
    return std::nullopt;
}

}  // namespace nebokal
