#pragma once

#include <QString>
#include <QStringList>

// The program's command line. Ferrovane runs with any arguments: an option it does not know is
// reported in Warning and otherwise ignored, as before it took options at all. Qt's own options
// (-platform, -style, ...) are taken out by QApplication before these are read.
struct TShellOptions {
    // --fps: print the number of frames shown in each second to standard error.
    bool ReportFrameRate = false;
    // -h, --help: print HelpText to standard output and end.
    bool ShowHelp = false;
    QString HelpText;
    // One line naming what was not understood; empty when everything was.
    QString Warning;
};

// Reads `arguments` (the program's name first, as QCoreApplication::arguments gives them).
TShellOptions ParseShellOptions(const QStringList& arguments);
