/*
 * Turns the command line into TShellOptions with QCommandLineParser, and answers two questions
 * from the raw argv before any QApplication exists: whether help or version is asked for, and
 * whether no display is named. ParseShellOptions needs a QCoreApplication. The two raw checks need
 * none and stop reading at "--".
 */
#include "ShellOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

TShellOptions ParseShellOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Ferrovane: an interactive two-dimensional simulator of magnetism.\n"
                       "Qt's own options (-platform NAME, -style NAME, ...) are accepted as well."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the program's name and version, and end."));
    parser.addOption(version);
    const QCommandLineOption fps(QStringLiteral("fps"),
                                 QStringLiteral("Print the number of frames shown per second to standard error, "
                                                "once a second (\"fps: 60\")."));
    parser.addOption(fps);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A scene file (.ferrovane) to open."),
                                 QStringLiteral("[FILE]"));

    // When parse fails, Error is set but the remaining fields are still filled from whatever the
    // parser did take, so the caller must check Error first.
    TShellOptions options;
    // parse() reads every argument even past an unknown one; only process() would end the program.
    if (!parser.parse(arguments)) {
        options.Error = parser.errorText();
    }
    options.ReportFrameRate = parser.isSet(fps);
    // addHelpOption also registers --help-all besides -h, --help and -?, so that spelling counts
    // as a request for help too.
    options.ShowHelp = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    if (options.ShowHelp) {
        options.HelpText = parser.helpText();
    }
    options.ShowVersion = parser.isSet(version);
    // value(0) gives an empty string when no positional argument was given; a second or later FILE
    // is ignored.
    options.ScenePath = parser.positionalArguments().value(0);
    options.VersionText = QStringLiteral("ferrovane %1\n").arg(QStringLiteral(FERROVANE_VERSION));
    return options;
}

bool AsksForHelpOrVersion(int argc, const char* const* argv)
{
    // Index 0 is the program's name. A "--" ends the options, so a file named "--help" after it is
    // not taken as a request.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            break;
        }
        // Only these exact spellings match; "--help=x" or "-hv" do not.
        for (const char* asking : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argument, asking) == 0) {
                return true;
            }
        }
    }
    return false;
}

bool NoDisplayNamed(int argc, const char* const* argv)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset.
        if (value != nullptr && value[0] != '\0') {
            return false;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            break;
        }
        // Only the option's spelling is checked, not the platform name that follows it.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return false;
        }
    }
    return true;
}

void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Ferrovane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FERROVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(FERROVANE_APP_ID));
}
