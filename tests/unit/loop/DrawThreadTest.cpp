// The frame loop's pass against a fake platform: a clock moved by hand, a synchronized step that
// runs inline, and a log of everything the loop asks of the platform and of the commands.
#include "raster/RasterTestUtil.h"

#include "bench/MagnetBench.h"
#include "commands/AddSetters.h"
#include "commands/FrameSetters.h"
#include "commands/MouseSetters.h"
#include "loop/DrawThread.h"
#include "loop/SyncMailbox.h"
#include "objects/MagneticObject.h"
#include "support/Tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

class TFakePlatform : public TPlatformServices {
public:
    uint32_t Now = 1000;
    // Milliseconds that pass between the start of a pass and its synchronized step.
    uint32_t PassCost = 0;
    // The screen's refresh interval in milliseconds; 0 leaves the loop unpaced.
    double Interval = 0.0;
    TPaintAreaSize Area{20, 12};
    // Runs just before each synchronized step: sees the state between drawing and the step.
    std::function<void()> BeforeStep;
    TLog Log;
    TFrameImage Shown;
    TFrameImage Clipboard;

    uint32_t TickNow() override { return Now; }
    void Sleep(uint32_t milliseconds) override
    {
        Log.push_back("sleep " + std::to_string(milliseconds));
        Now += milliseconds;
    }
    void RunSynchronized(const std::function<void()>& step) override
    {
        Now += PassCost;
        if (BeforeStep) {
            BeforeStep();
        }
        Log.push_back("step");
        step();
    }
    double FrameIntervalMs() override { return Interval; }
    TPaintAreaSize PaintArea() override { return Area; }
    void PresentFrame(const TFastDIB& frame) override
    {
        Shown = ImageOf(frame, Area);
        Log.push_back("present " + std::to_string(frame.Width()) + "x" + std::to_string(frame.Height()));
    }
    void SetTimingText(const std::string& text) override { Log.push_back("label " + text); }
    void PutImageOnClipboard(const TFrameImage& image) override
    {
        Clipboard = image;
        Log.push_back("clipboard");
    }
    void SyncToMB() override { Log.push_back("sync"); }

    static TFrameImage ImageOf(const TFastDIB& frame, TPaintAreaSize area)
    {
        TFrameImage image{area.Width, area.Height, {}};
        image.Pixels.assign(static_cast<size_t>(area.Width * area.Height), 0);
        frame.DrawRect(image.Pixels.data(), area.Width, area.Width, area.Height, 0, 0, area.Width, area.Height, 0, 0);
        return image;
    }
};

// A command that logs its action, the question whether it needs a frame, and its destruction.
class TProbeSetter : public TBasePropertySetter {
public:
    TProbeSetter(std::string name, bool needsUpdate, TLog& log) : FName(std::move(name)), FAnswer(needsUpdate), FLog(log)
    {
    }
    ~TProbeSetter() override { FLog.push_back("freed " + FName); }
    void DoAction(TMagnetBench&) override { FLog.push_back("action " + FName); }
    bool NeedsUpdate(const TMagnetBench&) override
    {
        FLog.push_back("asked " + FName);
        return FAnswer;
    }

private:
    std::string FName;
    bool FAnswer;
    TLog& FLog;
};

constexpr uint32_t WhitePixel = 0xFFFFFFFFu;

// The loop over an empty bench (no layer shown, so no cache rebuilds) with a 20 x 12 work area,
// after its first pass.
class DrawThreadPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        BMP.SetSize(20, 12, 24);
        Loop.RunPass();
        Platform.Log.clear();
    }

    void Queue(std::unique_ptr<TBasePropertySetter> setter) { SetterList.push_back(std::move(setter)); }
    void QueueProbe(const std::string& name, bool needsUpdate)
    {
        Queue(std::make_unique<TProbeSetter>(name, needsUpdate, Platform.Log));
    }

    TMagnetBench Bench;
    TFastDIB BMP;
    TFakePlatform Platform; // before the queue: probes left in it log when they are freed
    TSetterList SetterList;
    TDrawThread Loop{BMP, Bench, SetterList, Platform};
};

} // namespace

