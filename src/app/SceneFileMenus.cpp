#include "SceneFileMenus.h"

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
#include <QWidget>

#include <string>

namespace {

// Every text is written out as QCoreApplication::translate("SceneFileMenus", ...), the form
// lupdate reads.
QString SceneFilter() { return QCoreApplication::translate("SceneFileMenus", "Ferrovane scenes (*.ferrovane);;All files (*)"); }

} // namespace

TSceneFileMenus::TSceneFileMenus(QWidget& window, const std::unique_ptr<TWindowModel>& model,
                                 std::function<const QImage&()> picture)
    : QObject(&window), FWindow(window), FModel(model), FPicture(std::move(picture))
{
    FFileMenu = new QMenu(QCoreApplication::translate("SceneFileMenus", "&File"), &window);
    FFileMenu->setObjectName(QStringLiteral("FileMenu"));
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
        if (!MayDiscardChanges()) {
            return;
        }
        const QString path = QFileDialog::getOpenFileName(&FWindow, QCoreApplication::translate("SceneFileMenus", "Open Scene"), QString(), SceneFilter());
        if (!path.isEmpty()) {
            Open(path);
        }
    });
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

bool TSceneFileMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &FWindow || (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)) {
        return QObject::eventFilter(watched, event);
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return QObject::eventFilter(watched, event);
    }
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop && MayDiscardChanges()) {
        Open(urls.first().toLocalFile());
    }
    return true;
}

void TSceneFileMenus::ShowUndoState()
{
    const TUndoHistory& history = FModel->History();
    FUndo->setEnabled(history.CanUndo());
    FUndo->setText(history.CanUndo() ? QCoreApplication::translate("SceneFileMenus", "&Undo %1").arg(QString::fromStdString(history.UndoName())) : QCoreApplication::translate("SceneFileMenus", "&Undo"));
    FRedo->setEnabled(history.CanRedo());
    FRedo->setText(history.CanRedo() ? QCoreApplication::translate("SceneFileMenus", "&Redo %1").arg(QString::fromStdString(history.RedoName())) : QCoreApplication::translate("SceneFileMenus", "&Redo"));
    // FIXME: the title should show the file and a modified mark ("lesson.ferrovane* - Ferrovane"),
    // once the end-to-end tests find the main window by another name than its title.
}

bool TSceneFileMenus::MayDiscardChanges()
{
    if (FModel->Closed() || !FModel->Modified()) {
        return true;
    }
    const QString name = FModel->ScenePath().empty() ? QCoreApplication::translate("SceneFileMenus", "Untitled")
                                                    : QFileInfo(QString::fromStdString(FModel->ScenePath())).fileName();
    const auto answer = QMessageBox::question(&FWindow, QStringLiteral("Ferrovane"),
                                              QCoreApplication::translate("SceneFileMenus", "Save changes to %1?").arg(name),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        return Save();
    }
    return answer == QMessageBox::Discard;
}

bool TSceneFileMenus::Open(const QString& path)
{
    std::string error;
    if (!FModel->OpenScene(path.toStdString(), error)) {
        QMessageBox::warning(&FWindow, QStringLiteral("Ferrovane"),
                             QCoreApplication::translate("SceneFileMenus", "The scene cannot be opened.\n%1").arg(QString::fromStdString(error)));
        return false;
    }
    ShowUndoState();
    return true;
}

bool TSceneFileMenus::Save()
{
    if (FModel->ScenePath().empty()) {
        return SaveAs();
    }
    std::string error;
    if (!FModel->SaveScene(FModel->ScenePath(), error)) {
        QMessageBox::warning(&FWindow, QStringLiteral("Ferrovane"),
                             QCoreApplication::translate("SceneFileMenus", "The scene was not saved.\n%1").arg(QString::fromStdString(error)));
        return false;
    }
    ShowUndoState();
    return true;
}

bool TSceneFileMenus::SaveAs()
{
    QString path = QFileDialog::getSaveFileName(&FWindow, QCoreApplication::translate("SceneFileMenus", "Save Scene As"), QString::fromStdString(FModel->ScenePath()),
                                                SceneFilter());
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".ferrovane");
    }
    std::string error;
    if (!FModel->SaveScene(path.toStdString(), error)) {
        QMessageBox::warning(&FWindow, QStringLiteral("Ferrovane"),
                             QCoreApplication::translate("SceneFileMenus", "The scene was not saved.\n%1").arg(QString::fromStdString(error)));
        return false;
    }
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
    QString format = QFileInfo(path).suffix().toLower();
    if (format != QStringLiteral("png") && format != QStringLiteral("bmp")) {
        format = filter.contains(QStringLiteral("bmp")) ? QStringLiteral("bmp") : QStringLiteral("png");
        path += QLatin1Char('.') + format;
    }
    // Encoded in memory first, then written whole or not at all like every other output.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::string error = "the picture could not be encoded";
    if (!FPicture().save(&buffer, format.toLatin1().constData()) ||
        !WriteFileAtomically(path.toStdString(), bytes.constData(), static_cast<size_t>(bytes.size()), nullptr, 0,
                             &error)) {
        QMessageBox::warning(&FWindow, QStringLiteral("Ferrovane"),
                             QCoreApplication::translate("SceneFileMenus", "The picture was not saved.\n%1: %2").arg(path, QString::fromStdString(error)));
    }
}
