#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QTextBrowser;

// One line of the help's tables: what it is about, the keys that do it (already in the user's
// keyboard names, may be empty) and what it does.
struct THelpLine {
    QString Term;
    QString Keys;
    QString Text;
};

// The help as one HTML page in the user's language: a short introduction, the buttons (`buttons`,
// one line a control, as the window shows them), what the pointer does on the bench, the keys (the
// fixed ones, then `menuKeys`, the View menu's shortcuts) and what the pictures on the bench mean.
// The fixed texts come from the core (HelpContent.h and Legend.h), translated in the contexts
// "Help" and "Legend".
QString HelpHtml(const QList<THelpLine>& buttons, const QList<THelpLine>& menuKeys);

// Portable key names ("Ctrl+A", several separated by "; ") as the user's keyboard names them.
QString NativeKeys(const char* portable);

// The help window: a window of its own beside the main window, not modal (the bench stays usable
// while it is open), that scrolls the help page. Escape or the window's close button closes it; it
// deletes itself when closed.
//
// Threads: user-interface thread only.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    // `parent` is the main window: the help closes with it and stays in front of it.
    THelpWindow(QWidget* parent, const QString& html);

    QTextBrowser* Browser() const { return FBrowser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* FBrowser = nullptr;
};
