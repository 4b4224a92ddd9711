// The shutdown watch on Qt's offscreen platform: each signal reaches the shutdown callback in the
// user-interface thread, the destruction of the watched native window does too (and nothing else
// does), Qt's message about a broken X11 connection stops the window first, and the window's
// closing order can run without a close.
#include "AppTestSupport.h"
#include "ShutdownWatch.h"

#include "objects/FieldTables.h"

#include <xcb/xcb.h>

#include <csignal>
#include <vector>

class ShutdownWatchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { EnsureStartupTables(); }

    // Each of the three signals is raised in turn, and each must reach the callback exactly once,
    // with reason Signal, on the application's thread, while ReceivedSignal reports the number
    // that arrived.
    void EachSignalShutsDownOnceInTheUserInterfaceThread()
    {
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            std::vector<TShutdownWatch::TReason> reasons;
            bool inUiThread = false;
            {
                // The watch lives only in this block, so its destructor has run before the count
                // is checked; a second delivery would make the size 2.
                TShutdownWatch watch(
                    [&](TShutdownWatch::TReason reason) {
                        reasons.push_back(reason);
                        inUiThread = QThread::currentThread() == qApp->thread();
                    },
                    {});
                // std::raise delivers the signal at once, but the callback only comes later
                // through the event loop, hence the wait of up to 10 s.
                std::raise(number);
                QVERIFY(QTest::qWaitFor([&] { return !reasons.empty(); }, 10000));
                QCOMPARE(watch.ReceivedSignal(), number);
            }
            QCOMPARE(reasons.size(), size_t{1});
            QVERIFY(reasons[0] == TShutdownWatch::TReason::Signal);
            QVERIFY(inUiThread);
        }
    }

    void OnlyTheWatchedWindowsDestructionShutsDown()
    {
        // Two shown widgets, so each has a native window id; only the first is watched.
        QWidget watched;
        QWidget other;
        watched.show();
        other.show();
        const WId watchedId = watched.winId();
        QVERIFY(watchedId != 0);
        std::vector<TShutdownWatch::TReason> reasons;
        TShutdownWatch watch([&](TShutdownWatch::TReason reason) { reasons.push_back(reason); }, {});
        watch.WatchWindow(&watched);

        struct TCase {
            const char* Name;
            uint8_t ResponseType;
            WId Window;
        };
        // Notices that must not shut down: a different window, a destroy notice with the 0x80 bit
        // of a client-sent event, and a mere unmap of the watched window.
        const TCase ignored[] = {
            {"another window destroyed", XCB_DESTROY_NOTIFY, other.winId()},
            {"a destroy notice sent by a client", XCB_DESTROY_NOTIFY | 0x80, watchedId},
            {"the watched window unmapped", XCB_UNMAP_NOTIFY, watchedId},
        };
        for (const TCase& c : ignored) {
            xcb_destroy_notify_event_t event{};
            event.response_type = c.ResponseType;
            event.event = static_cast<xcb_window_t>(c.Window);
            event.window = static_cast<xcb_window_t>(c.Window);
            // The filter returns false, so Qt keeps dispatching the event; processEvents then runs
            // anything it might have posted, showing nothing was queued.
            QVERIFY2(!watch.nativeEventFilter("xcb_generic_event_t", &event, nullptr), c.Name);
            QCoreApplication::processEvents();
            QVERIFY2(reasons.empty(), c.Name);
        }

        xcb_destroy_notify_event_t destroyed{};
        destroyed.response_type = XCB_DESTROY_NOTIFY;
        destroyed.event = static_cast<xcb_window_t>(watchedId);
        destroyed.window = static_cast<xcb_window_t>(watchedId);
        QVERIFY(!watch.nativeEventFilter("xcb_generic_event_t", &destroyed, nullptr));
        // Never inside the filter: Qt is still dispatching the event.
        QVERIFY(reasons.empty());
        QVERIFY(QTest::qWaitFor([&] { return !reasons.empty(); }, 10000));
        // The same notice fed again after the callback ran must not produce a second call.
        watch.nativeEventFilter("xcb_generic_event_t", &destroyed, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(reasons.size(), size_t{1});
        QVERIFY(reasons[0] == TShutdownWatch::TReason::WindowDestroyed);
    }

    void TheBrokenConnectionMessageStopsTheWindowBeforeQtExits()
    {
        TFerrovane window;
        window.show();
        int lost = 0;
        // The empty first argument gives no shutdown callback; the second runs on the
        // lost-connection message and stops the window.
        TShutdownWatch watch({}, [&] {
            ++lost;
            window.FormDestroy();
        });
        // An ordinary XCB error text is not the broken-connection message, so nothing runs.
        qWarning("QXcbConnection: XCB error: 3 (BadWindow)");
        QCOMPARE(lost, 0);
        QVERIFY(!window.IsClosed());
        // Qt's X11 plugin says this, then calls exit(1).
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        // The callback ran inside qWarning itself, before it returned.
        QCOMPARE(lost, 1);
        QVERIFY(window.IsClosed());
        // A repeated message does not run the callback again.
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        QCOMPARE(lost, 1);
    }

    void TheClosingOrderRunsWithoutACloseAndOnlyOnce()
    {
        // Held on the heap so it can be destroyed at a chosen point after the stop.
        auto window = std::make_unique<TFerrovane>();
        window->show();
        QVERIFY(QTest::qWaitFor([&] { return window->PaintBox()->FramesPresented() > 0; }, 30000));
        // FormDestroy stops the window without closing it, so it is closed yet still visible.
        window->FormDestroy();
        QVERIFY(window->IsClosed());
        QVERIFY(window->isVisible());
        // A press after the stop queues nothing; closing and destroying stop nothing twice.
        window->AddSetter(std::make_unique<TUpdateSetter>(false));
        QVERIFY(window->QueuedSetters().empty());
        // Closing and destroying after FormDestroy must return without a second stop.
        window->close();
        window.reset();
    }
};

QTEST_MAIN(ShutdownWatchTest)
#include "ShutdownWatchTest.moc"