TEST(DrawThreadStart, FirstPassDrawsAndShowsItsDurationAcrossTheTickWrap)
{
    TMagnetBench bench;
    TFastDIB bmp;
    TSetterList setters;
    TFakePlatform platform;
    platform.Now = 0xFFFFFFF0u;
    platform.PassCost = 37; // the clock wraps during the pass
    TDrawThread loop(bmp, bench, setters, platform);
    EXPECT_EQ(loop.LastTickCount(), 100.0);

    loop.RunPass();
    EXPECT_EQ(platform.Log, (TLog{"step", "present 20x12", "label 37", "sync", "sleep 15"}));
    EXPECT_EQ(loop.LastTickCount(), 37.0);
    EXPECT_EQ(bmp.Width(), 20);
    EXPECT_EQ(bench.LastDrawnWidth(), 20);
    EXPECT_EQ(bench.LastDrawnHeight(), 12);
}

TEST_F(DrawThreadPass, IdlePassesDrawNothingSleepAndStillSync)
{
    Platform.PassCost = 5;
    Loop.RunPass();
    Loop.RunPass();
    // A pointer move without a press is run but asks for no frame.
    Queue(std::make_unique<TMouseMoveSetter>(3, 4, false, false, false));
    Loop.RunPass();
    Loop.RunPass();
    const TLog idle{"step", "sync", "sleep 15"};
    TLog expected;
    for (int i = 0; i < 4; ++i) {
        expected.insert(expected.end(), idle.begin(), idle.end());
    }
    EXPECT_EQ(Platform.Log, expected);
    EXPECT_EQ(Loop.LastTickCount(), 0.0); // the first frame's, untouched by the idle passes
    EXPECT_TRUE(SetterList.empty());
}

TEST_F(DrawThreadPass, CommandsRunInQueueOrderAndAreAskedOnlyUntilOneNeedsAFrame)
{
    QueueProbe("a", false);
    QueueProbe("b", true);
    QueueProbe("c", false);
    Loop.RunPass();
    EXPECT_EQ(Platform.Log, (TLog{"step", "action a", "asked a", "freed a", "action b", "asked b", "freed b",
                                  "action c", "freed c", "sync"}));
    EXPECT_TRUE(SetterList.empty());

    Platform.Log.clear();
    Loop.RunPass();
    EXPECT_EQ(Platform.Log, (TLog{"step", "present 20x12", "label 0", "sync", "sleep 15"}));

    // With motion on, the batch needs a frame anyway and no command is asked.
    Bench.SetMovementON(true);
    Platform.Log.clear();
    QueueProbe("d", false);
    Loop.RunPass();
    EXPECT_EQ(Platform.Log, (TLog{"step", "action d", "freed d", "sync"}));
}

TEST_F(DrawThreadPass, ABatchIsAppliedInOrderBeforeTheNextFrame)
{
    Queue(std::make_unique<TAddMagnetSetter>(2000, 2000, 0.0));
    Queue(std::make_unique<TAddMagnetSetter>(3000, 2000, 0.0));
    Loop.RunPass();
    EXPECT_EQ(Bench.Objects().size(), 2u);
    EXPECT_TRUE(Loop.NeedRedraw());
}

TEST_F(DrawThreadPass, MotionDrawsAFrameOnEveryPass)
{
    // The motor keeps turning in a uniform field, so every step changes the scene.
    Bench.AddMotor(10, 6);
    Bench.ToggleUniformField(0.1);
    Bench.SetMovementON(true);
    Loop.RunPass(); // the switch is seen in this pass's step
    const int32_t steps = Bench.ForceCalcCount;
    Platform.Log.clear();
    for (int i = 0; i < 3; ++i) {
        Loop.RunPass();
    }
    EXPECT_EQ(Bench.ForceCalcCount, steps + 3);
    const TLog frame{"step", "present 20x12", "label 0", "sync"};
    TLog expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(Platform.Log, expected);
}

