#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QSocketNotifier;
class QWidget;

// Ends the program the way closing its window does when the window cannot be closed: on SIGTERM,
// SIGINT or SIGHUP, when the main window's native window is destroyed by another program (an X
// client calling XDestroyWindow, as `xdotool windowclose` does), and when the connection to the X
// server breaks.
//
// Signals: the handler only writes the signal's number into a pipe (the self-pipe pattern; it is
// async-signal-safe) and puts the signal's default action back, so a second one ends the program at
// once should the first shutdown hang. A socket notifier on the pipe's other end hands the number
// to `shutDown` in the user-interface thread, between two events, where the normal closing order
// (the frame loop stopped and joined, then the surface and the bench freed) can run.
//
// Window destroyed: Qt itself ignores the DestroyNotify event of its own top-level window, so the
// program would go on drawing for a window that no longer exists. This object filters the X events
// and calls `shutDown` (from a queued call, never inside the event filter) when it sees that event
// for the watched widget's native window.
//
// Display lost: Qt's X11 plugin reports "The X11 connection broke" as a warning and then calls
// exit(1) at once, which runs the static destructors while the frame loop still draws. This object
// catches that message (in the user-interface thread, through Qt's message handler, which it
// chains) and calls `displayLost` first, so the frame loop is stopped before the exit.
//
// Only one watch may exist at a time. Threads: user-interface thread, apart from the signal handler.
class TShutdownWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    enum class TReason { Signal, WindowDestroyed };

    // `shutDown` ends the program as a close would (it is called at most once); `displayLost` stops
    // what must be stopped before the C library's exit runs, without touching the display.
    TShutdownWatch(std::function<void(TReason)> shutDown, std::function<void()> displayLost);
    ~TShutdownWatch() override;

    TShutdownWatch(const TShutdownWatch&) = delete;
    TShutdownWatch& operator=(const TShutdownWatch&) = delete;

    // The widget whose native window's destruction ends the program; null watches none.
    void WatchWindow(const QWidget* window) { FWindow = window; }
    // The signal that asked for the shutdown (0 before any).
    int ReceivedSignal() const { return FReceivedSignal; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void ReadSignals();
    void ShutDownOnce(TReason reason);
    friend void ShutdownWatchMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::function<void(TReason)> FShutDown;
    std::function<void()> FDisplayLost;
    QSocketNotifier* FNotifier = nullptr;
    const QWidget* FWindow = nullptr;
    int FReceivedSignal = 0;
    bool FShutDownCalled = false;
    bool FDisplayLostCalled = false;
};
