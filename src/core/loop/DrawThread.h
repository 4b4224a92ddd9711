#pragma once

#include "commands/BasePropertySetter.h"
#include "loop/PlatformServices.h"
#include "loop/SceneSnapshot.h"

#include <atomic>
#include <cstdint>
#include <memory>

class TFastDIB;
class TMagnetBench;

// The frame loop. Each pass draws a frame when one is needed, then hands control to the
// user-interface thread for a short synchronized step (show the frame, run and free the queued
// commands, copy to the clipboard if asked, SyncToMB), then rebuilds the full field cache while
// the scene is at rest, or waits (IdleWait, 15 ms) when nothing is to be drawn. It is the only
// place where commands take effect, so the order of its steps is the order in which user actions
// reach the scene.
//
// Frames nobody would see are not drawn. With motion on, every pass still runs one motion step
// with the time that really passed since the last one; but when motion is the only thing that
// could change the picture (no command in the last batch, no press in progress) and the step
// left the scene exactly as the frame on screen shows it (TSceneSnapshot), no frame is shown.
// After such a step the next one is tried on its own, without composing a frame: if it moves
// something, the sources are put back as they were and the step is run again inside DrawBitmap,
// which gives bit for bit the same step and the frame that shows it.
//
// Pacing: on a platform with a screen (FrameIntervalMs above 0), a pass that drew or stepped is
// followed by a sleep until one refresh interval after its start, so frames are never drawn faster
// than the screen shows them. The motion step is handed the real time between the starts of two
// stepping passes, sleeps included, so motion keeps its speed whatever the frame rate.
//
// The loop object holds no thread of its own: the window runs Execute on its worker thread (the
// renderer and the tests call RunPass directly). Closing: Terminate, then wait for Execute to
// return while still serving synchronized calls (see TPlatformServices::RunSynchronized).
//
// Threads and ownership:
// - The window owns the shared surface, the bench, the command queue and the platform; they must
//   outlive the loop.
// - The render thread (Execute, RunPass) draws into the shared surface and reallocates it. The
//   user-interface thread touches the surface, the queue and the bench only inside synchronized
//   steps, while the render thread waits; it shows frames from its own copy (PresentFrame), so it
//   never reads a surface that is being reallocated.
// - Terminate and Terminated may be called from any thread.
class TDrawThread {
public:
    // Milliseconds an idle pass waits (TPlatformServices::IdleWait).
    static constexpr uint32_t IdleSleepMs = 15;
    // The frame time handed to the first frame's motion step, in milliseconds.
    static constexpr double InitialTickCount = 100.0;

    TDrawThread(TFastDIB& BMP, TMagnetBench& MB, TSetterList& SetterList, TPlatformServices& Platform);
    ~TDrawThread();

    TDrawThread(const TDrawThread&) = delete;
    TDrawThread& operator=(const TDrawThread&) = delete;

    // Render thread: runs passes until the stop flag is set (tested after each pass, so the pass
    // in progress always finishes, including a due cache rebuild).
    void Execute();
    // Render thread: one pass.
    void RunPass();

    // Any thread: sets the stop flag. A synchronized step that starts afterwards returns at once.
    void Terminate() { FTerminated.store(true); }
    bool Terminated() const { return FTerminated.load(); }

    // User-interface thread, inside the synchronized step: runs and frees every queued command in
    // queue order and sets the four flags for the next pass. NeedRedraw starts as the bench's
    // motion switch; each command is asked NeedsUpdate after its action, only while no earlier
    // one (nor motion) has asked for a frame. NeedOnlyCompassRedraw is true only when every command
    // of a non-empty batch could be shown on the cached background. Returns NeedRedraw.
    bool CheckSync(bool& NeedRedraw, bool& NeedDoubleBuffer, bool& NeedSaveToClipboard, bool& NeedOnlyCompassRedraw);