TEST_F(DrawThreadPass, MotionThatMovesNothingShowsNoFrameAndComposesNone)
{
    Bench.AddMagnet(10, 6, 0.0); // alone, so nothing pulls it
    Bench.SetMovementON(true);
    Loop.RunPass(); // the switch is seen in this pass's step
    Loop.RunPass(); // the first frame with motion on is shown: it is drawn as a moving scene
    Loop.RunPass(); // composed, found equal to the frame on screen, not shown
    const int32_t steps = Bench.ForceCalcCount;
    Platform.Log.clear();
    Put(BMP, 1, 1, Red);
    for (int i = 0; i < 3; ++i) {
        Loop.RunPass();
    }
    // Each pass still runs its motion step, but nothing is composed or shown, and the pass sleeps.
    EXPECT_EQ(Bench.ForceCalcCount, steps + 3);
    EXPECT_EQ(At(BMP, 1, 1), Red);
    const TLog still{"step", "sync", "sleep 15"};
    TLog expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), still.begin(), still.end());
    }
    EXPECT_EQ(Platform.Log, expected);
}

TEST(DrawThreadMotion, ACommandOrAPressDrawsAFrameThoughNothingMoves)
{
    struct Case {
        const char* Name;
        std::function<void(TMagnetBench&, TSetterList&)> Act;
        bool Shown;
    };
    const Case cases[] = {
        {"nothing", [](TMagnetBench&, TSetterList&) {}, false},
        {"a pointer move", [](TMagnetBench&, TSetterList& setters) {
             setters.push_back(std::make_unique<TMouseMoveSetter>(3, 4, false, false, false));
         }, true},
        {"a redraw request", [](TMagnetBench&, TSetterList& setters) {
             setters.push_back(std::make_unique<TUpdateSetter>(false));
         }, true},
        {"a press held", [](TMagnetBench& bench, TSetterList&) { bench.SetMouseDown(true); }, true},
    };
    for (const Case& c : cases) {
        TMagnetBench bench;
        bench.AddMagnet(10, 6, 0.0);
        bench.SetMovementON(true);
        TFastDIB bmp;
        TSetterList setters;
        TFakePlatform platform;
        TDrawThread loop(bmp, bench, setters, platform);
        for (int i = 0; i < 4; ++i) {
            loop.RunPass(); // shown, then found unchanged: the scene is still
        }
        c.Act(bench, setters);
        loop.RunPass(); // a queued command runs in this pass's step
        platform.Log.clear();
        loop.RunPass();
        const bool shown = platform.Log.size() > 1 && platform.Log[1].rfind("present", 0) == 0;
        EXPECT_EQ(shown, c.Shown) << c.Name;
    }
}

namespace {

// The motion state of every source, in list order, to compare two benches built alike.
std::vector<double> SourceMotion(const TMagnetBench& bench)
{
    std::vector<double> values;
    for (const auto& object : bench.Objects()) {
        if (const TMagneticObject* s = object->AsMagnetic()) {
            values.insert(values.end(), {double(s->Left()), double(s->Top()), s->Rotation(), s->LeftFloat(),
                                         s->TopFloat(), s->RotationFloat(), s->VelocityX(), s->VelocityY(),
                                         s->AngularVelocity()});
        }
    }
    return values;
}

} // namespace

