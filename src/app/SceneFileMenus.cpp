/*
 * Builds the window's File and Edit menus and carries out opening, saving, picture export,
 * drag-and-drop opening and the recent-files list for a window model. Each menu entry, drop or
 * recent entry that opens a scene first asks MayDiscardChanges, which may itself save. Each
 * successful Open, Save or SaveAs records the path in the recent list kept in the user settings
 * and refreshes the undo and redo actions from the model's history. The model is reached through a
 * reference to the owner's unique_ptr, so every call goes to whatever model that pointer holds at
 * that moment. Export asks the model for a picture after its next batch and writes it later from
 * the event loop.
 */
#include "SceneFileMenus.h"

#include "loop/PlatformServices.h"
#include "support/AtomicFile.h"
#include "window/WindowModel.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <string>

namespace {

// Every text is written out as QCoreApplication::translate("SceneFileMenus", ...), the form
// lupdate reads.
QString SceneFilter() { return QCoreApplication::translate("SceneFileMenus", "Ferrovane scenes (*.ferrovane);;All files (*)"); }

// The window's user settings (the zoom is kept there too).
QSettings UserSettings() { return QSettings(QStringLiteral("Ferrovane"), QStringLiteral("Ferrovane")); }
// Settings key of the recent list: absolute paths, newest first.
const QString RecentKey = QStringLiteral("files/recent");

} // namespace

// The QObject parent is the window, so this object and its connections end with it; the menus are
// only created here and are not put on a menu bar.
TSceneFileMenus::TSceneFileMenus(QWidget& window, const std::unique_ptr<TWindowModel>& model)
    : QObject(&window), FWindow(window), FModel(model)
{
    FFileMenu = new QMenu(QCoreApplication::translate("SceneFileMenus", "&File"), &window);
    FFileMenu->setObjectName(QStringLiteral("FileMenu"));
    // Each action gets an object name to find it by, and a window-wide shortcut, so the key works
    // whichever child has the focus.
    auto add = [&window](QMenu* menu, const QString& caption, const QKeySequence& keys, const char* name) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The window holds the action too, so that its shortcut works while the menu is closed.
        window.addAction(action);
        return action;
    };
    connect(add(FFileMenu, QCoreApplication::translate("SceneFileMenus", "&Open…"), QKeySequence::Open, "OpenScene"), &QAction::triggered, this, [this] {
        // Asked before the dialog, so Cancel leaves nothing to undo; an empty path means the
        // dialog was cancelled.
        if (!MayDiscardChanges()) {
            return;
        }
        const QString path = QFileDialog::getOpenFileName(&FWindow, QCoreApplication::translate("SceneFileMenus", "Open Scene"), QString(), SceneFilter());
        if (!path.isEmpty()) {
            Open(path);
        }
    });
    FRecentMenu = FFileMenu->addMenu(QCoreApplication::translate("SceneFileMenus", "Open &Recent"));
    FRecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // Refilled on every showing, so files that have gone since are dropped and a cleared list
    // shows empty; filled once now as well, so its actions exist before the first showing.
    connect(FRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    FillRecentMenu();
    connect(add(FFileMenu, QCoreApplication::translate("SceneFileMenus", "&Save"), QKeySequence::Save, "SaveScene"), &QAction::triggered, this, [this] { Save(); });
    connect(add(FFileMenu, QCoreApplication::translate("SceneFileMenus", "Save &As…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")), "SaveSceneAs"),
            &QAction::triggered, this, [this] { SaveAs(); });
    FFileMenu->addSeparator();
    connect(add(FFileMenu, QCoreApplication::translate("SceneFileMenus", "&Export Picture…"), QKeySequence(), "ExportPicture"), &QAction::triggered, this,
            [this] { ExportPicture(); });

    FEditMenu = new QMenu(QCoreApplication::translate("SceneFileMenus", "&Edit"), &window);
    FEditMenu->setObjectName(QStringLiteral("EditMenu"));
    FUndo = add(FEditMenu, QCoreApplication::translate("SceneFileMenus", "&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")), "Undo");
    FRedo = add(FEditMenu, QCoreApplication::translate("SceneFileMenus", "&Redo"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")), "Redo");
    // Replaces the single shortcut set just above with two: Ctrl+Shift+Z and Ctrl+Y both redo.
    FRedo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    connect(FUndo, &QAction::triggered, this, [this] { FModel->Undo(); });
    connect(FRedo, &QAction::triggered, this, [this] { FModel->Redo(); });
    // Nothing to undo yet; ShowUndoState follows the model from its first batch on.
    FUndo->setEnabled(false);
    FRedo->setEnabled(false);
    // Drops on the work area and the buttons come up to the window, which none of them accepts.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

// Handles only the window's DragEnter and Drop whose first URL is a local file; anything else goes
// on to the default handling, so such a drag is not accepted.
bool TSceneFileMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &FWindow || (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)) {
        return QObject::eventFilter(watched, event);
    }
    // QDragEnterEvent derives from QDropEvent, so the cast holds for both event types.
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return QObject::eventFilter(watched, event);
    }
    // Accepting the DragEnter is what lets the drop happen; returning true keeps the window from
    // handling the event again.
    drop->acceptProposedAction();
    // On the Drop only the first file is opened, and only if unsaved changes may go.
    if (event->type() == QEvent::Drop && MayDiscardChanges()) {
        Open(urls.first().toLocalFile());
    }
    return true;
}

