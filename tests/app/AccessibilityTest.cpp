// What the window tells a screen reader and the user besides its pictures, read the way assistive
// technology reads it (QAccessible): every control's name and description from the control table,
// the bench's name and its scene summary as the scene changes; the notice after Copy, which never
// blocks; the busy pointer.
#include "AppTestSupport.h"

#include "BusyPointer.h"
#include "NoticeLabel.h"

#include "objects/FieldTables.h"
#include "window/ControlTable.h"
#include "window/SceneSummary.h"
#include "window/WindowModel.h"

#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

#include <memory>

namespace {

// The accessible interface of `widget`, as a screen reader gets it.
QAccessibleInterface* Accessible(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr) {
        qFatal("no accessible interface");
    }
    return face;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFerrovane> Window;

    TFerrovane& W() { return *Window; }
    TPaintBox* Box() { return Window->PaintBox(); }
    QToolButton* B(TControlId id) { return Window->Button(id); }

    // Waits for the batch that runs what was queued so far; SyncToMB has run at its end.
    void Batch()
    {
        TBenchSnapshot snapshot;
        AFTER_NEXT_BATCH(W(), snapshot);
    }

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
    }

    void init() { QVERIFY(StartFreshWindow(Window)); }

    void cleanup() { Window.reset(); }

    void EveryControlHasTheTablesNameAndDescription()
    {
        for (const TControlRow& row : ControlTable()) {
            const QByteArray name(row.Name);
            QAccessibleInterface* face = Accessible(B(row.Id));
            const QString accessibleName = face->text(QAccessible::Name);
            const QString description = face->text(QAccessible::Description);
            QVERIFY2(!accessibleName.isEmpty() && !description.isEmpty(), name);
            QVERIFY2(accessibleName == QString::fromUtf8(row.AccessibleName), name);
            QVERIFY2(description == QString::fromUtf8(row.AccessibleDescription), name);
            QVERIFY2(face->role() == QAccessible::Button || face->role() == QAccessible::CheckBox, name);
        }
    }

    void TheBenchIsNamedAndSummarisesTheScene()
    {
        QAccessibleInterface* bench = Accessible(Box());
        QCOMPARE(bench->text(QAccessible::Name), QStringLiteral("Bench"));
        QCOMPARE(bench->text(QAccessible::Description), QStringLiteral("1 bar magnet; grid on; motion off"));

        // A wire, field lines and motion: the summary follows after the batch.
        B(TControlId::AddWire)->click();
        B(TControlId::FieldLinesOn)->click();
        B(TControlId::MoveBTN)->click();
        Batch();
        QCOMPARE(bench->text(QAccessible::Description),
                 QStringLiteral("1 bar magnet, 1 wire; field lines and grid on; motion on"));

        // A preset replaces the scene.
        for (QAction* action : W().PresetMenu()->actions()) {
            if (action->text() == QStringLiteral("Wire with compasses")) {
                action->trigger();
            }
        }
        Batch();
        QCOMPARE(bench->text(QAccessible::Description),
                 QStringLiteral("1 wire, 8 compasses; field not shown; motion off"));
    }

    void CopySaysSoWithoutADialog()
    {
        TNoticeLabel* notice = W().Notice();
        QVERIFY(notice != nullptr);
        QVERIFY(notice->isHidden());
        B(TControlId::CopyToCliboardBtn)->click();
        Batch();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Picture copied to the clipboard"));
        QCOMPARE(Accessible(notice)->text(QAccessible::Name), notice->text());
        // Nothing waits for an answer, and the bench under the notice still takes the pointer.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(Box()->geometry().contains(notice->geometry()));
        // It goes by itself.
        QVERIFY(QTest::qWaitFor([&] { return notice->isHidden(); }, 30000));
    }

    void BusyPointerShowsWhileWorkLastsAndGoesAtOnce()
    {
        // Without a grace time, so that the test waits for no clock.
        TBusyPointer busy(nullptr, 0);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        busy.SetWorking(true);
        QVERIFY(QTest::qWaitFor([&] { return busy.Shown(); }, 30000));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // Further reports of work keep it; one report of rest ends it at once.
        busy.SetWorking(true);
        QVERIFY(busy.Shown());
        busy.SetWorking(false);
        QVERIFY(!busy.Shown());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        // Work that ends before the grace time never shows it.
        TBusyPointer quick(nullptr, 60000);
        quick.SetWorking(true);
        quick.SetWorking(false);
        QCoreApplication::processEvents();
        QVERIFY(!quick.Shown());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