TEST(DrawThreadMotion, AStepThatStartsMotionAgainIsExactlyTheStepDrawBitmapRuns)
{
    // Two magnets side by side, 450 pixels apart: their pull is lost to the velocity cut-off in a
    // step of one tick (frames of 20 ms or less) but not in one of six (120 ms or more). So the
    // scene stands still until a slow pass, and the step after it moves the magnets.
    const auto place = [](TMagnetBench& bench) {
        bench.AddMagnet(200, 200, 0.0);
        bench.AddMagnet(650, 200, 0.0);
    };
    TMagnetBench bench;
    place(bench);
    TFastDIB bmp;
    TSetterList setters;
    TFakePlatform platform;
    platform.Area = {800, 400};
    platform.PassCost = 1;
    TDrawThread loop(bmp, bench, setters, platform);
    // The reference draws a frame with every step, from the same frame times.
    TMagnetBench reference;
    place(reference);
    TFastDIB referenceBmp;
    referenceBmp.SetSize(800, 400, 24);

    loop.RunPass();
    reference.DrawBitmap(referenceBmp, TDrawThread::InitialTickCount, false);
    bench.SetMovementON(true);
    reference.SetMovementON(true);
    const uint32_t passCosts[] = {1, 1, 1, 1, 1, 200, 1, 1, 1};
    int passesShowingNothing = 0;
    bool shownAfterTheSlowPass = false;
    for (size_t i = 0; i < std::size(passCosts); ++i) {
        platform.PassCost = passCosts[i];
        platform.Log.clear();
        loop.RunPass();
        if (bench.ForceCalcCount > reference.ForceCalcCount) {
            reference.DrawBitmap(referenceBmp, loop.LastTickCount(), false);
        }
        ASSERT_EQ(bench.ForceCalcCount, reference.ForceCalcCount) << "pass " << i;
        ASSERT_EQ(SourceMotion(bench), SourceMotion(reference)) << "pass " << i;
        const bool shown = platform.Log.size() > 1 && platform.Log[1].rfind("present", 0) == 0;
        passesShowingNothing += shown ? 0 : 1;
        if (i > 0 && passCosts[i - 1] == 200) {
            shownAfterTheSlowPass = shown;
            EXPECT_EQ(loop.LastTickCount(), 200.0 + TDrawThread::IdleSleepMs);
        }
    }
    EXPECT_GE(passesShowingNothing, 3);
    EXPECT_TRUE(shownAfterTheSlowPass);
    EXPECT_NE(SourceMotion(bench)[3], 138.0); // the first magnet has left its place
    EXPECT_EQ(platform.Shown.Pixels, TFakePlatform::ImageOf(referenceBmp, platform.Area).Pixels);
}

TEST(DrawThreadPacing, FramesFollowTheScreenAndMotionGetsTheTimeThatPassed)
{
    TMagnetBench bench;
    bench.AddMotor(10, 6);
    bench.ToggleUniformField(0.1);
    bench.SetMovementON(true);
    TFastDIB bmp;
    TSetterList setters;
    TFakePlatform platform;
    platform.Interval = 1000.0 / 60.0;
    platform.PassCost = 3;
    TDrawThread loop(bmp, bench, setters, platform);
    loop.RunPass();
    loop.RunPass();

    // Sixty frames take one second of the clock, each shown, each step handed 16 or 17 ms.
    platform.Log.clear();
    const uint32_t start = platform.Now;
    for (int i = 0; i < 60; ++i) {
        loop.RunPass();
        EXPECT_TRUE(loop.LastTickCount() == 16.0 || loop.LastTickCount() == 17.0) << loop.LastTickCount();
    }
    EXPECT_EQ(std::count(platform.Log.begin(), platform.Log.end(), "present 20x12"), 60);
    EXPECT_GE(platform.Now - start, 999u);
    EXPECT_LE(platform.Now - start, 1001u);

    // A pass slower than the screen is not followed by a burst: no sleep after it, the next step is
    // handed its whole duration, and the pass after that is paced again.
    platform.PassCost = 40;
    platform.Log.clear();
    loop.RunPass();
    EXPECT_EQ(std::count_if(platform.Log.begin(), platform.Log.end(),
                            [](const std::string& line) { return line.rfind("sleep", 0) == 0; }),
              0);
    platform.PassCost = 3;
    platform.Log.clear();
    loop.RunPass();
    EXPECT_EQ(loop.LastTickCount(), 40.0);
    EXPECT_TRUE(platform.Log.back() == "sleep 13" || platform.Log.back() == "sleep 14") << platform.Log.back();
}

TEST_F(DrawThreadPass, ClipboardGetsTheFrameOnScreenAtTheWorkAreaSize)
{
    // Mark the frame on screen, then ask for a copy in the same batch as a change of the scene.
    Put(BMP, 4, 5, Red);
    Queue(std::make_unique<TAddMagnetSetter>(2000, 2000, 0.0));
    Queue(std::make_unique<TSaveToClipboardSetter>());
    Loop.RunPass();
    EXPECT_EQ(Platform.Log, (TLog{"step", "clipboard", "sync"}));
    ASSERT_EQ(Platform.Clipboard.Width, 20);
    ASSERT_EQ(Platform.Clipboard.Height, 12);
    EXPECT_EQ(Platform.Clipboard.Pixels[5 * 20 + 4], 0xFFFF0000u);
    EXPECT_EQ(Platform.Clipboard.Pixels[5 * 20 + 5], WhitePixel);

    // The command's own frame comes after the copy.
    Loop.RunPass();
    EXPECT_EQ(Platform.Shown.Pixels[5 * 20 + 4], WhitePixel);
}