void TSceneFileMenus::ShowUndoState()
{
    const TUndoHistory& history = FModel->History();
    FUndo->setEnabled(history.CanUndo());
    // The captions name the step, e.g. "Undo" followed by the history's UndoName; with nothing to
    // undo the plain caption comes back.
    FUndo->setText(history.CanUndo() ? QCoreApplication::translate("SceneFileMenus", "&Undo %1").arg(QString::fromStdString(history.UndoName())) : QCoreApplication::translate("SceneFileMenus", "&Undo"));
    FRedo->setEnabled(history.CanRedo());
    FRedo->setText(history.CanRedo() ? QCoreApplication::translate("SceneFileMenus", "&Redo %1").arg(QString::fromStdString(history.RedoName())) : QCoreApplication::translate("SceneFileMenus", "&Redo"));
    // FIXME: the title should show the file and a modified mark ("lesson.ferrovane* - Ferrovane"),
    // once the end-to-end tests find the main window by another name than its title.
}

bool TSceneFileMenus::MayDiscardChanges()
{
    // A closed or unmodified model answers yes without asking.
    if (FModel->Closed() || !FModel->Modified()) {
        return true;
    }
    // Only the file name, without its folder, or "Untitled" for a scene never saved.
    const QString name = FModel->ScenePath().empty() ? QCoreApplication::translate("SceneFileMenus", "Untitled")
                                                    : QFileInfo(QString::fromStdString(FModel->ScenePath())).fileName();
    const auto answer = QMessageBox::question(&FWindow, QStringLiteral("Ferrovane"),
                                              QCoreApplication::translate("SceneFileMenus", "Save changes to %1?").arg(name),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        // Save's own result decides, so a failed save, or a Save As dialog cancelled, keeps the
        // work; Cancel, or a box closed otherwise, gives false.
        return Save();
    }
    return answer == QMessageBox::Discard;
}

bool TSceneFileMenus::Open(const QString& path)
{
    std::string error;
    // On failure the model's error text is shown and the recent list and undo actions stay as they
    // were.
    if (!FModel->OpenScene(path.toStdString(), error)) {
        QMessageBox::warning(&FWindow, QStringLiteral("Ferrovane"),
                             QCoreApplication::translate("SceneFileMenus", "The scene cannot be opened.\n%1").arg(QString::fromStdString(error)));
        return false;
    }
    NoteRecentFile(path);
    ShowUndoState();
    return true;
}

bool TSceneFileMenus::Save()
{
    // A scene without a path goes through Save As, whose cancel returns false.
    if (FModel->ScenePath().empty()) {
        return SaveAs();
    }
    std::string error;
    if (!FModel->SaveScene(FModel->ScenePath(), error)) {
        QMessageBox::warning(&FWindow, QStringLiteral("Ferrovane"),
                             QCoreApplication::translate("SceneFileMenus", "The scene was not saved.\n%1").arg(QString::fromStdString(error)));
        return false;
    }
    NoteRecentFile(QString::fromStdString(FModel->ScenePath()));
    ShowUndoState();
    return true;
}

bool TSceneFileMenus::SaveAs()
{
    // The dialog starts at the scene's current path.
    QString path = QFileDialog::getSaveFileName(&FWindow, QCoreApplication::translate("SceneFileMenus", "Save Scene As"), QString::fromStdString(FModel->ScenePath()),
                                                SceneFilter());
    if (path.isEmpty()) {
        return false;
    }
    // Only a name without any suffix is completed: "lesson" becomes "lesson.ferrovane", while
    // "lesson.old" is saved as it stands.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".ferrovane");
    }
    std::string error;
    if (!FModel->SaveScene(path.toStdString(), error)) {
        QMessageBox::warning(&FWindow, QStringLiteral("Ferrovane"),
                             QCoreApplication::translate("SceneFileMenus", "The scene was not saved.\n%1").arg(QString::fromStdString(error)));
        return false;
    }
    NoteRecentFile(path);
    ShowUndoState();
    return true;
}