    // User-interface thread, inside the synchronized step: puts the frame on screen, at the work
    // area's size, on the clipboard. Pixels beyond the shared surface are white. Returns whether a
    // picture was handed to the clipboard (not when the work area has no pixels).
    bool SaveToClipboard();

    // The rest rule: after a still frame, the full field cache is rebuilt when nothing moves or is
    // pressed and a layer that reads it (map, grid, filings) is shown.
    static bool NeedsFullCacheRebuild(const TMagnetBench& MB);

    // Frame time in milliseconds for the motion step. While motion runs, each step is handed the
    // real time since the start of the pass of the step before (pacing sleeps included), and this
    // is the time the latest step was handed. Otherwise it is the duration of the last pass that
    // drew a frame (InitialTickCount before any), which the first step after a pause is handed.
    // Read by the render thread, or by others between passes.
    double LastTickCount() const { return FLastTickCount; }
    // Whether the next pass draws a frame (or, with motion on, at least runs a motion step).
    bool NeedRedraw() const { return FNeedRedraw; }

    // What the last synchronized step did, for the window's SyncToMB at its end (user-interface
    // thread, inside the step):
    // A command asked for a copy to the clipboard; whether the picture got there.
    bool ClipboardAsked() const { return FNeedSaveToClipboard; }
    bool ClipboardCopied() const { return FClipboardCopied; }
    // The loop goes on working for the user once the step returns: it draws a frame for the
    // commands of this batch, or rebuilds the full field cache. A pass with motion alone and no
    // command is not such work.
    bool WorkPending() const { return FWorkPending; }

private:
    void SynchronizedStep();
    // Draws the frame of a pass into FBMP, or only runs the motion step when motion cannot have
    // changed the picture; sets FDrewFrame and FPresentFrame.
    void DrawOrStep(TPaintAreaSize area);
    // Sleeps until one refresh interval (`intervalMs`) after the start of this pass, carrying the
    // fraction of a millisecond over to the next pass.
    void PaceToNextFrame(double intervalMs);

    TFastDIB& FBMP;
    TMagnetBench& FMB;
    TSetterList& FSetterList;
    TPlatformServices& FPlatform;
    std::atomic<bool> FTerminated{false};

    // State of the loop, shared by the render thread and the synchronized step (which never run at
    // the same time).
    bool FNeedRedraw = true;
    bool FUseDoubleBuffer = false;
    bool FNeedOnlyCompassRedraw = false;
    bool FNeedSaveToClipboard = false;
    bool FClipboardCopied = false;
    // This pass rebuilds the full field cache after its synchronized step.
    bool FBuildCacheAfterStep = false;
    bool FWorkPending = false;
    uint32_t FStartT = 0;
    double FLastTickCount = InitialTickCount;
    std::unique_ptr<TFastDIB> FDoubleBuffer;
    // This pass drew a frame, into FBMP or into FDoubleBuffer.
    bool FDrewFrame = false;
    // This pass's frame goes on screen (false when it shows exactly what is there already).
    bool FPresentFrame = false;
    // The scene the frame on screen was drawn from; valid after the first shown frame.
    TSceneSnapshot FShownScene;
    bool FShownSceneValid = false;
    // The last motion-only pass found the scene unchanged: the next one steps before drawing.
    bool FStepBeforeDrawing = false;
    // The batch of the last synchronized step held at least one command.
    bool FBatchHadCommands = false;
    // This pass, and the previous one, ran a motion step; the previous step's pass started at
    // FLastStepT.
    bool FSteppedThisPass = false;
    bool FSteppedLastPass = false;
    uint32_t FLastStepT = 0;
    // Pacing: the previous pass was paced; the tick at which the next pass is due, and the
    // fraction of a millisecond beyond it, in [0, 1).
    bool FPacedLastPass = false;
    uint32_t FPaceDueT = 0;
    double FPaceFraction = 0.0;
    // This pass wanted a frame but the work area had no pixels; the request is kept for a later
    // pass, with its double-buffer flag.
    bool FDeferredRedraw = false;
    bool FDeferredDoubleBuffer = false;
};
