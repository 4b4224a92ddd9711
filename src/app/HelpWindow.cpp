/*
 * Builds the help page as HTML and shows it in a window of its own. HelpHtml assembles the title
 * and introduction, the buttons table, one table per fixed section and the legend, each through
 * Table, which escapes every text. NativeKeys turns the sections' portable key names into the
 * keyboard's names. THelpWindow puts the finished page into a browser that follows no links and
 * closes on a plain Escape.
 */
#include "HelpWindow.h"

#include "window/HelpContent.h"
#include "window/Legend.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QKeyEvent>
#include <QStringList>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The window's size at first, in pixels: a column of text that fits beside the main window on a
// projector's 1024 x 768.
constexpr int StartWidth = 560;
constexpr int StartHeight = 640;

// These look the English texts up in the "Help" and "Legend" translation contexts; where no
// translation exists, Qt returns the English text unchanged.
QString HelpText(const char* english) { return QCoreApplication::translate("Help", english); }
QString LegendText(const char* english) { return QCoreApplication::translate("Legend", english); }

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// A table of lines: the term in bold with its keys, then the text.
QString Table(const QList<THelpLine>& lines)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">");
    for (const THelpLine& line : lines) {
        // The left cell holds the term in bold, then the keys in monospace below it. The <br>
        // appears only when both are present, and a line with neither leaves the cell empty.
        QString head;
        if (!line.Term.isEmpty()) {
            head = QStringLiteral("<b>%1</b>").arg(Escaped(line.Term));
        }
        if (!line.Keys.isEmpty()) {
            if (!head.isEmpty()) {
                head += QStringLiteral("<br>");
            }
            head += QStringLiteral("<code>%1</code>").arg(Escaped(line.Keys));
        }
        html += QStringLiteral("<tr><td valign=\"top\" width=\"34%\">%1</td><td valign=\"top\">%2</td></tr>")
                    .arg(head, Escaped(line.Text));
    }
    html += QStringLiteral("</table>");
    return html;
}

} // namespace

QString NativeKeys(const char* portable)
{
    if (portable == nullptr || *portable == '\0') {
        return QString();
    }
    QStringList keys;
    // Splits on "; " and skips empty parts; a part Qt cannot parse is kept as written. For
    // example, "Ctrl+A; Ctrl+B" gives two native names joined with ", ".
    for (const QString& one : QString::fromLatin1(portable).split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QKeySequence sequence = QKeySequence::fromString(one, QKeySequence::PortableText);
        keys << (sequence.isEmpty() ? one : sequence.toString(QKeySequence::NativeText));
    }
    return keys.join(QStringLiteral(", "));
}

QString HelpHtml(const QList<THelpLine>& buttons, const QList<THelpLine>& menuKeys)
{
    QString html = QStringLiteral("<h2>%1</h2><p>%2</p>").arg(Escaped(HelpText(HelpTitle())),
                                                               Escaped(HelpText(HelpIntroduction())));
    html += QStringLiteral("<h3>%1</h3>").arg(Escaped(HelpText(HelpButtonsTitle())));
    html += Table(buttons);
    for (const THelpSection& section : HelpSections()) {
        QList<THelpLine> lines;
        for (const THelpRow& row : section.Rows) {
            lines.append(THelpLine{row.Term != nullptr ? HelpText(row.Term) : QString(), NativeKeys(row.Keys),
                                   HelpText(row.Text)});
        }
        // The View menu's keys go with the fixed ones.
        if (section.Rows.front().Keys != nullptr) {
            lines.append(menuKeys);
        }
        html += QStringLiteral("<h3>%1</h3>").arg(Escaped(HelpText(section.Title)));
        html += Table(lines);
    }
    QList<THelpLine> legend;
    for (const TLegendEntry& entry : LegendEntries()) {
        legend.append(THelpLine{LegendText(entry.Term), QString(), LegendText(entry.Text)});
    }
    html += QStringLiteral("<h3>%1</h3>").arg(Escaped(HelpText(HelpLegendTitle())));
    html += Table(legend);
    return html;
}

THelpWindow::THelpWindow(QWidget* parent, const QString& html) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(HelpText(HelpTitle()));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);

    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("HelpText"));
    // Links are not followed, so clicking one never replaces the page.
    FBrowser->setOpenLinks(false);
    FBrowser->setHtml(html);
    FBrowser->setAccessibleName(HelpText(HelpTitle()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);

    resize(StartWidth, StartHeight);
}

void THelpWindow::keyPressEvent(QKeyEvent* event)
{
    // The text takes no Escape of its own, so it arrives here wherever the focus is in the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