void TSceneFileMenus::ExportPicture()
{
    QString filter;
    QString path = QFileDialog::getSaveFileName(&FWindow, QCoreApplication::translate("SceneFileMenus", "Export Picture"), QString(),
                                                QCoreApplication::translate("SceneFileMenus", "PNG picture (*.png);;BMP picture (*.bmp)"), &filter);
    if (path.isEmpty()) {
        return;
    }
    // The format is the path's suffix, lowercased, when it is png or bmp; otherwise the chosen
    // filter decides and its suffix is appended, e.g. "shot" with the BMP filter becomes
    // "shot.bmp", "shot.jpg" with the PNG filter "shot.jpg.png".
    QString format = QFileInfo(path).suffix().toLower();
    if (format != QStringLiteral("png") && format != QStringLiteral("bmp")) {
        format = filter.contains(QStringLiteral("bmp")) ? QStringLiteral("bmp") : QStringLiteral("png");
        path += QLatin1Char('.') + format;
    }
    ExportPicture(path, format);
}

void TSceneFileMenus::ExportPicture(const QString& path, const QString& format)
{
    // The bench's own picture, taken inside the next synchronized step (the render thread waits
    // then); written after that step, outside it, so a message box never holds the render thread.
    QPointer<TSceneFileMenus> self(this);
    FModel->PictureAfterNextBatch([self, path, format](const TFrameImage& frame) {
        QImage picture;
        // A frame whose pixel count does not match its size leaves the picture null, which is
        // reported below as an encoding failure.
        if (frame.Width > 0 && frame.Height > 0 &&
            frame.Pixels.size() == static_cast<size_t>(frame.Width) * static_cast<size_t>(frame.Height)) {
            picture = QImage(frame.Width, frame.Height, QImage::Format_RGB32);
            for (int y = 0; y < frame.Height; ++y) {
                std::memcpy(picture.scanLine(y), frame.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.Width),
                            static_cast<size_t>(frame.Width) * sizeof(uint32_t));
            }
        }
        if (self == nullptr) {
            return;
        }
        // With `self` as the context, the queued write is dropped if the menus are destroyed
        // before it runs.
        QTimer::singleShot(0, self, [self, path, format, picture] {
            // Encoded in memory first, then written whole or not at all like every other output.
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // This preset text is what the message shows when the picture is null or cannot be
            // encoded.
            std::string error = "the picture could not be encoded";
            if (picture.isNull() || !picture.save(&buffer, format.toLatin1().constData()) ||
                !WriteFileAtomically(path.toStdString(), bytes.constData(), static_cast<size_t>(bytes.size()), nullptr, 0,
                                     &error)) {
                QMessageBox::warning(&self->FWindow, QStringLiteral("Ferrovane"),
                                     QCoreApplication::translate("SceneFileMenus", "The picture was not saved.\n%1: %2").arg(path, QString::fromStdString(error)));
            }
        });
    });
}

// An empty list when the key has never been written or was cleared.
QStringList TSceneFileMenus::RecentFiles() { return UserSettings().value(RecentKey).toStringList(); }

void TSceneFileMenus::ClearRecentFiles() { UserSettings().remove(RecentKey); }

void TSceneFileMenus::NoteRecentFile(const QString& path)
{
    // Stored absolute, so the same file reached by two relative paths is one entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    // The path moves to the front with no duplicate: [a, b, c] noting b gives [b, a, c]; the
    // oldest entries beyond MaxRecentFiles fall off the end.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > MaxRecentFiles) {
        files.removeLast();
    }
    UserSettings().setValue(RecentKey, files);
}

void TSceneFileMenus::FillRecentMenu()
{
    FRecentMenu->clear();
    const QStringList stored = RecentFiles();
    QStringList files;
    for (const QString& file : stored) {
        // Entries that are no longer existing files are left out, and at most MaxRecentFiles are
        // kept.
        if (QFileInfo(file).isFile() && files.size() < MaxRecentFiles) {
            files.append(file);
        }
    }
    // The settings are written back only when something was dropped.
    if (files != stored) {
        UserSettings().setValue(RecentKey, files);
    }
    for (const QString& file : files) {
        // "&" in a file name would otherwise mark a mnemonic.
        QAction* action = FRecentMenu->addAction(QString(file).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setObjectName(QStringLiteral("RecentFile"));
        // The full path rides in the action's data, since its caption has its "&" doubled.
        action->setData(file);
        connect(action, &QAction::triggered, this, [this, file] {
            // The file may have gone since the menu was filled; Open then reports it.
            if (MayDiscardChanges()) {
                Open(file);
            }
        });
    }
    FRecentMenu->addSeparator();
    QAction* clear = FRecentMenu->addAction(QCoreApplication::translate("SceneFileMenus", "Clear Menu"));
    clear->setObjectName(QStringLiteral("ClearRecent"));
    // Disabled when the list is empty, so there is nothing to clear.
    clear->setEnabled(!files.isEmpty());
    // The menu is filled again when it is next shown (not here: this action is still running).
    connect(clear, &QAction::triggered, this, [] { ClearRecentFiles(); });
}