TEST_F(DrawThreadPass, DoubleBufferedResizeKeepsTheOldFrameUntilTheStep)
{
    Put(BMP, 1, 1, Red);
    Platform.Area = {30, 16};
    Queue(std::make_unique<TUpdateSetter>(true));
    Loop.RunPass();

    int sizeBeforeStep = 0;
    TFColor markBeforeStep{};
    Platform.BeforeStep = [&] {
        sizeBeforeStep = BMP.Width() * 1000 + BMP.Height();
        markBeforeStep = At(BMP, 1, 1);
    };
    Loop.RunPass();
    EXPECT_EQ(sizeBeforeStep, 20 * 1000 + 12);
    EXPECT_EQ(markBeforeStep, Red);
    EXPECT_EQ(Bench.LastDrawnWidth(), 30);
    EXPECT_EQ(BMP.Width(), 30);
    EXPECT_EQ(BMP.Height(), 16);
    EXPECT_EQ(At(BMP, 1, 1), White);
    EXPECT_EQ(At(BMP, 29, 15), White);
    EXPECT_EQ(Platform.Shown.Width, 30);
    EXPECT_EQ(Platform.Shown.Pixels.back(), WhitePixel);

    // Without the double buffer the shared surface takes the new size before drawing.
    Platform.Area = {25, 10};
    Queue(std::make_unique<TUpdateSetter>(false));
    Loop.RunPass();
    Loop.RunPass();
    EXPECT_EQ(sizeBeforeStep, 25 * 1000 + 10);
}

TEST_F(DrawThreadPass, EmptyWorkAreaDrawsNothingAndTheFrameFollowsLater)
{
    Put(BMP, 1, 1, Red);
    Platform.Area = {0, 12};
    Queue(std::make_unique<TUpdateSetter>(false));
    Loop.RunPass();
    Platform.Log.clear();
    Loop.RunPass(); // a frame is due, but there is nothing to draw into
    Loop.RunPass();
    EXPECT_EQ(Platform.Log, (TLog{"step", "sync", "sleep 15", "step", "sync", "sleep 15"}));
    EXPECT_EQ(BMP.Width(), 20);
    EXPECT_EQ(At(BMP, 1, 1), Red);
    EXPECT_EQ(Bench.LastDrawnWidth(), 20);

    // The request is kept until the work area has pixels again.
    Platform.Area = {20, 12};
    Platform.Log.clear();
    Loop.RunPass();
    EXPECT_EQ(Platform.Log, (TLog{"step", "present 20x12", "label 0", "sync", "sleep 15"}));
    EXPECT_EQ(At(BMP, 1, 1), White);

    // Motion does not turn an empty work area into a busy loop, and nothing goes to the clipboard.
    Platform.Area = {0, 0};
    Bench.SetMovementON(true);
    Queue(std::make_unique<TSaveToClipboardSetter>());
    Platform.Log.clear();
    Loop.RunPass();
    Loop.RunPass();
    EXPECT_EQ(Platform.Log, (TLog{"step", "sync", "step", "sync", "sleep 15"}));
}

