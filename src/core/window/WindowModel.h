#pragma once

#include "commands/BasePropertySetter.h"
#include "scenes/PresetScenes.h"
#include "support/Translatable.h"
#include "window/ControlTable.h"
#include "window/KeyChord.h"
#include "window/SceneSummary.h"
#include "window/UndoHistory.h"
#include "window/Zoom.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDrawThread;
class TFastDIB;
class TMagnetBench;
class TPlatformServices;
struct TFrameImage;

// One pointer event on the work area, as the view received it: the position in work-area pixels
// and the buttons and modifier keys held at that moment.
struct TPointerEvent {
    int32_t X = 0;
    int32_t Y = 0;
    bool RightButton = false;
    bool Ctrl = false;
    bool Shift = false;
};

// What a control shows: pressed down (toggles), shown, and accepting clicks.
struct TControlState {
    bool Down = false;
    bool Visible = true;
    bool Enabled = true;
    friend bool operator==(const TControlState&, const TControlState&) = default;
};

enum class TPointerShape : uint8_t { Arrow, Cross };

// Where the keyboard focus was when a key was pressed: on a control, on the work area (the
// bench), or on neither (the window itself, a menu just closed).
struct TKeyFocus {
    enum class TKind : uint8_t { None, Bench, Control };
    TKind Kind = TKind::None;
    TControlId Control = TControlId::PresetsBtn; // meaningful only for TKind::Control

    static TKeyFocus Nowhere() { return TKeyFocus{}; }
    static TKeyFocus OnBench() { return TKeyFocus{TKind::Bench, TControlId::PresetsBtn}; }
    static TKeyFocus OnControl(TControlId id) { return TKeyFocus{TKind::Control, id}; }
};

// An item of the preset menu: a scene, a separator, or, at its end, the about box and the help.
struct TMenuItem {
    enum class TKind : uint8_t { Preset, Separator, About, Help };
    TKind Kind = TKind::Separator;
    std::string Name;    // the item's name, e.g. "Barmagnetsattracting1"
    std::string Caption; // exact
};

// What an item of the View menu does.
enum class TViewAction : uint8_t {
    None,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    Zoom100,
    Zoom150,
    Zoom200,
    Labels,    // the same as a click on the Labels toggle
    Probe,     // ... on the Probe toggle
    Projector, // ... on the Projector toggle
    FullSpeed, // motion at its own speed
    HalfSpeed, // slow motion: half
    QuarterSpeed,
};

// An item of the View menu: an action with its caption ('&' marks the mnemonic) and its keyboard
// shortcut in the portable form "Ctrl++", or a separator (Action None). Checkable items show a
// tick: the zoom level and the motion speed in force, and the teaching aids' toggles while down.
struct TViewMenuItem {
    TViewAction Action = TViewAction::None;
    std::string Name;
    std::string Caption;
    std::string Shortcut; // empty: none
    bool Checkable = false;
    // The shortcut is a control's (the teaching aids' toggles): the model's KeyPress answers it, so
    // the view shows it beside the caption without binding it to the item.
    bool ShortcutShownOnly = false;
};

// What the model asks of the view it drives. Called in the user-interface thread only, from
// inside the model's handlers or its SyncToMB.
class TWindowView {
public:
    virtual ~TWindowView() = default;
    // Some control's state changed: show ControlState(id) for every control. Mirroring a state
    // must not click the control.
    virtual void ShowControlStates() = 0;
    virtual void SetPointerShape(TPointerShape shape) = 0;
    // Opens the preset menu under the Presets button.
    virtual void OpenPresetMenu() = 0;
    // Asks `question` with Yes and No; the answer comes back through AnswerResetQuestion, at once
    // or later.
    virtual void AskResetQuestion(const std::string& question) = 0;
    virtual void ShowAbout() = 0;
    // A command was queued or a switch changed: the frame loop should look for work.
    virtual void WakeLoop() = 0;
    // The zoom changed: show the bench at Zoom() from now on and tick the View menu's level.
    virtual void ShowZoom() {}
    // What Undo and Redo would do changed (History(): CanUndo, UndoName, ...): the Edit menu
    // follows.
    virtual void ShowUndoState() {}
    // F1: open the help window (or bring it to the front).
    virtual void ShowHelp() {}
    // F11: show the window over the whole screen (for a projector), or as before.
    virtual void ShowFullScreen(bool fullScreen) { (void)fullScreen; }
    // A short message that needs no answer ("Picture copied to the clipboard"), in English and
    // marked for the translators in the context "TWindowModel". Shown briefly, never as a dialog.
    virtual void ShowNotice(const std::string& text) { (void)text; }
    // The scene changed in what a screen reader is told of it: its objects, layers or motion
    // (DescribeScene words it). Called after each batch that changed it; at start the view reads
    // TWindowModel::SceneSummary().
    virtual void ShowSceneSummary(const TSceneSummary& summary) { (void)summary; }
    // Whether the frame loop goes on working for something the user asked: called with true when a
    // preset, a reset or a zoom is asked for, and after every synchronized step with whether it
    // still works (a frame to draw for the batch, a field cache to rebuild). A view shows that it
    // is busy when one piece of work lasts long; false ends that at once.
    virtual void ShowWorking(bool working) { (void)working; }
};

