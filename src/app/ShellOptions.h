#pragma once

#include <QString>
#include <QStringList>

// The program's command line. Qt's own options (-platform, -style, ...) are taken out by
// QApplication before these are read; an option neither knows is refused (exit status 2), while
// other arguments are left alone.
struct TShellOptions {
    // --fps: print the number of frames shown in each second to standard error.
    bool ReportFrameRate = false;
    // -h, --help: print HelpText to standard output and end.
    bool ShowHelp = false;
    QString HelpText;
    // -v, --version: print VersionText ("ferrovane 1.0.0") to standard output and end.
    bool ShowVersion = false;
    QString VersionText;
    // FILE: a scene file to open at start (the first argument that is no option); empty for none.
    QString ScenePath;
    // One line naming what was not understood; empty when everything was.
    QString Error;
};

// Reads `arguments` (the program's name first, as QCoreApplication::arguments gives them). A
// QCoreApplication must exist.
TShellOptions ParseShellOptions(const QStringList& arguments);

// Whether the raw command line asks for the help or the version. Those are answered without a
// display, before QApplication is created (which would need one); Qt's own options are not yet
// taken out then, so an answer to --help or --version ignores every other argument.
bool AsksForHelpOrVersion(int argc, const char* const* argv);

// Whether no display can be reached from what the environment and the command line name: no
// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, and no -platform option. QApplication would then
// end the program with Qt's fatal error before the options are read, so they are checked first.
bool NoDisplayNamed(int argc, const char* const* argv);

// Sets what Qt knows of the program: its name, version and desktop file name (the application id
// of the installed desktop entry, so that desktops match the window to its entry and icon).
void SetApplicationIdentity();
