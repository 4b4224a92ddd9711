#include "ShellOptions.h"

#include <QCommandLineParser>

TShellOptions ParseShellOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ferrovane: an interactive two-dimensional simulator of magnetism."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption fps(QStringLiteral("fps"),
                                 QStringLiteral("Print the number of frames shown per second to standard error, "
                                                "once a second (\"fps: 60\")."));
    parser.addOption(fps);

    TShellOptions options;
    // parse() reads every argument even past an unknown one; only process() would end the program.
    if (!parser.parse(arguments)) {
        options.Warning = parser.errorText();
    }
    options.ReportFrameRate = parser.isSet(fps);
    options.ShowHelp = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    if (options.ShowHelp) {
        options.HelpText = parser.helpText();
    }
    return options;
}