TEST(DrawThreadRest, FullCacheIsRebuiltAfterAStillFrameThatShowsACachedLayer)
{
    struct Case {
        const char* Name;
        bool Grid, Map, Filings, Lines, Movement, MouseDown;
        bool Rebuilt;
    };
    const Case cases[] = {
        {"grid", true, false, false, false, false, false, true},
        {"map", false, true, false, false, false, false, true},
        {"filings", false, false, true, false, false, false, true},
        {"field lines only", false, false, false, true, false, false, false},
        {"nothing shown", false, false, false, false, false, false, false},
        {"grid with motion", true, false, false, false, true, false, false},
        {"grid during a press", true, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        TMagnetBench bench;
        bench.SetHasGrid(c.Grid);
        bench.SetHasFieldMap(c.Map);
        bench.SetHasIronFilings(c.Filings);
        bench.SetHasFieldLines(c.Lines);
        bench.SetMovementON(c.Movement);
        bench.SetMouseDown(c.MouseDown);
        TFastDIB bmp;
        TSetterList setters;
        TFakePlatform platform;
        TDrawThread loop(bmp, bench, setters, platform);
        loop.RunPass();
        // The frame itself builds the missing cache once; the rest rule asks again and finds that
        // nothing has changed since.
        EXPECT_EQ(bench.FullLUTBuildsCount, 1) << c.Name;
        EXPECT_EQ(bench.FullLUTSkippedCount, c.Rebuilt ? 1 : 0) << c.Name;
        const bool slept = !platform.Log.empty() && platform.Log.back() == "sleep 15";
        EXPECT_EQ(slept, !c.Rebuilt && !c.Movement) << c.Name;
    }
}

TEST_F(DrawThreadPass, StopFlagMakesAPendingStepReturnAtOnceAndEndsTheLoop)
{
    Bench.SetHasGrid(true);
    QueueProbe("a", true);
    Loop.RunPass();
    Platform.Log.clear();
    const int32_t asked = Bench.FullLUTBuildsCount + Bench.FullLUTSkippedCount;
    QueueProbe("b", true);

    Loop.Terminate();
    Loop.Execute(); // one pass, drawing, and its due cache rebuild; then the loop ends
    EXPECT_EQ(Platform.Log, (TLog{"step"}));
    EXPECT_EQ(SetterList.size(), 1u); // left for the window to destroy
    EXPECT_EQ(Bench.FullLUTBuildsCount + Bench.FullLUTSkippedCount, asked + 1);
}

TEST(DrawThreadThreads, ClosingWhileAStepIsPendingDoesNotDeadlock)
{
    // The real arrangement: the loop on its own thread, the test's thread as the user-interface
    // thread serving the synchronized calls through a mailbox.
    class TMailboxPlatform : public TPlatformServices {
    public:
        TSyncMailbox Mailbox;
        uint32_t TickNow() override { return SystemTickMs(); }
        void Sleep(uint32_t) override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
        void RunSynchronized(const std::function<void()>& step) override { Mailbox.Call(step); }
        TPaintAreaSize PaintArea() override { return {16, 8}; }
        void PresentFrame(const TFastDIB&) override { ++Frames; }
        void SetTimingText(const std::string&) override {}
        void PutImageOnClipboard(const TFrameImage&) override {}
        void SyncToMB() override { ++Syncs; }
        int Frames = 0; // user-interface thread only
        int Syncs = 0;
    };

    TMagnetBench bench;
    TFastDIB bmp;
    TSetterList setters;
    TMailboxPlatform platform;
    TDrawThread loop(bmp, bench, setters, platform);
    std::atomic<bool> ended{false};
    std::thread render([&] {
        loop.Execute();
        ended = true;
    });

    // Queue a command between steps, as the window's event handlers do, and let it run.
    while (platform.Syncs < 3) {
        platform.Mailbox.RunPending(std::chrono::milliseconds(10));
    }
    setters.push_back(std::make_unique<TAddMagnetSetter>(2000, 2000, 0.0));
    while (!bench.Objects().size() || platform.Frames < 2) {
        platform.Mailbox.RunPending(std::chrono::milliseconds(10));
    }

    // Close: the stop flag first, then serve pending calls until the thread has ended.
    setters.push_back(std::make_unique<TAddMagnetSetter>(3000, 2000, 0.0));
    loop.Terminate();
    const int syncs = platform.Syncs;
    while (!ended) {
        platform.Mailbox.RunPending(std::chrono::milliseconds(1));
    }
    render.join();
    EXPECT_EQ(platform.Syncs, syncs);
    EXPECT_EQ(bench.Objects().size(), 1u);
    EXPECT_EQ(setters.size(), 1u);
}
