// Ferrovane: the start of the program. The command line first, then the start-up tables and master
// pictures, then the about window as a splash screen, then the main window, whose creation starts
// the frame loop.
#include "AboutWindow.h"
#include "Ferrovane.h"
#include "FrameRateReport.h"
#include "PaintBox.h"
#include "ResourcePictures.h"
#include "SceneFileMenus.h"
#include "ShellOptions.h"
#include "ShutdownWatch.h"
#include "Translations.h"

#include "objects/FieldTables.h"

#include <QApplication>
#include <QCoreApplication>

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
    // --help and --version answer without a display: QApplication would need one.
    if (AsksForHelpOrVersion(argc, argv)) {
        QCoreApplication core(argc, argv);
        SetApplicationIdentity();
        const TShellOptions options = ParseShellOptions(QCoreApplication::arguments());
        std::fputs(qPrintable(options.ShowHelp ? options.HelpText : options.VersionText), stdout);
        return 0;
    }

    // Without a display QApplication ends the program at once (status 134): a mistyped option is
    // still told as such, with status 2, first. Qt's own display options cannot be among the
    // arguments then (no -platform was given), so every option left is one of ours or unknown.
    if (NoDisplayNamed(argc, argv)) {
        QCoreApplication core(argc, argv);
        const TShellOptions options = ParseShellOptions(QCoreApplication::arguments());
        if (!options.Error.isEmpty()) {
            std::fprintf(stderr, "ferrovane: %s See ferrovane --help for the options.\n", qPrintable(options.Error));
            return 2;
        }
    }

    QApplication application(argc, argv);
    SetApplicationIdentity();
    // The system's language (German, French or else English), before any widget is built.
    InstallTranslations(QLocale::system());

    const TShellOptions options = ParseShellOptions(QApplication::arguments());
    if (!options.Error.isEmpty()) {
        std::fprintf(stderr, "ferrovane: %s See ferrovane --help for the options.\n", qPrintable(options.Error));
        return 2;
    }

    // A signal, the window destroyed by another program or the display gone: the window's closing
    // order still runs, so the frame loop is stopped and joined before the program ends. A signal
    // or a destroyed window counts as a normal close (exit status 0); a lost display leaves through
    // Qt's own exit(1), after the frame loop has stopped. The watch exists before the start-up
    // tables are built; a signal that comes meanwhile is served when the event loop starts.
    TFerrovane* mainWindow = nullptr;
    TShutdownWatch shutdownWatch(
        [&mainWindow](TShutdownWatch::TReason reason) {
            if (mainWindow != nullptr) {
                if (reason == TShutdownWatch::TReason::Signal) {
                    mainWindow->close();
                } else {
                    // The native window is gone: nothing is left to close, only to stop.
                    mainWindow->FormDestroy();
                }
            }
            QApplication::exit(0);
        },
        [&mainWindow] {
            if (mainWindow != nullptr) {
                mainWindow->FormDestroy();
            }
        });

    QApplication::setWindowIcon(PictureIcon(QStringLiteral("app-icon"), QSize(32, 32)));

    EnsureStartupTables();

    auto* splash = new TAboutWindow(TAboutWindow::TMode::Splash);
    splash->ShowCentred();

    TFerrovane window;
    mainWindow = &window;
    window.ShowCentred();
    shutdownWatch.WatchWindow(&window);
    // `ferrovane FILE`: a bad file gets its message box and the start scene stays.
    if (!options.ScenePath.isEmpty()) {
        window.SceneFiles()->Open(options.ScenePath);
    }
    // The splash stays in front of the main window until it has faded.
    splash->raise();

    // Declared after the window, so it goes before it.
    std::unique_ptr<TFrameRateReport> frameRate;
    if (options.ReportFrameRate) {
        const TPaintBox* box = window.PaintBox();
        frameRate = std::make_unique<TFrameRateReport>([box] { return box->FramesShown(); });
    }

    const int status = QApplication::exec();
    // From here on the watch must not reach the window, which goes first.
    mainWindow = nullptr;
    return status;
}
