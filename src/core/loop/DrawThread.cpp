#include "loop/DrawThread.h"

#include "bench/MagnetBench.h"
#include "raster/FastDIB.h"
#include "support/Rounding.h"
#include "support/Tick.h"

#include <algorithm>
#include <cmath>
#include <string>

TDrawThread::TDrawThread(TFastDIB& BMP, TMagnetBench& MB, TSetterList& SetterList, TPlatformServices& Platform)
    : FBMP(BMP), FMB(MB), FSetterList(SetterList), FPlatform(Platform)
{
}

TDrawThread::~TDrawThread() = default;

void TDrawThread::Execute()
{
    do {
        RunPass();
    } while (!Terminated());
}

bool TDrawThread::NeedsFullCacheRebuild(const TMagnetBench& MB)
{
    return !MB.MovementON() && !MB.MouseDown() && !MB.OMouseDown() &&
           (MB.HasFieldMap() || MB.HasGrid() || MB.HasIronFilings());
}

void TDrawThread::RunPass()
{
    FStartT = FPlatform.TickNow();
    if (FSteppedLastPass) {
        // Motion takes the time that really passed since its last step, pacing sleeps included.
        FLastTickCount = static_cast<double>(TickDifference(FStartT, FLastStepT));
    }
    // The bench counts its motion steps; whether this pass ran one is read from the count.
    const int32_t stepsBefore = FMB.ForceCalcCount;
    bool buildCache = false;
    FDrewFrame = false;
    FPresentFrame = false;
    FDeferredRedraw = false;

    if (FNeedRedraw) {
        const TPaintAreaSize area = FPlatform.PaintArea();
        if (area.IsEmpty()) {
            // Nothing to draw into: the frame on screen and the shared surface stay as they are,
            // and the request waits for a work area with pixels.
            FDeferredRedraw = true;
            FDeferredDoubleBuffer = FUseDoubleBuffer;
        } else if (FUseDoubleBuffer) {
            // The old frame stays on screen and in FBMP; FBMP takes the new size only inside the
            // synchronized step.
            FDoubleBuffer = std::make_unique<TFastDIB>();
            FDoubleBuffer->SetSize(area.Width, area.Height, 24);
            FMB.DrawBitmap(*FDoubleBuffer, FLastTickCount, false);
            FDrewFrame = true;
            FPresentFrame = true;
            FShownScene = TSceneSnapshot::Take(FMB, area);
            FShownSceneValid = true;
            FStepBeforeDrawing = false;
        } else {
            if (FBMP.Width() != area.Width || FBMP.Height() != area.Height) {
                FBMP.SetSize(area.Width, area.Height, 24);
            }
            DrawOrStep(area);
        }
        buildCache = FDrewFrame && NeedsFullCacheRebuild(FMB);
    }
    const bool stepped = FMB.ForceCalcCount != stepsBefore;
    FSteppedThisPass = stepped;
    FBuildCacheAfterStep = buildCache;

    FPlatform.RunSynchronized([this] { SynchronizedStep(); });

    if (buildCache) {
        FMB.BuildFullCacheFieldLUT();
    }
    const double interval = FPlatform.FrameIntervalMs();
    const bool paced = (FDrewFrame || stepped) && interval > 0.0;
    if (paced) {
        PaceToNextFrame(interval);
    } else if (!buildCache) {
        // Idle: nothing due, a request waiting for pixels, or motion that changed nothing while no
        // command waits (without a screen to pace to, this keeps a still scene from spinning).
        const bool stillMotion = stepped && !FPresentFrame && !FBatchHadCommands;
        if (!FNeedRedraw || FDeferredRedraw || stillMotion) {
            FPlatform.IdleWait(IdleSleepMs);
        }
    }
    FPacedLastPass = paced;
    FSteppedLastPass = stepped;
    if (stepped) {
        FLastStepT = FStartT;
    }
}

void TDrawThread::DrawOrStep(TPaintAreaSize area)
{
    // Motion is the only thing that may have changed the picture. Any command draws (with motion
    // on, commands are never asked whether they need a frame), and so does a press in progress
    // (the bin appears after a delay, with nothing else changing).
    const bool motionOnly = FMB.MovementON() && FShownSceneValid && !FBatchHadCommands && !FMB.MouseDown() &&
                            !FMB.OMouseDown();
    if (motionOnly && FStepBeforeDrawing) {
        // The scene-advancing half of DrawBitmap alone; the picture only when the step changed
        // something, which is then the very frame DrawBitmap would have drawn.
        const bool movementOn = FMB.AdvanceScene(FLastTickCount);
        if (TSceneSnapshot::Take(FMB, area) == FShownScene) {
            return;
        }
        FMB.ComposeFrame(FBMP, movementOn, false);
    } else {
        // Always a complete frame: the cached path that NeedOnlyCompassRedraw would allow is not
        // taken, which is always correct.
        FMB.DrawBitmap(FBMP, FLastTickCount, false);
    }
    FDrewFrame = true;
    TSceneSnapshot drawn = TSceneSnapshot::Take(FMB, area);
    // The same scene gives the same picture: the one on screen stays.
    FPresentFrame = !(motionOnly && drawn == FShownScene);
    FStepBeforeDrawing = motionOnly && !FPresentFrame;
    if (FPresentFrame) {
        FShownScene = std::move(drawn);
        FShownSceneValid = true;
    }
}

