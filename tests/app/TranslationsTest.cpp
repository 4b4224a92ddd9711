// The window in German and French: started with LANG=de_DE.UTF-8 (set before the application
// starts, as a user's session sets it), it shows the core's texts translated (a caption, a preset
// name, the reset question), with the English source texts unchanged in the core; French when the
// locale is French; English for any other language. Every core text and every entry of the .ts
// files has both translations.
#include "AppTestSupport.h"
#include "CoreTexts.h"
#include "Translations.h"

#include "objects/FieldTables.h"
#include "window/ControlTable.h"
#include "window/WindowModel.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

namespace {

// Answers the next modal dialog with No, as a user would, and keeps its text and buttons.
void AnswerNo(QString* question, QString* noButton)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, question, noButton] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        *question = dialog->text();
        *noButton = dialog->button(QMessageBox::No)->text();
        dialog->button(QMessageBox::No)->click();
    });
    timer->start();
}

QString ActionText(const QMenu* menu, const char* name)
{
    const auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
    return action != nullptr ? action->text() : QStringLiteral("(no action %1)").arg(QString::fromLatin1(name));
}

struct TShown {
    QString Caption;  // the Compass button
    QString Preset;   // "Bar magnet with compasses"
    QString ViewItem; // "Zoom &In"
    QString Question; // the reset question
    QString No;       // its No button, from Qt's own translations, without the "&"
};

TShown ShownTexts()
{
    TShown shown;
    TFerrovane window;
    window.ShowCentred();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return shown;
    }
    shown.Caption = window.Button(TControlId::AddCompass)->text();
    shown.Preset = ActionText(window.PresetMenu(), "BarMagnetwithcompasses1");
    shown.ViewItem = ActionText(window.ViewMenu(), "ZoomIn").section(QLatin1Char('\t'), 0, 0);
    AnswerNo(&shown.Question, &shown.No);
    window.Button(TControlId::ClearAllBtn)->click();
    // An unanswered question leaves Question empty, which the test's comparison reports.
    static_cast<void>(QTest::qWaitFor([&] { return !shown.Question.isEmpty(); }, 30000));
    window.close();
    shown.No.remove(QLatin1Char('&'));
    return shown;
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
    }

    void TheSystemLocaleChoosesTheLanguage()
    {
        // LANG=de_DE.UTF-8, as main() below set it before the application started.
        QCOMPARE(QLocale::system().language(), QLocale::German);
        QVERIFY(InstallTranslations(QLocale::system()));
        const TShown german = ShownTexts();
        QCOMPARE(german.Caption, QStringLiteral("Kompass"));
        QCOMPARE(german.Preset, QStringLiteral("Stabmagnet mit Kompassen"));
        QCOMPARE(german.ViewItem, QStringLiteral("&Vergrößern"));
        QCOMPARE(german.Question, QStringLiteral("Wirklich alles zurücksetzen?"));
        QCOMPARE(german.No, QStringLiteral("Nein"));

        QVERIFY(InstallTranslations(QLocale(QLocale::French, QLocale::France)));
        const TShown french = ShownTexts();
        QCOMPARE(french.Caption, QStringLiteral("Boussole"));
        QCOMPARE(french.Preset, QStringLiteral("Aimant droit et boussoles"));
        QCOMPARE(french.Question, QStringLiteral("Voulez-vous vraiment tout réinitialiser ?"));
        QCOMPARE(french.No, QStringLiteral("Non"));

        // Any other language: the core's English texts exactly, trailing spaces included.
        QVERIFY(!InstallTranslations(QLocale(QLocale::Italian, QLocale::Italy)));
        const TShown english = ShownTexts();
        QCOMPARE(english.Caption, QString::fromLatin1(ControlRow(TControlId::AddCompass).Caption));
        QCOMPARE(english.Preset, QStringLiteral("Bar magnet with compasses"));
        QCOMPARE(english.Question, QString::fromLatin1(TWindowModel::ResetQuestion));
        QCOMPARE(english.No, QStringLiteral("No"));
        QCOMPARE(QString::fromLatin1(ControlRow(TControlId::AddMagnetClick).Caption), QStringLiteral("Magnet  "));
    }

    void EveryCoreTextIsTranslated()
    {
        for (const char* language : {"de", "fr"}) {
            QTranslator translator;
            QVERIFY(translator.load(QStringLiteral(":/i18n/ferrovane_%1.qm").arg(QLatin1String(language))));
            for (const TCoreText& text : CoreTexts()) {
                const QString translated = translator.translate(text.Context, text.Text.c_str());
                QVERIFY2(!translated.trimmed().isEmpty(),
                         qPrintable(QStringLiteral("%1: no translation of %2 \"%3\"")
                                        .arg(QLatin1String(language), QLatin1String(text.Context),
                                             QString::fromStdString(text.Text))));
            }
        }
    }

    void TheTranslationFilesHaveNoUnfinishedEntry()
    {
        for (const char* language : {"de", "fr"}) {
            QFile file(QStringLiteral(FERROVANE_TS_DIR "/ferrovane_%1.ts").arg(QLatin1String(language)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray ts = file.readAll();
            QVERIFY2(ts.contains("<message>"), language);
            QVERIFY2(!ts.contains("type=\"unfinished\""), language);
            QVERIFY2(!ts.contains("<translation></translation>"), language);
        }
    }
};

int main(int argc, char* argv[])
{
    qputenv("LANG", "de_DE.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QApplication application(argc, argv);
    TranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TranslationsTest.moc"