// The main window without a toolkit: it owns the bench, the shared surface, the command queue and
// the frame loop, and holds every rule of the window: which controls are down, shown and enabled
// after each action, what each click, menu choice and pointer event queues, and how the buttons
// follow the bench after every batch (SyncToMB). A view builds its controls from ControlTable(),
// shows ControlState() and reports what the user did; it keeps no rule of its own.
//
// Threads: everything here runs in the user-interface thread, SyncToMB inside the frame loop's
// synchronized step. The display switches and motion are written to the bench directly while the
// frame loop may be drawing; each switch is read and written whole.
class TWindowModel : public TPresetHost {
public:
    static constexpr const char* ResetQuestion = "Are you sure you want to reset everything?";
    // The notices after a copy to the clipboard, marked for the translators (context
    // "TWindowModel").
    static constexpr const char* CopiedNotice = QT_TRANSLATE_NOOP("TWindowModel", "Picture copied to the clipboard");
    static constexpr const char* NotCopiedNotice =
        QT_TRANSLATE_NOOP("TWindowModel", "Nothing copied: the bench has no pixels");

    // Creates the surface at the work area's size, the empty queue and the bench with its bin
    // icons, the display switches as the buttons start and one magnet at the work area's centre.
    // The program's random generator is seeded with `seed` first.
    // `areaWidth` x `areaHeight` is the work area as shown; the bench is that divided by `zoom`.
    TWindowModel(TWindowView& view, int areaWidth, int areaHeight, uint64_t seed, TZoom zoom = Zoom100);
    ~TWindowModel() override;
    TWindowModel(const TWindowModel&) = delete;
    TWindowModel& operator=(const TWindowModel&) = delete;

    // The frame loop on `platform`, which must outlive it and whose SyncToMB must call this
    // model's SyncToMB. The view runs Loop().Execute() on a thread of its own, or Loop().RunPass()
    // from its own timer.
    void CreateLoop(TPlatformServices& platform);
    TDrawThread& Loop() { return *FLoop; }
    TMagnetBench& Bench() { return *FBench; }
    const TMagnetBench& Bench() const { return *FBench; }
    TFastDIB& Surface() { return *FSurface; }
    const TSetterList& QueuedSetters() const { return FQueue; }

    // Closing, in two halves around the view's wait for the frame loop's thread: BeginClose drops
    // the queued commands unrun and sets the loop's stop flag; FinishClose destroys the loop, the
    // surface and the bench, in that order. After BeginClose every handler does nothing.
    void BeginClose();
    void FinishClose();
    bool Closed() const { return FClosed; }

    // ---- what the view shows ----
    const TControlState& ControlState(TControlId id) const { return FStates[static_cast<size_t>(ControlIndex(id))]; }
    TPointerShape PointerShape() const { return FPointerShape; }
    static const std::vector<TMenuItem>& PresetMenu();
    static const std::vector<TViewMenuItem>& ViewMenu();
    // Whether the View menu's item `index` shows a tick (the current zoom level) and accepts a
    // choice (zooming in stops at the largest level, out at the smallest).
    bool ViewMenuItemChecked(int index) const;
    bool ViewMenuItemEnabled(int index) const;
    TZoom Zoom() const { return FZoom; }
    // The bench's size for the work area as last reported: its shown size divided by the zoom.
    int BenchAreaWidth() const { return FAreaWidth; }
    int BenchAreaHeight() const { return FAreaHeight; }

