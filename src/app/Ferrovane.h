#pragma once

#include "commands/BasePropertySetter.h"
#include "loop/PlatformServices.h"
#include "window/WindowModel.h"

#include "SpeedButton.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QThread;
class TBusyPointer;
class THelpWindow;
class TMagnetBench;
class TNoticeLabel;
class TPaintBox;
class TQtPlatform;
class TSceneFileMenus;

// The main window "Ferrovane" in Qt: a view of the window model. It builds the work area, the two
// button columns (from the control table), the hidden timing label and the preset menu (from the
// model's menu), mirrors the model's control states, forwards clicks, menu choices and pointer
// events, answers the reset question with a message box, and runs the frame loop on its own
// thread. Every rule of the window lives in TWindowModel.
//
// Threads: every member runs in the user-interface thread. The render thread reaches the window
// only through the platform (TQtPlatform), inside synchronized steps, and through the work area's
// size.
class TFerrovane : public QWidget, private TWindowView {
    Q_OBJECT

public:
    // Runs the start sequence (the model's, then the frame loop on its thread). The start-up
    // tables must exist (EnsureStartupTables).
    explicit TFerrovane(QWidget* parent = nullptr);
    ~TFerrovane() override;

    TFerrovane(const TFerrovane&) = delete;
    TFerrovane& operator=(const TFerrovane&) = delete;

    // Centres the window on the screen and shows it.
    void ShowCentred();
    // The closing order: queued commands, the frame loop (stopped, and its thread joined), the
    // surface, the bench. Closing runs it; the program also calls it directly when the window can
    // no longer be closed (its display is gone). It never touches the native window. Runs once.
    void FormDestroy();
    // Appends a command to the queue; ignored once the window has closed.
    void AddSetter(std::unique_ptr<TBasePropertySetter> setter) { FModel->AddSetter(std::move(setter)); }

    // ---- for tests ----
    TWindowModel& Model() { return *FModel; }
    TPaintBox* PaintBox() const { return box; }
    QMenu* PresetMenu() const { return FPresetMenu; }
    // The View submenu of the preset menu; its actions are also the window's zoom shortcuts.
    QMenu* ViewMenu() const { return FViewMenu; }
    // The File and Edit submenus of the preset menu (scene files, undo and redo).
    TSceneFileMenus* SceneFiles() const { return FSceneFiles; }
    QLabel* TimingLabel() const { return Label1; }
    TSpeedButton* Button(TControlId id) const { return FButtons[static_cast<size_t>(ControlIndex(id))]; }
    // The commands queued and not yet run.
    const TSetterList& QueuedSetters() const { return FModel->QueuedSetters(); }
    // The shared surface's size as of the last synchronized step.
    TPaintAreaSize SurfaceSize() const { return TPaintAreaSize{FModel->FrameWidth(), FModel->FrameHeight()}; }
    // Runs `inspect` at the end of the next synchronized step, when every command queued before
    // this call has run and SyncToMB has aligned the buttons, while the render thread waits: the
    // only safe moment to read the bench from the user-interface thread. An empty function cancels.
    void InspectAfterNextBatch(std::function<void(const TMagnetBench&)> inspect)
    {
        FModel->InspectAfterNextBatch(std::move(inspect));
    }
    // Whether the window has closed and its bench, surface and frame loop are gone.
    bool IsClosed() const { return FModel->Closed(); }
    // The notice over the work area (hidden when none is shown), the busy pointer, and the help
    // window while it is open (null otherwise).
    TNoticeLabel* Notice() const { return FNotice; }
    TBusyPointer* BusyPointer() const { return FBusy; }
    THelpWindow* HelpWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Keys: the work area's and the buttons' key presses reach the model first (eventFilter); a
    // key the model does not take goes on to Qt (Tab moves the focus). Keys pressed while no child
    // has the focus arrive at keyPressEvent. The frame round the work area shows its focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // ---- what the model asks of the view ----
    void ShowControlStates() override;
    void SetPointerShape(TPointerShape shape) override;
    void OpenPresetMenu() override;
    void AskResetQuestion(const std::string& question) override;
    void ShowAbout() override;
    void WakeLoop() override;
    void ShowZoom() override;
    void ShowFullScreen(bool fullScreen) override;
    void ShowNotice(const std::string& text) override;
    void ShowSceneSummary(const TSceneSummary& summary) override;
    void ShowWorking(bool working) override;
    void ShowUndoState() override;
    // Opens the help window, or brings it to the front when it is open.
    void ShowHelp() override;

    void CreateControls();
    // Tab's order: down the left column, the work area, down the right column (FocusOrder()).
    void SetTabOrder();
    // Hands a key press to the model with the focus where it is; true when the model took it.
    bool PassKeyToModel(QKeyEvent& event);
    // The frame drawn round the work area while it has the keyboard focus, in window pixels.
    QRect BenchFocusFrame() const;
    void PlaceControls();
    void BuildPresetMenu();
    QMenu* BuildViewMenu();
    // Ticks the View menu's level and enables its items as the model says.
    void ShowViewMenuStates();
    // Hands the refresh rate of the window's screen to the frame loop's pacing.
    void FollowScreen();
    // Gives every control its accessible name and description from the control table, and the
    // work area its name and the scene's summary.
    void DescribeForScreenReaders();

    // ---- controls (children of the window, deleted by Qt) ----
    TPaintBox* box = nullptr;
    QLabel* Label1 = nullptr;
    std::array<TSpeedButton*, ControlCount> FButtons{};
    QMenu* FPresetMenu = nullptr;
    QMenu* FViewMenu = nullptr;
    TSceneFileMenus* FSceneFiles = nullptr; // a child QObject of the window
    std::vector<QAction*> FViewActions; // one per row of TWindowModel::ViewMenu()
    TNoticeLabel* FNotice = nullptr;
    TBusyPointer* FBusy = nullptr;
    QPointer<THelpWindow> FHelp; // deletes itself when closed

    std::unique_ptr<TQtPlatform> FPlatform; // lives until the window is destroyed
    std::unique_ptr<TWindowModel> FModel;
    std::unique_ptr<QThread> FRenderThread;

    // Whether the native window's screen changes are followed yet (it exists once shown).
    bool FFollowingScreen = false;
};
