// The main window's controls and handlers on Qt's offscreen platform: the start state, the reset
// confirmation, compass mode, the filings tools, the buttons that follow the bench after presets
// and resets, the pointer events Qt delivers (double clicks, lost grabs) and quick presses.
#include "AppTestSupport.h"

#include "objects/FieldTables.h"
#include "window/ControlTable.h"
#include "window/WindowModel.h"
#include "scenes/PresetScenes.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QKeySequence>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// The rotation a magnet has after exactly one reversal by double click. It is compared exactly,
// not within a tolerance.
constexpr double HalfTurn = std::numbers::pi;

// Looks a tool button up by its object name. A missing name stops the whole test run with qFatal,
// so callers can dereference the result without a check.
QToolButton* Button(const TFerrovane& window, const char* name)
{
    QToolButton* button = window.findChild<QToolButton*>(QString::fromLatin1(name));
    if (button == nullptr) {
        qFatal("no button %s", name);
    }
    return button;
}

// Answers the next modal dialog with `answer` by clicking its button, as a user would.
void AnswerNextDialog(QMessageBox::StandardButton answer, QString* question)
{
    // A polling timer is needed because the dialog is modal: the button's click() does not return
    // until the dialog closes, and this timer fires inside the dialog's own event loop. It has no
    // parent and removes itself with deleteLater once it has answered.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, question] {
        // Ticks that find no QMessageBox as the active modal widget do nothing. The timer keeps
        // polling every 10 ms until one appears.
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        // Stopped before answering, so the answer is given to one dialog only.
        timer->stop();
        timer->deleteLater();
        *question = dialog->text();
        // The dialog's text is copied through `question` before the click. The caller's string
        // must therefore outlive the dialog.
        dialog->button(answer)->click();
    });
    timer->start();
}

} // namespace