    // ---- what the user did ----
    // A click on a control. A toggle changes its own down state first, as a toolkit's toggle
    // does, then its handler runs. Clicks on hidden or disabled controls are ignored.
    void Click(TControlId id);
    // An item of PresetMenu() by its index.
    void ChooseMenuItem(int index);
    // An item of ViewMenu() by its index; disabled items and separators do nothing.
    void ChooseViewMenuItem(int index);
    // Shows the bench at `zoom` (one of ZoomLevels): the bench takes the shown size divided by it.
    void SetZoom(TZoom zoom);
    // Slow motion: each motion step covers 1 / divisor of the time that passed (1, 2 or 4; any
    // other value means 1).
    void SetMotionSpeedDivisor(int32_t divisor);
    void AnswerResetQuestion(bool yes);
    // The work area's shown size, in window pixels.
    void WorkAreaResized(int width, int height);
    // The work area was repainted from the last frame: a surface of another size asks for a
    // double-buffered update.
    void WorkAreaPainted();
    void boxMouseDown(const TPointerEvent& event);
    void boxMouseMove(const TPointerEvent& event);
    void boxMouseUp(const TPointerEvent& event);
    // A double click arrives as the second press of the click: the double click is queued, then
    // that press, so that the release that follows has its press.
    void boxDblClick(const TPointerEvent& event);
    // Positions are in shown work-area pixels; the model divides them by the zoom before they
    // reach the bench.
    // The view lost the pointer in the middle of a press: a release at the last known position,
    // without the shift key, so that it never changes the selection by itself.
    void boxGrabLost();
    // The pointer moved over the work area, pressed or not: the field probe follows it. Sets the
    // bench's probe point (inside while it lies on the bench) and, with the probe on and the point
    // changed, asks for a frame. Runs no gesture: the move reaches the bench through boxMouseMove.
    void boxHover(const TPointerEvent& shown);
    // The pointer left the work area: the probe is not drawn until it comes back.
    void boxLeave();

    // A key was pressed with `focus` where it was; `autoRepeat` when the key is held and this is
    // one of its repeats. Returns whether the key meant something here (the view passes a key
    // that did not to the toolkit, for moving the focus with Tab and the arrows between
    // controls). Anywhere: each control's shortcut clicks it (ControlTable), F1 asks for help,
    // F11 switches full screen, Escape leaves compass mode and the filings tools and clears the
    // selection. On a control: Space and Enter click it. On the bench (or with no focus): the
    // arrows move the selection by KeyStep bench pixels (KeyBigStep with Shift), R and Shift+R
    // turn the selected sources by KeyTurn either way, Delete (or Backspace) removes the
    // selection, Ctrl+A selects everything, Space (Shift+Space) selects the next (previous) object.
    // Only the moves and turns repeat while their key is held.
    bool KeyPress(TKeyChord chord, TKeyFocus focus, bool autoRepeat = false);
    static constexpr int32_t KeyStep = 1;
    static constexpr int32_t KeyBigStep = 10;
    static constexpr double KeyTurn = 3.141592653589793 / 12.0; // 15 degrees, in radians
    bool FullScreen() const { return FFullScreen; }

    // The frame loop's callback after every batch: the buttons that follow the bench.
    void SyncToMB();
    // Runs `inspect` on the bench at the end of the next SyncToMB (tests).
    void InspectAfterNextBatch(std::function<void(const TMagnetBench&)> inspect);
    // Hands `take` the bench's picture at the end of the next SyncToMB, at the bench's own size
    // (the surface the frame loop draws, the picture Copy puts on the clipboard; not the shown,
    // zoomed one), 0xFFRRGGBB per pixel. Runs on the user-interface thread while the render thread
    // waits; an empty picture when the bench has no size yet.
    void PictureAfterNextBatch(std::function<void(const TFrameImage&)> take);

    // ---- undo and redo ----
    // Every change the user makes is a step (TUndoHistory): a click, a menu choice, a key, a whole
    // drag or filings stroke. Undo and Redo queue the step back or again for the next batch; they
    // do nothing while a press holds the bench or when there is no such step.
    void Undo();
    void Redo();
    const TUndoHistory& History() const { return FHistory; }

