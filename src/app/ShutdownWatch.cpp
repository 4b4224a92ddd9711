/*
 * Links three ways the program can be asked to end to the callbacks of one TShutdownWatch: POSIX
 * signals through a self-pipe read by a QSocketNotifier, an X DestroyNotify for the watched window
 * through the native event filter, and Qt's display-lost warning through a chained message
 * handler. The file-scope pipe, ActiveWatch and PreviousMessageHandler are shared between those
 * handlers and the single live watch; the constructor sets them and the destructor resets them.
 * Both ReadSignals and the queued filter call end in ShutDownOnce, so shutDown runs at most once.
 */
#include "ShutdownWatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The self-pipe: the handler writes into [1], the notifier reads [0]. -1 while no watch exists.
int SignalPipe[2] = {-1, -1};

// The message handler is a free function, so it reaches the watch through this pointer.
TShutdownWatch* ActiveWatch = nullptr;
QtMessageHandler PreviousMessageHandler = nullptr;

extern "C" void OnShutdownSignal(int number)
{
    // Only async-signal-safe calls here: write and sigaction, with errno kept for the code the
    // signal interrupted.
    const int savedErrno = errno;
    // The watched signals' numbers fit in one byte, which carries the number to ReadSignals.
    const unsigned char byte = static_cast<unsigned char>(number);
    // The pipe is non-blocking, so a full pipe drops the byte instead of blocking in the handler.
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(number, &fallback, nullptr);
    errno = savedErrno;
}

void SetHandler(int number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume, so the threads that catch the signal are not disturbed.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

bool IsDisplayLostMessage(const QString& text)
{
    // The words of Qt's X11 plugin (Qt 6) when the server's connection breaks.
    return text.contains(QLatin1String("X11 connection broke"));
}

} // namespace

void ShutdownWatchMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Only the first display-lost message calls displayLost, and only on the user-interface
    // thread; every message is still passed on below.
    TShutdownWatch* watch = ActiveWatch;
    if (watch != nullptr && !watch->FDisplayLostCalled && IsDisplayLostMessage(text) &&
        QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        watch->FDisplayLostCalled = true;
        if (watch->FDisplayLost) {
            watch->FDisplayLost();
        }
    }
    if (PreviousMessageHandler != nullptr) {
        PreviousMessageHandler(type, context, text);
    }
}

TShutdownWatch::TShutdownWatch(std::function<void(TReason)> shutDown, std::function<void()> displayLost)
    : FShutDown(std::move(shutDown)), FDisplayLost(std::move(displayLost))
{
    Q_ASSERT(ActiveWatch == nullptr);
    ActiveWatch = this;
    // O_NONBLOCK lets the handler's write never block and ends ReadSignals' loop once the pipe is
    // empty; O_CLOEXEC keeps both ends out of child processes.
    if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        FNotifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
        connect(FNotifier, &QSocketNotifier::activated, this, &TShutdownWatch::ReadSignals);
        for (const int number : WatchedSignals) {
            SetHandler(number, OnShutdownSignal);
        }
    } else {
        // Without a pipe no handlers are set, so signals keep their default action; window and
        // display watching still work.
        SignalPipe[0] = SignalPipe[1] = -1;
        std::perror("ferrovane: signal pipe");
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    PreviousMessageHandler = qInstallMessageHandler(ShutdownWatchMessageHandler);
}

TShutdownWatch::~TShutdownWatch()
{
    // Restored first, so no message reaches this watch while it is being torn down.
    qInstallMessageHandler(PreviousMessageHandler);
    PreviousMessageHandler = nullptr;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    if (SignalPipe[0] >= 0) {
        // The handlers go back to the default before the pipe is closed, so a late signal cannot
        // write into a closed descriptor.
        for (const int number : WatchedSignals) {
            SetHandler(number, SIG_DFL);
        }
        delete FNotifier;
        FNotifier = nullptr;
        close(SignalPipe[0]);
        close(SignalPipe[1]);
        SignalPipe[0] = SignalPipe[1] = -1;
    }
    ActiveWatch = nullptr;
}

void TShutdownWatch::ReadSignals()
{
    unsigned char bytes[16];
    ssize_t count = 0;
    // Every pending byte is drained so the notifier does not fire again for the same data; only
    // the first signal's number is kept.
    while ((count = read(SignalPipe[0], bytes, sizeof bytes)) > 0) {
        if (FReceivedSignal == 0) {
            FReceivedSignal = bytes[0];
        }
    }
    if (FReceivedSignal != 0) {
        ShutDownOnce(TReason::Signal);
    }
}

void TShutdownWatch::ShutDownOnce(TReason reason)
{
    // A second signal, or a signal and a destroyed window both arriving, must not end the program
    // twice.
    if (FShutDownCalled) {
        return;
    }
    FShutDownCalled = true;
    if (FShutDown) {
        FShutDown(reason);
    }
}

bool TShutdownWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Other platforms pass other event type names and are ignored, as is everything before a
    // window is watched.
    if (FWindow == nullptr || message == nullptr || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client (SendEvent), which destroy nothing.
    if (event->response_type != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    const WId window = FWindow->internalWinId();
    // internalWinId is 0 while the widget has no native window.
    if (window == 0 || destroyed->window != window) {
        return false;
    }
    // Qt is in the middle of dispatching X events: the shutdown runs after this one.
    QMetaObject::invokeMethod(this, [this] { ShutDownOnce(TReason::WindowDestroyed); }, Qt::QueuedConnection);
    // Returning false lets Qt handle the event as well.
    return false;
}
