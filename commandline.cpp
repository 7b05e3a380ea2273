// The command line, parsed with Qt's parser before any application object exists.
// SPDX-License-Identifier: MIT
#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <cassert>
#include <cstdio>

#include "resources/version.h"

#ifdef _WIN32
#include <windows.h>
#endif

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
    std::fflush(stream);
}

#ifdef _WIN32
// Where a program built for the Windows desktop, which has no console of its own, can answer: on
// the handles it was started with (a pipe or a file, as a script or another program gives them),
// on the console of the command prompt it was started from, or nowhere the user would see.
enum class Channel { kHandles, kConsole, kNone };

Channel OpenChannel() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    // Started with handles to write to: flagged, as a command prompt starts a program whose
    // output goes to a pipe or a file, or unflagged, as Wine starts one from a Unix shell.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((startup.dwFlags & STARTF_USESTDHANDLES) != 0 ||
        (output != nullptr && output != INVALID_HANDLE_VALUE &&
         GetFileType(output) != FILE_TYPE_UNKNOWN)) {
        return Channel::kHandles;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS) && std::freopen("CONOUT$", "w", stdout) != nullptr &&
        std::freopen("CONOUT$", "w", stderr) != nullptr) {
        // The prompt is already written; the answer starts on a line of its own.
        Print(stdout, QStringLiteral("\n"));
        return Channel::kConsole;
    }
    return Channel::kNone;
}

void ShowBox(const QString& text) {
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()),
                reinterpret_cast<const wchar_t*>(QString::fromLatin1(kProductName).utf16()),
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}
#endif

// Help and version: on standard output, or where a program started from the Windows desktop is
// seen, in a message box.
void Answer(const QString& text) {
#ifdef _WIN32
    if (OpenChannel() == Channel::kNone) {
        ShowBox(text);
        return;
    }
#endif
    Print(stdout, text);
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
#ifdef _WIN32
        // A file dropped on the program, "Open with" or a shortcut's parameter: the program
        // starts as usual, and says why it leaves the argument alone where that can be read.
        if (OpenChannel() != Channel::kNone) {
            Print(stderr, QStringLiteral("%1: %2 The program takes no arguments and starts "
                                         "without it; see %1 --help.\n")
                              .arg(program, error));
        }
        return std::nullopt;
#else
        Print(stderr, QStringLiteral("%1: %2\n").arg(program, error) + HelpText(parser, program));
        return kExitUsage;
#endif
    }
    if (parser.isSet(help)) {
        Answer(HelpText(parser, program));
        return kExitAnswered;
    }
    if (parser.isSet(version)) {
        Answer(QStringLiteral("%1 %2\n").arg(QLatin1String(kProductName), QLatin1String(kVersion)));
        return kExitAnswered;
    }
    return std::nullopt;
}

}  // namespace nebokal
