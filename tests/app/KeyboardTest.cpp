// The keyboard in the Qt window: Tab and Shift+Tab go round every shown control and the work area,
// the focus can be seen, Space and Enter press the focused control, a click on a button leaves the
// focus on the work area, the bench's keys and the controls' shortcuts reach the scene through the
// model (the View menu's teaching aids show their toggles' keys without a second binding), and the
// tooltips name the keys.
#include "AppTestSupport.h"

#include "objects/FieldTables.h"
#include "window/ControlTable.h"
#include "window/WindowModel.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

#include <memory>
#include <numbers>

class KeyboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFerrovane> Window;

    TFerrovane& W() { return *Window; }
    QToolButton* B(const char* name) { return W().findChild<QToolButton*>(QString::fromLatin1(name)); }
    TPaintBox* Box() { return W().PaintBox(); }
    QString Focused() const
    {
        const QWidget* widget = QApplication::focusWidget();
        return widget != nullptr ? widget->objectName() : QStringLiteral("(none)");
    }
    // A key pressed and released where the focus is, as the keyboard delivers it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : &W(), key, modifiers);
    }
    // The bench after every key so far has run (see AFTER_NEXT_BATCH).
    TBenchSnapshot Bench()
    {
        TBenchSnapshot snapshot;
        bool ran = false;
        W().InspectAfterNextBatch([&](const TMagnetBench& bench) {
            snapshot = SnapshotOf(bench);
            ran = true;
        });
        if (!QTest::qWaitFor([&] { return ran; }, 30000)) {
            W().InspectAfterNextBatch(nullptr);
            qFatal("no synchronized step ran");
        }
        return snapshot;
    }
    // The colour of a window pixel as painted (the frame round the work area lies in the window).
    QColor WindowPixel(QPoint p) { return W().grab(QRect(p, QSize(1, 1))).toImage().pixelColor(0, 0); }

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
    }

    void init()
    {
        QSettings(QStringLiteral("Ferrovane"), QStringLiteral("Ferrovane")).remove(QStringLiteral("view/zoomPercent"));
        Window = std::make_unique<TFerrovane>();
        Window->ShowCentred();
        QApplication::setActiveWindow(Window.get());
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        QVERIFY(QTest::qWaitFor([&] { return Box()->FramesPresented() > 0; }, 30000));
    }

    void cleanup() { Window.reset(); }

    void TabGoesRoundEveryShownControlAndTheBenchAndTheFocusShows()
    {
        // The work area has the focus at start; the frame round it is drawn in the highlight
        // colour, outside the picture.
        QCOMPARE(Focused(), QStringLiteral("box"));
        const QPoint frame = Box()->geometry().topLeft() + QPoint(-2, 100);
        const QColor highlight = W().palette().color(QPalette::Highlight);
        QCOMPARE(WindowPixel(frame), highlight);

        const QStringList round = {
            QStringLiteral("HasGridON"),       QStringLiteral("FieldStrengthON"), QStringLiteral("FieldLinesOn"),
            QStringLiteral("IronFilingsON"),   QStringLiteral("LabelsON"),        QStringLiteral("ProbeON"),
            QStringLiteral("ProjectorON"),     QStringLiteral("ClearAllBtn"),     QStringLiteral("PresetsBtn"),
            QStringLiteral("AddMagnetClick"),  QStringLiteral("AddCompass"),      QStringLiteral("AddWire"),
            QStringLiteral("AddSolonoid"),     QStringLiteral("AddMotorBtn"),     QStringLiteral("AddUniformField"),
            QStringLiteral("MoveBTN"),         QStringLiteral("CopyToCliboardBtn"), QStringLiteral("box")};
        QStringList visited;
        for (qsizetype i = 0; i < round.size(); ++i) {
            Key(Qt::Key_Tab);
            visited << Focused();
        }
        QCOMPARE(visited, round);
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Focused(), QStringLiteral("CopyToCliboardBtn"));
        Key(Qt::Key_Tab);

        // Off the work area, its frame goes; a focused button looks different from itself unfocused.
        QToolButton* grid = B("HasGridON");
        const QImage unfocused = grid->grab().toImage();
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("HasGridON"));
        QVERIFY(WindowPixel(frame) != highlight);
        QVERIFY(grid->grab().toImage() != unfocused);

        // Shown controls join the round: with filings on, the shaker and the brush follow them.
        Key(Qt::Key_I);
        QTRY_VERIFY(B("AddingFilingsON")->isVisible());
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("IronFilingsON"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("AddingFilingsON"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("ClearFilings"));
    }

    void SpaceAndEnterPressTheFocusedControlAndAClickLeavesTheFocus()
    {
        // A click on a button does not take the focus from the work area.
        QTest::mouseClick(B("FieldStrengthON"), Qt::LeftButton);
        QCOMPARE(Focused(), QStringLiteral("box"));

        for (int i = 0; i < 3; ++i) {
            Key(Qt::Key_Tab); // grid, map, lines
        }
        QCOMPARE(Focused(), QStringLiteral("FieldLinesOn"));
        Key(Qt::Key_Space);
        QVERIFY(B("FieldLinesOn")->isChecked());
        QVERIFY(Bench().HasFieldLines);
        Key(Qt::Key_Return);
        QVERIFY(!B("FieldLinesOn")->isChecked());
        QVERIFY(!Bench().HasFieldLines);

        // Enter on a push button: one more magnet.
        // Back past the map, the grid and the work area, then up the left column to the magnet.
        for (int i = 0; i < 11; ++i) {
            Key(Qt::Key_Tab, Qt::ShiftModifier);
        }
        QCOMPARE(Focused(), QStringLiteral("AddMagnetClick"));
        Key(Qt::Key_Enter);
        QCOMPARE(Bench().Objects.size(), std::size_t{2});
    }

    void TheBenchKeysAndTheShortcutsReachTheScene()
    {
        QCOMPARE(Focused(), QStringLiteral("box"));
        const TBenchSnapshot start = Bench();
        QCOMPARE(start.Objects.size(), std::size_t{1});
        QVERIFY(!start.Objects[0].Selected);

        Key(Qt::Key_Space); // selects the magnet
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Key(Qt::Key_Up);
        Key(Qt::Key_R);
        TBenchSnapshot moved = Bench();
        QVERIFY(moved.Objects[0].Selected);
        QCOMPARE(moved.Objects[0].Left, start.Objects[0].Left + 10);
        QCOMPARE(moved.Objects[0].Top, start.Objects[0].Top - 1);
        QCOMPARE(moved.Objects[0].Rotation, std::numbers::pi / 12.0);

        Key(Qt::Key_Escape);
        QVERIFY(!Bench().Objects[0].Selected);
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Delete);
        QCOMPARE(Bench().Objects.size(), std::size_t{0});

        // A control's key clicks it once: Labels from its toggle's key, which the View menu shows
        // without binding it (Qt would take a second binding of one key as ambiguous and do nothing).
        QAction* labels = W().ViewMenu()->findChild<QAction*>(QStringLiteral("ViewLabels"));
        QVERIFY(labels != nullptr);
        QVERIFY(labels->shortcut().isEmpty());
        QVERIFY(labels->text().endsWith(QStringLiteral("\tL")));
        Key(Qt::Key_L);
        QVERIFY(B("LabelsON")->isChecked());
        QVERIFY(labels->isChecked());
        Key(Qt::Key_G);
        QVERIFY(!B("HasGridON")->isChecked());
        QVERIFY(!Bench().HasGrid);

        // F11 for the projector: full screen and back.
        Key(Qt::Key_F11);
        QVERIFY(W().windowState().testFlag(Qt::WindowFullScreen));
        Key(Qt::Key_F11);
        QVERIFY(!W().windowState().testFlag(Qt::WindowFullScreen));

        // Every tooltip names the control's key.
        for (const TControlRow& row : ControlTable()) {
            const QString tip = B(row.Name)->toolTip();
            QVERIFY2(tip.endsWith(QStringLiteral(" (%1)").arg(QString::fromLatin1(row.Shortcut))), row.Name);
        }
        QCOMPARE(B("FieldLinesOn")->toolTip(), QStringLiteral("Draw the field lines (F)"));
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
