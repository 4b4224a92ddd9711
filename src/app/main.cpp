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

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char* argv[])
{
#if defined(__GLIBC__)
    // Surfaces and field caches follow the work area's size: megabytes that are freed and
    // allocated again whenever the window is resized. By default the C library raises its mmap
    // threshold to the size of the largest block freed so far (up to 32 MiB), after which such
    // blocks come from the threads' heaps, which return memory to the system only at their top,
    // so a window resized a few times kept its peak memory and more. A fixed threshold turns that
    // adjustment off: every block from 512 KiB up is mapped on its own and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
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
