#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;
class QWidget;
class TWindowModel;

// The window's File and Edit menus over the window model's scene files and undo history: Open…,
// Open Recent, Save, Save As… and Export Picture…; Undo and Redo with the name of their step. A file dropped on
// the window is opened. Asks "Save changes…?" before opening over a changed scene. Every rule of the scene (what a step is, what a valid file is)
// lives in the model; this class only asks the user and reports.
//
// Threads: the user-interface thread only.
class TSceneFileMenus : public QObject {
    Q_OBJECT

public:
    // `model` is the window's, which may be created after the menus (it must exist before any of
    // them is used).
    TSceneFileMenus(QWidget& window, const std::unique_ptr<TWindowModel>& model);

    // The scene files last opened or saved, most recent first, at most MaxRecentFiles, kept in the
    // user's settings (the ones that keep the zoom) as absolute paths.
    static constexpr int MaxRecentFiles = 8;
    static QStringList RecentFiles();
    static void ClearRecentFiles();
    QMenu* RecentMenu() const { return FRecentMenu; }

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
    // Writes the bench's picture (at the bench's size, as Copy takes it) to `path` as PNG or BMP
    // (by `format`, "png" or "bmp") once the next batch has run; a failure gets a message box.
    void ExportPicture(const QString& path, const QString& format);

protected:
    // Files dragged onto the window: the first local file is opened.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts `path` first in the recent list (once), keeping at most MaxRecentFiles.
    static void NoteRecentFile(const QString& path);
    // Fills the Open Recent menu from the settings, dropping (also there) files that are gone.
    void FillRecentMenu();

    QWidget& FWindow;
    const std::unique_ptr<TWindowModel>& FModel;
    QMenu* FFileMenu = nullptr;
    QMenu* FRecentMenu = nullptr;
    QMenu* FEditMenu = nullptr;
    QAction* FUndo = nullptr;
    QAction* FRedo = nullptr;
};
