#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QImage;
class QMenu;
class QWidget;
class TWindowModel;

// The window's File and Edit menus over the window model's scene files and undo history: Open…,
// Save, Save As… and Export Picture…; Undo and Redo with the name of their step. A file dropped on
// the window is opened. Asks "Save changes…?" before opening over a changed scene. Every rule of the scene (what a step is, what a valid file is)
// lives in the model; this class only asks the user and reports.
//
// Threads: the user-interface thread only.
class TSceneFileMenus : public QObject {
    Q_OBJECT

public:
    // `model` is the window's, which may be created after the menus (it must exist before any of
    // them is used); `picture` gives the frame the window shows, for Export Picture….
    TSceneFileMenus(QWidget& window, const std::unique_ptr<TWindowModel>& model,
                    std::function<const QImage&()> picture);

    QMenu* FileMenu() const { return FFileMenu; }
    QMenu* EditMenu() const { return FEditMenu; }

    // The model's undo history or file changed: the Edit menu's captions follow.
    void ShowUndoState();
    // When the scene changed since it was saved, asks whether to save it first. Returns whether
    // the caller may go on (Save succeeded or Discard was chosen; not on Cancel).
    bool MayDiscardChanges();
    // Opens `path` (after MayDiscardChanges); a bad file gets a message box naming it and what is
    // wrong, and the bench stays as it was. Returns whether the file was taken.
    bool Open(const QString& path);
    bool Save();
    bool SaveAs();
    void ExportPicture();

protected:
    // Files dragged onto the window: the first local file is opened.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& FWindow;
    const std::unique_ptr<TWindowModel>& FModel;
    std::function<const QImage&()> FPicture;
    QMenu* FFileMenu = nullptr;
    QMenu* FEditMenu = nullptr;
    QAction* FUndo = nullptr;
    QAction* FRedo = nullptr;
};
