// The File and Edit menus on Qt's offscreen platform: Undo names its step and takes it back, Open
// puts a saved scene on the bench with a new history and refuses a bad one without touching the
// bench.
#include "AppTestSupport.h"

#include "SceneFileMenus.h"

#include "bench/MagnetBench.h"
#include "objects/FieldTables.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>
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

} // namespace

class SceneFileMenusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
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
};

QTEST_MAIN(SceneFileMenusTest)
#include "SceneFileMenusTest.moc"
