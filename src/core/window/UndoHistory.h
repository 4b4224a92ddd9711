#pragma once

#include "commands/BasePropertySetter.h"
#include "scenes/SceneFile.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class TMagnetBench;

// Undo and redo for the window: the scene as it was before each user action (a TSceneRecord),
// taken at the end of every synchronized step while no step is open (the scene the next batch
// starts from; with motion on, one frame's motion earlier), and put back by a command.
//
// A step is one user action: a click, a menu choice, a key, a whole drag or filings stroke from
// press to release. It opens with Begin (the first queued command of the action) and closes after
// the batch in which no press holds the bench any more (AfterBatch); it is kept only when the scene
// changed, selections and compass-placing mode aside. Motion is not a step (it is no user action),
// but switching it is. While motion is on, poses change by themselves: an unnamed step (a pointer
// gesture, a key) that added, removed, reversed nothing and painted no filings is kept only when
// it was a drag of what its press grabbed or a double click.
//
// Threads: the user-interface thread only. Begin, AfterBatch and the queries run in the window's
// handlers and its SyncToMB; the commands it makes run in the synchronized step.
class TUndoHistory {
public:
    // The most steps kept; older ones are forgotten. A scene of 50 000 filings is about 400 kB.
    static constexpr size_t MaxSteps = 100;

    enum class TStepKind : uint8_t {
        Named,   // a control or menu: its name is the step's
        Pointer, // a press on the work area: named by what changed, kept through its release
        Other,   // any other command (a key): named by what changed
    };

    // A user action starts a step, unless one is open (the action then belongs to it). Its scene
    // before is the one the last batch left, with the display switches and motion as they are
    // now, before the action's handler writes them directly.
    void Begin(TStepKind kind, std::string name, const TMagnetBench& bench);
    // A double click is part of the open step (its name is then Reverse).
    void NoteDoubleClick() { FStepDoubleClick = true; }
    // Where the pointer of the open step is, in bench pixels: the first call after Begin is the
    // press; a later one more than 3 pixels away from it makes the step a drag.
    void NotePointer(int32_t x, int32_t y);
    // After every batch (the window's SyncToMB): notes a grab, closes the open step once no press
    // holds the bench, keeping it when the scene changed, and then, with no step open, takes the
    // scene the next step starts from. Returns whether CanUndo, CanRedo or a name changed.
    bool AfterBatch(const TMagnetBench& bench);

    bool StepOpen() const { return FStepOpen; }
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // The name of the step Undo or Redo would take back or do again ("Add Magnet", "Move"), for
    // the Edit menu; empty when there is none.
    std::string UndoName() const { return FUndo.empty() ? std::string() : FUndo.back().Name; }
    std::string RedoName() const { return FRedo.empty() ? std::string() : FRedo.back().Name; }

    // The commands that take one step back or forward when the batch runs them: the scene as it
    // then stands goes to the other list, and the remembered scene is put on the bench
    // (ApplyScene, at the bench's size; compass-placing mode is kept as it is). Null when there is
    // nothing to undo or redo, or a step is open (a press still holds the bench).
    std::unique_ptr<TBasePropertySetter> MakeUndo();
    std::unique_ptr<TBasePropertySetter> MakeRedo();

    // Forgets every step and takes the bench's scene as the one the next step starts from; that
    // scene counts as saved.
    void Clear(const TMagnetBench& bench);

    // A scene file: the command that puts `scene` on the bench at the next batch in place of
    // everything (ApplyScene at the bench's size, compass-placing mode kept); after that batch the
    // history starts anew from it, as saved.
    std::unique_ptr<TBasePropertySetter> MakeOpen(TSceneRecord scene);
    // The scene the last batch left (the one a step would start from), for saving.
    const TSceneRecord& LastScene() const { return FLast; }
    // Whether the scene differs from the one last saved or opened: the step Undo would take back
    // is not the one that was current then.
    bool Modified() const { return CurrentId() != FSavedId; }
    void MarkSaved() { FSavedId = CurrentId(); }

    // Called by the undo, redo and open commands, inside the synchronized step.
    bool Swap(bool undo, TSceneRecord current, TSceneRecord& restore);
    void NoteOpened()
    {
        FOpened = true;
        FRestored = true;
        FStepOpen = false;
    }
    // Whether the last batch put a remembered scene back (the view then mirrors the switches).
    bool TakeRestored()
    {
        const bool restored = FRestored;
        FRestored = false;
        return restored;
    }

private:
    struct TStep {
        std::string Name;
        TSceneRecord Scene;
        uint64_t Id = 0; // the scene after the step, for Modified
    };
    uint64_t CurrentId() const { return FUndo.empty() ? FBaseId : FUndo.back().Id; }

    // What a closed step changed, as its name; empty when it changed nothing the user did.
    std::string NameOfChange(const TSceneRecord& after) const;

    std::deque<TStep> FUndo;
    std::deque<TStep> FRedo;
    bool FStepOpen = false;
    // The scene the last batch left (valid once a batch ran or the bench was first noted).
    TSceneRecord FLast;
    bool FHaveLast = false;
    bool FHaveBefore = false;
    TStepKind FStepKind = TStepKind::Named;
    std::string FStepName;
    TSceneRecord FBefore;
    bool FStepDoubleClick = false;
    bool FStepGrabbed = false;
    bool FStepDragged = false;
    bool FHavePress = false;
    int32_t FPressX = 0;
    int32_t FPressY = 0;
    bool FRestored = false;
    bool FOpened = false;
    uint64_t FNextId = 1;
    uint64_t FBaseId = 0;  // the scene with no step to undo
    uint64_t FSavedId = 0; // the scene last saved or opened
};