void TDrawThread::PaceToNextFrame(double intervalMs)
{
    // Called only with an interval above 0 (so not NaN); kept within a millisecond and a second.
    const double interval = std::clamp(intervalMs, 1.0, 1000.0);
    if (!FPacedLastPass) {
        FPaceDueT = FStartT;
        FPaceFraction = 0.0;
    }
    const double due = FPaceFraction + interval;
    const double whole = std::floor(due);
    FPaceFraction = due - whole;
    FPaceDueT += static_cast<uint32_t>(whole);
    const uint32_t now = FPlatform.TickNow();
    // Signed distance to the due tick, modulo 2^32 (well defined in C++20).
    const int32_t ahead = static_cast<int32_t>(FPaceDueT - now);
    if (ahead > 0) {
        FPlatform.Sleep(static_cast<uint32_t>(ahead));
    } else {
        // Late: the next pass starts now and the schedule follows it, rather than catching up with
        // a burst of passes.
        FPaceDueT = now;
        FPaceFraction = 0.0;
    }
}

void TDrawThread::SynchronizedStep()
{
    // The window is closing: it may already have freed the queue, so touch nothing.
    if (Terminated()) {
        return;
    }
    if (FDrewFrame) {
        if (FUseDoubleBuffer && FDoubleBuffer) {
            if (FBMP.Width() != FDoubleBuffer->Width() || FBMP.Height() != FDoubleBuffer->Height()) {
                FBMP.SetSize(FDoubleBuffer->Width(), FDoubleBuffer->Height(), 24);
            }
            FBMP.CopyRect(*FDoubleBuffer, 0, 0, FDoubleBuffer->Width(), FDoubleBuffer->Height(), 0, 0);
            FDoubleBuffer.reset();
        }
        // The unsigned difference survives the wrap of the tick counter.
        const double duration = static_cast<double>(TickDifference(FPlatform.TickNow(), FStartT));
        if (FPresentFrame) {
            FPlatform.PresentFrame(FBMP);
            FPlatform.SetTimingText(std::to_string(RoundHalfEven(duration)));
        }
        // While motion runs, the next step is handed the time between step starts instead.
        if (!FSteppedThisPass) {
            FLastTickCount = duration;
        }
    }

    FBatchHadCommands = !FSetterList.empty();
    CheckSync(FNeedRedraw, FUseDoubleBuffer, FNeedSaveToClipboard, FNeedOnlyCompassRedraw);
    if (FDeferredRedraw) {
        FNeedRedraw = true;
        FUseDoubleBuffer = FUseDoubleBuffer || FDeferredDoubleBuffer;
        FNeedOnlyCompassRedraw = false;
    }

    FClipboardCopied = FNeedSaveToClipboard && SaveToClipboard();
    FWorkPending = FBuildCacheAfterStep || (FBatchHadCommands && FNeedRedraw);
    FPlatform.SyncToMB();
}

bool TDrawThread::CheckSync(bool& NeedRedraw, bool& NeedDoubleBuffer, bool& NeedSaveToClipboard,
                            bool& NeedOnlyCompassRedraw)
{
    NeedRedraw = FMB.MovementON();
    NeedDoubleBuffer = false;
    NeedSaveToClipboard = false;
    bool allCompassOnly = !FSetterList.empty();

    for (std::unique_ptr<TBasePropertySetter>& setter : FSetterList) {
        setter->DoAction(FMB);
        if (!NeedRedraw) {
            NeedRedraw = setter->NeedsUpdate(FMB);
        }
        NeedDoubleBuffer = NeedDoubleBuffer || setter->UseDoubleBuffer();
        NeedSaveToClipboard = NeedSaveToClipboard || setter->NeedSaveToClipboard();
        allCompassOnly = allCompassOnly && setter->NeedOnlyCompassRedraw();
        setter.reset();
    }
    FSetterList.clear();

    NeedOnlyCompassRedraw = allCompassOnly;
    return NeedRedraw;
}

bool TDrawThread::SaveToClipboard()
{
    const TPaintAreaSize area = FPlatform.PaintArea();
    if (area.IsEmpty()) {
        return false;
    }
    TFrameImage image;
    image.Width = area.Width;
    image.Height = area.Height;
    image.Pixels.assign(static_cast<size_t>(area.Width) * static_cast<size_t>(area.Height), 0xFFFFFFFFu);
    FBMP.DrawRect(image.Pixels.data(), area.Width, area.Width, area.Height, 0, 0, area.Width, area.Height, 0, 0);
    FPlatform.PutImageOnClipboard(image);
    return true;
}
