// The File and Edit menus on Qt's offscreen platform: Undo names its step and takes it back, Open
// puts a saved scene on the bench with a new history and refuses a bad one without touching the
// bench. Open Recent lists the files last opened or saved; Export Picture writes the bench at its
// own size, whatever the zoom.
#include "AppTestSupport.h"

#include "SceneFileMenus.h"

#include "bench/MagnetBench.h"
#include "objects/FieldTables.h"
#include "window/Zoom.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdint>

namespace {

QAction* Action(const QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }

// The number of objects on the bench after every command queued so far has run.
size_t ObjectCount(TFerrovane& window)
{
    std::atomic<int> count{-1};
    window.InspectAfterNextBatch([&count](const TMagnetBench& bench) { count = static_cast<int>(bench.Objects().size()); });
    const bool ran = QTest::qWaitFor([&] { return count >= 0; }, 30000);
    return ran ? static_cast<size_t>(count.load()) : SIZE_MAX;
}

// Clicks the default button of the next message box, as a user who reads it and goes on.
void AnswerNextMessageBox()
{
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->accept();
        }
    });
}

// The zoom the next window starts with, through the user's (here the tests' private) settings.
void SaveZoom(TZoom zoom)
{
    QSettings(QStringLiteral("Ferrovane"), QStringLiteral("Ferrovane")).setValue(QStringLiteral("view/zoomPercent"), zoom.Percent());
}

// The files the Open Recent menu offers once it is about to be shown, in its order.
QStringList RecentEntries(QMenu* recent)
{
    emit recent->aboutToShow();
    QStringList files;
    for (QAction* action : recent->actions()) {
        if (action->objectName() == QStringLiteral("RecentFile")) {
            files.append(action->data().toString());
        }
    }
    return files;
}

} // namespace

class SceneFileMenusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
        TSceneFileMenus::ClearRecentFiles();
    }

    void cleanup()
    {
        SaveZoom(Zoom100);
        TSceneFileMenus::ClearRecentFiles();
    }

    void UndoSaveAndOpenThroughTheMenus()
    {
        TFerrovane window;
        window.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TSceneFileMenus* files = window.SceneFiles();
        QVERIFY(files != nullptr);
        QAction* undo = Action(files->EditMenu(), "Undo");
        QVERIFY(undo != nullptr && !undo->isEnabled());

        window.Model().Click(TControlId::AddMagnetClick);
        QCOMPARE(ObjectCount(window), size_t{2});
        QVERIFY(QTest::qWaitFor([&] { return undo->isEnabled(); }, 30000));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Add Magnet"));
        QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        undo->trigger();
        QCOMPARE(ObjectCount(window), size_t{1});

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lesson.ferrovane"));
        std::string error;
        window.Model().Click(TControlId::AddWire);
        QCOMPARE(ObjectCount(window), size_t{2});
        QVERIFY(window.Model().SaveScene(path.toStdString(), error));
        QVERIFY(!window.Model().Modified());

        QFile bad(dir.filePath(QStringLiteral("bad.ferrovane")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\"format\": \"ferrovane-scene\", \"version\": 99}");
        bad.close();
        AnswerNextMessageBox();
        QVERIFY(!files->Open(bad.fileName()));
        QCOMPARE(ObjectCount(window), size_t{2});

        window.Model().Click(TControlId::AddMotorBtn);
        QCOMPARE(ObjectCount(window), size_t{3});
        QVERIFY(files->Open(path));
        QCOMPARE(ObjectCount(window), size_t{2});
        QVERIFY(QTest::qWaitFor([&] { return !undo->isEnabled(); }, 30000));

        // A file dropped on the window, after the question about the unsaved motor.
        window.Model().Click(TControlId::AddMotorBtn);
        QCOMPARE(ObjectCount(window), size_t{3});
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Discard)->click();
            }
        });
        QApplication::sendEvent(&window, &drop);
        QCOMPARE(ObjectCount(window), size_t{2});
    }

    void OpenRecentListsTheLastFilesOpenedOrSaved()
    {
        TFerrovane window;
        window.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TSceneFileMenus* files = window.SceneFiles();
        QMenu* recent = files->RecentMenu();
        QVERIFY(recent != nullptr && files->FileMenu()->actions().contains(recent->menuAction()));
        QCOMPARE(RecentEntries(recent), QStringList());

        // Ten files with the start magnet and a wire: the first saved through the menu's Save,
        // the others opened one after the other.
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 10; ++i) {
            paths.append(QDir(dir.path()).absoluteFilePath(QStringLiteral("scene%1.ferrovane").arg(i)));
        }
        window.Model().Click(TControlId::AddWire);
        QCOMPARE(ObjectCount(window), size_t{2});
        std::string error;
        QVERIFY(window.Model().SaveScene(paths[0].toStdString(), error));
        QVERIFY(files->Save());
        QCOMPARE(TSceneFileMenus::RecentFiles(), QStringList{paths[0]});
        for (int i = 1; i < 10; ++i) {
            QVERIFY(QFile::copy(paths[0], paths[i]));
            QVERIFY(files->Open(paths[i]));
        }
        // Most recent first, eight at most; opening a listed file again moves it to the front.
        QCOMPARE(RecentEntries(recent), (QStringList{paths[9], paths[8], paths[7], paths[6], paths[5], paths[4], paths[3], paths[2]}));
        QVERIFY(files->Open(paths[4]));
        QCOMPARE(ObjectCount(window), size_t{2});
        QCOMPARE(RecentEntries(recent), (QStringList{paths[4], paths[9], paths[8], paths[7], paths[6], paths[5], paths[3], paths[2]}));

        // A file that is gone is dropped when the menu is shown, from the settings too.
        QVERIFY(QFile::remove(paths[9]));
        const QStringList left{paths[4], paths[8], paths[7], paths[6], paths[5], paths[3], paths[2]};
        QCOMPARE(RecentEntries(recent), left);
        QCOMPARE(TSceneFileMenus::RecentFiles(), left);

        // Choosing an entry over unsaved changes asks first, as Open… does, then opens it.
        window.Model().Click(TControlId::AddMotorBtn);
        QCOMPARE(ObjectCount(window), size_t{3});
        QAction* entry = nullptr;
        for (QAction* action : recent->actions()) {
            if (action->data().toString() == paths[6]) {
                entry = action;
            }
        }
        QVERIFY(entry != nullptr);
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                box->button(QMessageBox::Discard)->click();
            }
        });
        entry->trigger();
        QVERIFY(asked);
        QCOMPARE(ObjectCount(window), size_t{2});
        QCOMPARE(QString::fromStdString(window.Model().ScenePath()), paths[6]);
        QCOMPARE(TSceneFileMenus::RecentFiles().value(0), paths[6]);

        QAction* clear = recent->findChild<QAction*>(QStringLiteral("ClearRecent"));
        QVERIFY(clear != nullptr && clear->isEnabled());
        clear->trigger();
        QCOMPARE(RecentEntries(recent), QStringList());
        QVERIFY(!recent->findChild<QAction*>(QStringLiteral("ClearRecent"))->isEnabled());
    }

    void ExportPictureWritesTheBenchAtItsOwnSize()
    {
        SaveZoom(Zoom200);
        TFerrovane window;
        window.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TPaintBox* box = window.PaintBox();
        QVERIFY(QTest::qWaitFor([&] { return !box->ShownImage().isNull(); }, 30000));
        const QImage shown = box->ShownImage().convertToFormat(QImage::Format_RGB32);
        const QSize bench(window.SurfaceSize().Width, window.SurfaceSize().Height);
        QCOMPARE(bench, QSize(box->ShownWidth() / 2, box->ShownHeight() / 2));

        QTemporaryDir dir;
        struct TCase {
            const char* Name;
            const char* Format;
        };
        for (const TCase& c : {TCase{"bench.png", "png"}, TCase{"bench.bmp", "bmp"}}) {
            const QString path = dir.filePath(QString::fromLatin1(c.Name));
            window.SceneFiles()->ExportPicture(path, QString::fromLatin1(c.Format));
            QVERIFY(QTest::qWaitFor([&] { return QFile::exists(path); }, 30000));
            const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(picture.size(), bench);
            // At 200 % every bench pixel is shown as two by two of the same colour.
            for (const QPoint at : {QPoint(0, 0), QPoint(bench.width() / 2, bench.height() / 2), QPoint(bench.width() - 1, bench.height() - 1)}) {
                QCOMPARE(picture.pixel(at), shown.pixel(at * 2));
            }
        }
    }
};

QTEST_MAIN(SceneFileMenusTest)
#include "SceneFileMenusTest.moc"