// Each test function gets a new window from init() and loses it in cleanup(). Clicks, zoom and
// toggles from one test never carry into the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFerrovane> Window;

    TFerrovane& W() { return *Window; }
    QToolButton* B(const char* name) { return Button(*Window, name); }
    TPaintBox* Box() { return Window->PaintBox(); }

    // Triggers the first preset-menu action whose text equals `caption` exactly. If none matches,
    // QFAIL marks the test failed and returns from this helper only.
    void TriggerPreset(const QString& caption)
    {
        for (QAction* action : Window->PresetMenu()->actions()) {
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + caption));
    }

    // A press and a release at one point of the work area, with nothing in between.
    void ClickBox(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Both events carry the same modifiers and point. With no move between them, the pointer
        // never travels while pressed.
        SendMouse(Box(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
        SendMouse(Box(), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, modifiers);
    }

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
    }

    // Fails the test before it starts if StartFreshWindow reports false.
    void init() { QVERIFY(StartFreshWindow(Window)); }

    void cleanup() { Window.reset(); }

    // Declared under "private slots", so QTest runs these two like the others. Their bodies are
    // defined after the class.
    void LayoutHoldsAtTheMinimumSize();
    void ZoomFromTheViewMenuAndTheKeysIsKeptBetweenRuns();

    void StartStateOfEveryControl()
    {
        // One row of the expected start state. Rect is compared with geometry(), so it is in the
        // parent widget's coordinates.
        struct TControl {
            const char* Name;
            const char* Caption;
            QRect Rect;
            bool Toggle;
            bool Down;
            bool Visible;
            bool Enabled;
            Qt::ToolButtonStyle Style;
        };
        // Captions are compared exactly, trailing spaces included. UniformFlipBtn starts hidden
        // but enabled. AddingFilingsON and ClearFilings start hidden and disabled, and HasGridON
        // is the only button down.
        const TControl controls[] = {
            {"PresetsBtn", "Presets", {8, 8, 94, 33}, false, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"AddMagnetClick", "Magnet  ", {8, 64, 94, 33}, false, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"AddCompass", "Compass", {8, 97, 94, 34}, true, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"AddWire", "Wire       ", {8, 131, 94, 34}, false, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"AddSolonoid", "Coil         ", {8, 165, 94, 34}, false, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"AddMotorBtn", "Motor       ", {8, 199, 94, 34}, false, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"AddUniformField", "Uniform  ", {8, 233, 94, 34}, true, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"UniformFlipBtn", "Reverse", {8, 267, 94, 34}, false, false, false, true, Qt::ToolButtonTextBesideIcon},
            {"MoveBTN", "Move", {8, 512, 94, 49}, true, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"CopyToCliboardBtn", "Copy", {8, 567, 94, 47}, false, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"HasGridON", "", {867, 8, 88, 69}, true, true, true, true, Qt::ToolButtonIconOnly},
            {"FieldStrengthON", "", {867, 81, 88, 69}, true, false, true, true, Qt::ToolButtonIconOnly},
            {"FieldLinesOn", "", {867, 154, 88, 69}, true, false, true, true, Qt::ToolButtonIconOnly},
            {"IronFilingsON", "", {867, 227, 88, 69}, true, false, true, true, Qt::ToolButtonIconOnly},
            {"AddingFilingsON", "", {867, 300, 44, 44}, true, false, false, false, Qt::ToolButtonIconOnly},
            {"ClearFilings", "", {911, 300, 44, 44}, false, false, false, false, Qt::ToolButtonIconOnly},
            {"ClearAllBtn", "Reset", {867, 568, 88, 46}, false, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"LabelsON", "Labels", {867, 352, 88, 34}, true, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"ProbeON", "Probe", {867, 388, 88, 34}, true, false, true, true, Qt::ToolButtonTextBesideIcon},
            {"ProjectorON", "Projector", {867, 424, 88, 34}, true, false, true, true, Qt::ToolButtonTextBesideIcon},
        };
        // The window must have no tool buttons besides these rows. Adding a button means adding
        // its row here.
        QCOMPARE(W().findChildren<QToolButton*>().size(), qsizetype(std::size(controls)));
        for (const TControl& c : controls) {
            QToolButton* button = B(c.Name);
            const QByteArray name(c.Name);
            QVERIFY2(button->text() == QString::fromLatin1(c.Caption), name);
            QVERIFY2(button->geometry() == c.Rect, name);
            QVERIFY2(button->isCheckable() == c.Toggle, name);
            QVERIFY2(button->isChecked() == c.Down, name);
            QVERIFY2(button->isVisible() == c.Visible, name);
            QVERIFY2(button->isEnabled() == c.Enabled, name);
            QVERIFY2(button->toolButtonStyle() == c.Style, name);
            QVERIFY2(button->autoRaise(), name);
            // Tab reaches every button; a click leaves the focus where it was (KeyboardTest).
            QVERIFY2(button->focusPolicy() == Qt::TabFocus, name);
            QVERIFY2(!button->toolTip().isEmpty(), name);
            QVERIFY2(!button->icon().isNull(), name);
        }
        QLabel* label = W().findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label != nullptr);
        // Label1 is placed at 8,432 but starts hidden.
        QVERIFY(label->isHidden());
        QCOMPARE(label->pos(), QPoint(8, 432));
        QCOMPARE(Box()->cursor().shape(), Qt::ArrowCursor);

        // The menu: the sixteen scenes in four groups, a separator, the File, Edit and View
        // submenus, "About" and "Help".
        QStringList entries;
        for (const QAction* action : W().PresetMenu()->actions()) {
            // Separators are written as "-" so they can be compared with the preset entries'
            // captions.
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QStringList expected;
        for (const TPresetEntry& entry : PresetMenuEntries()) {
            expected << QString::fromStdString(entry.Caption);
        }
        expected << QStringLiteral("-") << QStringLiteral("&File") << QStringLiteral("&Edit") << QStringLiteral("&View")
                 << QStringLiteral("About") << QStringLiteral("Help");
        QCOMPARE(entries, expected);
        // Four separators in total: one appended above before File, so three must come from the
        // preset entries between their four groups. The count 25 is 16 scenes + 3 group separators
        // + 1 separator + File, Edit, View, About and Help.
        QCOMPARE(entries.count(QStringLiteral("-")), 4);
        QCOMPARE(entries.size(), 25);

        // Presets opens the menu under the button, without waiting for it to close.
        W().move(10, 10); // so that the menu fits on the small offscreen screen
        B("PresetsBtn")->click();
        // Visible right after click() returns: the button shows the menu without blocking in its
        // event loop.
        QVERIFY(W().PresetMenu()->isVisible());
        // The offset 33 is the Presets button's height from its 94 x 33 rect, so the menu's top
        // edge is the button's bottom edge.
        QCOMPARE(W().PresetMenu()->pos(), B("PresetsBtn")->mapToGlobal(QPoint(0, 33)));
        W().PresetMenu()->hide();
    }

    void ResetAnsweredNoChangesNothingAndYesLeavesOneMagnet()
    {
        // A busy scene: a uniform field, motion, field lines and filings on, a wire.
        B("AddUniformField")->click();
        B("FieldLinesOn")->click();
        B("IronFilingsON")->click();
        B("AddWire")->click();
        B("MoveBTN")->click();
        TBenchSnapshot before;
        AFTER_NEXT_BATCH(W(), before);
        // Three objects: the start magnet plus what the uniform-field and wire clicks added.
        QCOMPARE(before.Objects.size(), std::size_t{3});
        // The second snapshot is taken with motion off. Its positions then stay valid for the
        // comparison after the dialog.
        B("MoveBTN")->click(); // motion off again, so the scene stays put
        AFTER_NEXT_BATCH(W(), before);

        QString question;
        // The answer must be armed before the click, because the click blocks until the dialog is
        // closed.
        AnswerNextDialog(QMessageBox::No, &question);
        B("ClearAllBtn")->click();
        QCOMPARE(question, QStringLiteral("Are you sure you want to reset everything?"));
        TBenchSnapshot after;
        AFTER_NEXT_BATCH(W(), after);
        // Answering No keeps the objects and every view toggle, including the filings tool that
        // the filings toggle revealed.
        QCOMPARE(after.Objects.size(), before.Objects.size());
        QVERIFY(after.HasUniformField && after.HasFieldLines && after.HasIronFilings && after.HasGrid);
        QVERIFY(B("FieldLinesOn")->isChecked() && B("IronFilingsON")->isChecked() && B("HasGridON")->isChecked());
        QVERIFY(B("AddingFilingsON")->isVisible());

        // Motion is switched back on first, so the Yes reset must also be seen clearing
        // MovementON.
        B("MoveBTN")->click();
        AnswerNextDialog(QMessageBox::Yes, &question);
        B("ClearAllBtn")->click();
        AFTER_NEXT_BATCH(W(), after);
        QCOMPARE(after.Objects.size(), std::size_t{1});
        QCOMPARE(after.Objects[0].Kind, TObjectKind::Magnet);
        // The start magnet's centre, the same point the pointer tests below press on.
        QCOMPARE(after.Objects[0].CentreX, 376.0);
        QCOMPARE(after.Objects[0].CentreY, 303.0);
        QCOMPARE(after.Objects[0].Rotation, 0.0);
        QVERIFY(after.NoVisualisation());
        QVERIFY(!after.MovementON && !after.HasUniformField && after.Filings == 0);
        for (const char* name : {"HasGridON", "FieldStrengthON", "FieldLinesOn", "IronFilingsON", "AddingFilingsON",
                                 "MoveBTN", "AddUniformField"}) {
            QVERIFY2(!B(name)->isChecked(), name);
        }
        QVERIFY(B("UniformFlipBtn")->isHidden());
        // After the reset, the two filings tools are both hidden and disabled again, as at start.
        QVERIFY(B("AddingFilingsON")->isHidden() && !B("AddingFilingsON")->isEnabled());
        QVERIFY(B("ClearFilings")->isHidden() && !B("ClearFilings")->isEnabled());
    }

    void DoubleClickQueuesItsPressSoEveryReleaseHasOne_data()
    {
        // realSequence true sends the four events a windowing system delivers for a double click.
        // False leaves the event sequence to QTest::mouseDClick and adds one release.
        QTest::addColumn<bool>("realSequence");
        QTest::newRow("press, release, double click, release") << true;
        QTest::newRow("QTest::mouseDClick alone, then a release") << false;
    }

    // The rules themselves are tested on the window model; here, that the widgets show the model's
    // states after each click and after each batch, and the work area its pointer shape.
    void WidgetsFollowTheModel()
    {
        // Compares every control row's button with the model's state for that row, and the work
        // area's cursor with the model's pointer shape. A failed QVERIFY2 inside the lambda
        // returns from the lambda only.
        auto expectMirror = [&](const QString& step) {
            for (const TControlRow& row : ControlTable()) {
                const TControlState& state = W().Model().ControlState(row.Id);
                QToolButton* button = B(row.Name);
                const QString where = step + QStringLiteral(": ") + QString::fromLatin1(row.Name);
                QVERIFY2(button->isChecked() == state.Down, qPrintable(where));
                QVERIFY2(button->isHidden() == !state.Visible, qPrintable(where));
                QVERIFY2(button->isEnabled() == state.Enabled, qPrintable(where));
            }
            const Qt::CursorShape shape =
                W().Model().PointerShape() == TPointerShape::Cross ? Qt::CrossCursor : Qt::ArrowCursor;
            QVERIFY2(Box()->cursor().shape() == shape, qPrintable(step));
        };
        // Plain names are button object names to click. A "menu:" prefix picks a preset by the
        // caption after those five characters. Some steps repeat, so both directions of a toggle
        // are checked.
        const QStringList steps = {
            "AddCompass",      "AddMagnetClick", "AddCompass",      "IronFilingsON",
            "AddingFilingsON", "AddingFilingsON", "IronFilingsON",  "AddUniformField",
            "UniformFlipBtn",  "MoveBTN",        "FieldStrengthON", "menu:Motor turning in uniform field",
            "HasGridON",       "AddUniformField", "menu:Bar magnets - inline - opposites"};
        for (const QString& step : steps) {
            if (step.startsWith(QStringLiteral("menu:"))) {
                TriggerPreset(step.mid(5));
            } else {
                B(qPrintable(step))->click();
            }
            expectMirror(step);
            // Needed because a failure inside expectMirror does not end the test function on its
            // own.
            if (QTest::currentTestFailed()) {
                return;
            }
            TBenchSnapshot bench;
            AFTER_NEXT_BATCH(W(), bench);
            // Checked a second time once a batch has run, so state changed by the scene step must
            // still match the widgets.
            expectMirror(step + QStringLiteral(", after the batch"));
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    void DoubleClickQueuesItsPressSoEveryReleaseHasOne()
    {
        QFETCH(bool, realSequence);
        const QPoint magnet(376, 303);
        // The last position the window saw is elsewhere, on empty bench.
        SendMouse(Box(), QEvent::MouseMove, QPoint(600, 500), Qt::NoButton, Qt::NoButton);
        TBenchSnapshot bench;
        AFTER_NEXT_BATCH(W(), bench);

        if (realSequence) {
            SendMouse(Box(), QEvent::MouseButtonPress, magnet, Qt::LeftButton, Qt::LeftButton);
            SendMouse(Box(), QEvent::MouseButtonRelease, magnet, Qt::LeftButton, Qt::NoButton);
            SendMouse(Box(), QEvent::MouseButtonDblClick, magnet, Qt::LeftButton, Qt::LeftButton);
            SendMouse(Box(), QEvent::MouseButtonRelease, magnet, Qt::LeftButton, Qt::NoButton);
            // The double-click event queues a DoubleClick and then a Down of its own. The second
            // release therefore pairs with a press.
            QCOMPARE(QueuedNames(W()), QStringList({"Down", "Up", "DoubleClick", "Down", "Up"}));
        } else {
            QTest::mouseDClick(Box(), Qt::LeftButton, Qt::NoModifier, magnet);
            // Here the queue holds only DoubleClick and Down, and the area stays pressed until the
            // release sent next.
            QCOMPARE(QueuedNames(W()), QStringList({"DoubleClick", "Down"}));
            QVERIFY(Box()->Pressed());
            QTest::mouseRelease(Box(), Qt::LeftButton, Qt::NoModifier, magnet);
        }
        AFTER_NEXT_BATCH(W(), bench);
        QCOMPARE(bench.Objects.size(), std::size_t{1});
        // One reversal only. A second DoubleClick, or a Down read as another double click, would
        // change the angle again.
        QCOMPARE(bench.Objects[0].Rotation, HalfTurn); // reversed once, where the double click was
        // Both press flags are clear after the final release, in both rows.
        QVERIFY(!bench.OMouseDown && !bench.MouseDown);
        QVERIFY(bench.Objects[0].Selected);

        // No drag is left behind: a later move with no button down leaves the magnet in place.
        SendMouse(Box(), QEvent::MouseMove, QPoint(500, 400), Qt::NoButton, Qt::NoButton);
        TBenchSnapshot later;
        AFTER_NEXT_BATCH(W(), later);
        QCOMPARE(later.Objects[0].Left, bench.Objects[0].Left);
        QCOMPARE(later.Objects[0].Top, bench.Objects[0].Top);
    }

    void PointerMovesQueueACommandEachPressedOrNot()
    {
        // Four moves with no button queue four Move commands. Moves are not merged.
        for (int i = 0; i < 4; ++i) {
            SendMouse(Box(), QEvent::MouseMove, QPoint(50 + i, 60), Qt::NoButton, Qt::NoButton);
        }
        QCOMPARE(QueuedNames(W()), QStringList({"Move", "Move", "Move", "Move"}));
        const int frames = Box()->FramesPresented();
        TBenchSnapshot bench;
        // Two batches are run so any frame the moves might cause has had its chance to be
        // presented.
        AFTER_NEXT_BATCH(W(), bench);
        AFTER_NEXT_BATCH(W(), bench);
        QCOMPARE(Box()->FramesPresented(), frames); // moves without a press draw nothing
    }

    void ALostReleaseEndsTheDrag_data()
    {
        // Three ways a drag can lose its release: 0, a move without buttons; 1, an ungrab event;
        // 2, another window taking the activation.
        QTest::addColumn<int>("how");
        QTest::newRow("a move arrives with no button down") << 0;
        QTest::newRow("the pointer grab is taken away") << 1;
        QTest::newRow("the window is deactivated") << 2;
    }

    void ALostReleaseEndsTheDrag()
    {
        QFETCH(int, how);
        // Pressed at the magnet's centre and dragged by 20, 10. The snapshot shows the centre
        // followed the pointer to x 396.
        SendMouse(Box(), QEvent::MouseButtonPress, QPoint(376, 303), Qt::LeftButton, Qt::LeftButton);
        SendMouse(Box(), QEvent::MouseMove, QPoint(396, 313), Qt::NoButton, Qt::LeftButton);
        TBenchSnapshot dragging;
        AFTER_NEXT_BATCH(W(), dragging);
        QVERIFY(dragging.OMouseDown);
        QCOMPARE(dragging.Objects[0].CentreX, 396.0);

        switch (how) {
        case 0:
            // Nothing extra: the move sent after the switch has no button down, which alone must
            // end the drag.
            break; // the move below carries no button
        case 1: {
            QEvent ungrab(QEvent::UngrabMouse);
            // Sent straight to the area. Pressed() clears at once, before any batch runs.
            QApplication::sendEvent(Box(), &ungrab);
            QVERIFY(!Box()->Pressed());
            break;
        }
        case 2: {
            // Another window takes the activation (and with it the pointer).
            auto* other = new QWidget;
            // Deleted when closed at the end of this case. It lives only long enough to take the
            // activation.
            other->setAttribute(Qt::WA_DeleteOnClose);
            other->show();
            QApplication::setActiveWindow(other);
            QVERIFY(QTest::qWaitFor([&] { return !W().isActiveWindow(); }, 10000));
            QVERIFY(!Box()->Pressed());
            other->close();
            break;
        }
        }
        // This move has no button, and the checks below show the magnet does not follow it: the
        // drag ended at 396, 313, where the pointer last was while pressed.
        SendMouse(Box(), QEvent::MouseMove, QPoint(500, 400), Qt::NoButton, Qt::NoButton);
        TBenchSnapshot after;
        AFTER_NEXT_BATCH(W(), after);
        QVERIFY(!after.OMouseDown && !after.MouseDown);
        QCOMPARE(after.Objects[0].CentreX, 396.0); // ended where the pointer last was
        QCOMPARE(after.Objects[0].CentreY, 313.0);
        QVERIFY(!Box()->Pressed());
    }

    // The field probe follows the pointer over the work area, with no button down, is drawn there,
    // and is gone when the pointer leaves the area.
    void TheProbeFollowsThePointerAndLeavesWithIt()
    {
        B("ProbeON")->click();
        // The model's live bench, not a snapshot. The probe fields are read right after the move,
        // with no batch in between, so the probe updates during the move event itself.
        const TMagnetBench& bench = W().Model().Bench();
        QVERIFY(bench.ProbeOn());
        TBenchSnapshot before;
        AFTER_NEXT_BATCH(W(), before);
        const int frames = Box()->FramesPresented();
        SendMouse(Box(), QEvent::MouseMove, QPoint(50, 60), Qt::NoButton, Qt::NoButton);
        QCOMPARE(bench.ProbeX(), 50);
        QCOMPARE(bench.ProbeY(), 60);
        QVERIFY(bench.ProbeInside());
        // A new frame must appear for a move with no button when the probe is on.
        // PointerMovesQueueACommandEachPressedOrNot shows that without the probe such moves draw
        // nothing.
        QVERIFY(QTest::qWaitFor([&] { return Box()->FramesPresented() > frames; }, 30000));
        TBenchSnapshot hovering;
        AFTER_NEXT_BATCH(W(), hovering);
        QVERIFY(!hovering.MouseDown && !hovering.OMouseDown);

        QEvent leave(QEvent::Leave);
        // Leave is handled at once: ProbeInside is false straight after it.
        QApplication::sendEvent(Box(), &leave);
        QVERIFY(!bench.ProbeInside());
    }
};

void MainWindowTest::LayoutHoldsAtTheMinimumSize()
{
    // The window cannot be made smaller than the table's minimum, and there every control keeps
    // its whole picture and caption and overlaps nothing.
    const TLayoutSize minimum = MinClientSize();
    QCOMPARE(W().minimumSize(), QSize(minimum.Width, minimum.Height));
    // Asking for 320 x 240 leaves the window at its minimum size, as the next line checks.
    W().resize(320, 240);
    QCOMPARE(W().size(), QSize(minimum.Width, minimum.Height));
    const QRect area = Box()->geometry();
    QVERIFY(area.width() > 0 && area.height() > 0);
    std::vector<QToolButton*> buttons;
    for (const TControlRow& row : ControlTable()) {
        buttons.push_back(B(row.Name));
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        QToolButton* button = buttons[i];
        const QByteArray name = button->objectName().toLatin1();
        const QRect r = button->geometry();
        QVERIFY2(QRect(QPoint(0, 0), W().size()).contains(r), name);
        QVERIFY2(!r.intersects(area), name);
        // Starting j after i checks each pair of buttons once.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            QVERIFY2(!r.intersects(buttons[j]->geometry()), name + " and " + buttons[j]->objectName().toLatin1());
        }
        // The style's own size for the picture and the caption as drawn (without its trailing
        // spaces) fits: nothing is elided or cut.
        QToolButton probe;
        probe.setFont(button->font());
        probe.setIcon(button->icon());
        probe.setIconSize(button->iconSize());
        probe.setToolButtonStyle(button->toolButtonStyle());
        probe.setAutoRaise(true);
        probe.setText(button->text().trimmed());
        const QSize wanted = probe.sizeHint();
        QVERIFY2(wanted.width() <= r.width() && wanted.height() <= r.height(),
                 name + " wants " + QByteArray::number(wanted.width()) + "x" + QByteArray::number(wanted.height()));
        const QString caption = button->text().trimmed();
        if (!caption.isEmpty()) {
            const int captionWidth = button->fontMetrics().horizontalAdvance(caption);
            // Strictly less: the icon width plus the trimmed caption's pixel width must leave at
            // least one pixel of the button's width.
            QVERIFY2(button->iconSize().width() + captionWidth < r.width(), name);
        }
    }
}

void MainWindowTest::ZoomFromTheViewMenuAndTheKeysIsKeptBetweenRuns()
{
    QMenu* view = W().ViewMenu();
    QVERIFY(view != nullptr);
    // Finds actions by object name. A missing name gives null, which the next line catches.
    const auto action = [view](const char* name) { return view->findChild<QAction*>(QLatin1String(name)); };
    QVERIFY(action("ZoomIn") && action("ZoomOut") && action("ZoomReset") && action("Zoom150"));
    QCOMPARE(action("ZoomIn")->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
    QCOMPARE(action("ZoomReset")->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    QVERIFY(action("Zoom100")->isChecked());
    // Zoom out is disabled at 100 %, so 100 % is the lowest zoom.
    QVERIFY(!action("ZoomOut")->isEnabled());

    // A fixed window size makes the work area's size known. `shown` is that size before zooming.
    W().resize(1000, 700);
    const QSize shown = Box()->size();
    W().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(&W(), Qt::Key_Plus, Qt::ControlModifier);
    // Ctrl++ and Ctrl+= are both zoom-in steps: 100 to 150, then 150 to 200.
    QTest::keyClick(&W(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(W().Model().Zoom(), Zoom200);
    QVERIFY(action("Zoom200")->isChecked());
    QVERIFY(!action("Zoom100")->isChecked());
    // At 200 % the paint area is the shown size halved with integer division, for example 801 wide
    // gives 400.
    QCOMPARE(Box()->AreaSize(), (TPaintAreaSize{shown.width() / 2, shown.height() / 2}));
    // The frame of the halved bench is shown at the area's full size.
    QVERIFY(QTest::qWaitFor([&] { return W().SurfaceSize() == Box()->AreaSize(); }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return Box()->ShownImage().size() == shown; }, 30000));
    // The new zoom is written to the settings as soon as it changes, not when the window closes.
    QCOMPARE(QSettings(QStringLiteral("Ferrovane"), QStringLiteral("Ferrovane")).value("view/zoomPercent").toInt(), 200);

    QTest::keyClick(&W(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(W().Model().Zoom(), Zoom150);
    // At 150 % the area is two thirds of the shown size, multiplied before dividing. For example,
    // 800 wide gives 1600 / 3 = 533.
    QCOMPARE(Box()->AreaSize(), (TPaintAreaSize{shown.width() * 2 / 3, shown.height() * 2 / 3}));

    // The next run starts at the saved zoom, and Ctrl+0 goes back to 100 %.
    Window.reset();
    Window = std::make_unique<TFerrovane>();
    // The new window reads the saved 150 % when it is constructed, before it is shown.
    QCOMPARE(W().Model().Zoom(), Zoom150);
    Window->ShowCentred();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(&W(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(W().Model().Zoom(), Zoom100);
    // Ctrl+0 also writes 100 back. The next window, in this test or in cleanup's successors,
    // starts at 100 %.
    QCOMPARE(QSettings(QStringLiteral("Ferrovane"), QStringLiteral("Ferrovane")).value("view/zoomPercent").toInt(), 100);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
