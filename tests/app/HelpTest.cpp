// The help window: F1 and the menu's "Help" open it beside the bench without blocking it; it
// tells what every control does and which key presses it, the gestures, the keys and what the
// pictures mean (the legend); Escape closes it.
#include "AppTestSupport.h"

#include "HelpWindow.h"

#include "objects/FieldTables.h"
#include "window/ControlTable.h"
#include "window/HelpContent.h"
#include "window/Legend.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTextBrowser>

#include <memory>

class HelpTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFerrovane> Window;

    TFerrovane& W() { return *Window; }

    // The help window once it is shown, or null.
    THelpWindow* ShownHelp()
    {
        if (!QTest::qWaitFor([&] { return W().HelpWindow() != nullptr && W().HelpWindow()->isVisible(); }, 30000)) {
            return nullptr;
        }
        return W().HelpWindow();
    }

    void CloseWithEscape(THelpWindow* help)
    {
        QPointer<THelpWindow> watched(help);
        QTest::keyClick(help->Browser(), Qt::Key_Escape);
        // Closed at once; deleted when the event loop next runs.
        QVERIFY(help->isHidden());
        QVERIFY(QTest::qWaitFor([&] { return watched.isNull(); }, 30000));
        QVERIFY(W().HelpWindow() == nullptr);
    }

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
    }

    void init() { QVERIFY(StartFreshWindow(Window)); }

    void cleanup() { Window.reset(); }

    void F1OpensTheHelpAndEscapeClosesIt()
    {
        QVERIFY(W().HelpWindow() == nullptr);
        W().activateWindow();
        QTest::keyClick(&W(), Qt::Key_F1);
        THelpWindow* help = ShownHelp();
        QVERIFY(help != nullptr);
        // Not modal: the main window still takes input while the help is open.
        QVERIFY(!help->isModal());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(help->windowTitle(), QStringLiteral("Ferrovane Help"));
        // F1 again while open brings the same window forward.
        QTest::keyClick(&W(), Qt::Key_F1);
        QCOMPARE(ShownHelp(), help);
        CloseWithEscape(help);
    }

    void ItTellsEveryControlGestureKeyAndSymbol()
    {
        W().Model().ChooseMenuItem(static_cast<int>(TWindowModel::PresetMenu().size()) - 1);
        THelpWindow* help = ShownHelp();
        QVERIFY(help != nullptr);
        const QString text = help->Browser()->toPlainText();
        // Every control: its name, its key as the keyboard names it, and its tooltip.
        for (const TControlRow& row : ControlTable()) {
            const QByteArray name(row.Name);
            QVERIFY2(text.contains(QString::fromUtf8(row.AccessibleName)), name);
            QVERIFY2(text.contains(QString::fromUtf8(row.ToolTip)), name);
            const QString key = QKeySequence::fromString(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText)
                                    .toString(QKeySequence::NativeText);
            QVERIFY2(!key.isEmpty() && text.contains(key), name);
        }
        // The gestures and the keys, every row of each, and the legend.
        for (const THelpSection& section : HelpSections()) {
            QVERIFY2(text.contains(QString::fromUtf8(section.Title)), section.Title);
            for (const THelpRow& row : section.Rows) {
                QVERIFY2(text.contains(QString::fromUtf8(row.Text)), row.Text);
                if (row.Term != nullptr) {
                    QVERIFY2(text.contains(QString::fromUtf8(row.Term)), row.Term);
                }
            }
        }
        QVERIFY(text.contains(QString::fromUtf8(HelpLegendTitle())));
        for (const TLegendEntry& entry : LegendEntries()) {
            QVERIFY2(text.contains(QString::fromUtf8(entry.Term)), entry.Term);
            QVERIFY2(text.contains(QString::fromUtf8(entry.Text)), entry.Term);
        }
        // A few by name, so that the tables above cannot pass empty.
        for (const char* expected : {"Double click", "Ctrl+A", "Shift+R", "Red bar", "\u2299", "\u2297",
                                     "The bin", "Zoom In"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        }
        CloseWithEscape(help);
    }

    void TheMenuOpensItBesideAbout()
    {
        // "Help" follows "About"; every earlier entry stays where it was.
        const QList<QAction*> actions = W().PresetMenu()->actions();
        QVERIFY(actions.size() >= 2);
        QCOMPARE(actions[actions.size() - 2]->text(), QStringLiteral("About"));
        QAction* help = actions.last();
        QCOMPARE(help->text(), QStringLiteral("Help"));
        help->trigger();
        THelpWindow* window = ShownHelp();
        QVERIFY(window != nullptr);
        CloseWithEscape(window);
    }
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
