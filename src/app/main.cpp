// Ferrovane: the start of the program. The command line first, then the start-up tables and master
// pictures, then the about window as a splash screen, then the main window, whose creation starts
// the frame loop.
#include "AboutWindow.h"
#include "Ferrovane.h"
#include "FrameRateReport.h"
#include "PaintBox.h"
#include "ResourcePictures.h"
#include "ShellOptions.h"

#include "objects/FieldTables.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ferrovane"));
    QApplication::setApplicationVersion(QStringLiteral(FERROVANE_VERSION));

    const TShellOptions options = ParseShellOptions(QApplication::arguments());
    if (!options.Warning.isEmpty()) {
        std::fprintf(stderr, "ferrovane: %s\n", qPrintable(options.Warning));
    }
    if (options.ShowHelp) {
        std::fputs(qPrintable(options.HelpText), stdout);
        return 0;
    }

    QApplication::setWindowIcon(PictureIcon(QStringLiteral("app-icon"), QSize(32, 32)));

    EnsureStartupTables();

    auto* splash = new TAboutWindow(TAboutWindow::TMode::Splash);
    splash->ShowCentred();

    TFerrovane window;
    window.ShowCentred();
    // The splash stays in front of the main window until it has faded.
    splash->raise();

    // Declared after the window, so it goes before it.
    std::unique_ptr<TFrameRateReport> frameRate;
    if (options.ReportFrameRate) {
        const TPaintBox* box = window.PaintBox();
        frameRate = std::make_unique<TFrameRateReport>([box] { return box->FramesShown(); });
    }

    return QApplication::exec();
}