    // ---- scene files ----
    // Reads the scene file `path` here (the bench is not touched) and, when it is valid, queues it
    // to replace everything on the bench at the next batch, with a new history; the window's file
    // becomes `path`. Otherwise returns false with one line in `error` that names the file and
    // what is wrong, and changes nothing.
    bool OpenScene(const std::string& path, std::string& error);
    // Writes the scene as the last batch left it, with the display switches and motion as they are
    // now, to `path`, whole or not at all (the old file stays on failure, `error` says why). On
    // success the window's file becomes `path` and the scene counts as saved.
    bool SaveScene(const std::string& path, std::string& error);
    // The window's file: the one last opened or saved; empty for a scene never saved.
    const std::string& ScenePath() const { return FScenePath; }
    // Whether the scene changed since it was last opened or saved (the start scene counts as saved).
    bool Modified() const { return FHistory.Modified(); }
    // The scene as the view was last told of it (ShowSceneSummary).
    const TSceneSummary& SceneSummary() const { return FSceneSummary; }

    // ---- the window's operations ----
    void AddSetter(std::unique_ptr<TBasePropertySetter> setter) override;
    void LeaveCompassMode();
    void ResetDisplayButtons() override;
    void QueueUpdate(bool aUseDoubleBuffer);
    int FrameWidth() const override { return FSurfaceWidth; }
    int FrameHeight() const override { return FSurfaceHeight; }
    void PressGridButton() override;
    void PressFieldLinesButton() override;
    void SetBenchHasFieldLines(bool value) override;

private:
    TControlState& State(TControlId id) { return FStates[static_cast<size_t>(ControlIndex(id))]; }
    void SetDown(TControlId id, bool down);
    void SetShown(TControlId id, bool shown); // visible and enabled together
    void SetPointer(TPointerShape shape);
    // Tells the view when any control's state changed since the last call.
    void Publish();
    // The add buttons: a random position in [margin, size - margin) on each axis, Y drawn first.
    void AddAtRandom(int32_t margin, const std::function<std::unique_ptr<TBasePropertySetter>(int32_t, int32_t)>& make);
    void RunHandler(TControlId id);
    // Notes the pointer's bench position and returns the event in bench pixels.
    TPointerEvent Pointer(const TPointerEvent& shown);
    // The probe at the bench point (x, y); a frame when it is on and something changed.
    void MoveProbe(int32_t x, int32_t y, bool inside);
    void IronFilingsONClick();
    void AddingFilingsONClick();
    // Raises the shaker and stops painting or wiping filings; the filings stay shown.
    void LeaveFilingsTools();
    // The keys that act on the bench; false for any other key.
    bool BenchKey(TKeyChord chord, bool autoRepeat);

    TWindowView& FView;
    std::unique_ptr<TFastDIB> FSurface;
    TSetterList FQueue;
    std::unique_ptr<TMagnetBench> FBench;
    std::unique_ptr<TDrawThread> FLoop;
    std::array<TControlState, ControlCount> FStates{};
    std::array<TControlState, ControlCount> FPublished{};
    TPointerShape FPointerShape = TPointerShape::Arrow;
    TZoom FZoom = Zoom100;
    // The work area as shown, and the bench's share of it (shown / zoom).
    int FShownWidth = 0;
    int FShownHeight = 0;
    int FAreaWidth = 0;
    int FAreaHeight = 0;
    // The surface's size as the last synchronized step saw it; the add buttons and presets use it.
    int FSurfaceWidth = 0;
    int FSurfaceHeight = 0;
    int32_t FLastMouseX = 0;
    int32_t FLastMouseY = 0;
    bool FResetQuestionOpen = false;
    bool FClosed = false;
    bool FFullScreen = false;
    TSceneSummary FSceneSummary;
    std::function<void(const TMagnetBench&)> FInspect;
    std::function<void(const TFrameImage&)> FTakePicture;
    // The steps of undo and redo; the commands it makes refer to it, and the queue is emptied
    // before it goes (FinishClose).
    TUndoHistory FHistory;
    std::string FScenePath;
    // Opens a step of undo unless one is open.
    void BeginStep(TUndoHistory::TStepKind kind, std::string name);
};
