#pragma once

#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

// A short message over the bottom of the work area ("Picture copied to the clipboard") that
// needs no answer: it shows at once, stays NoticeMs, then fades out over FadeMs and hides. A new
// message replaces the one shown and starts the time again. It takes no pointer events, so the
// bench under it works as ever. Each message is also its accessible name, and an Alert event
// tells assistive technology that listens for them.
//
// Threads: user-interface thread only.
class TNoticeLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr int NoticeMs = 2000;
    static constexpr int FadeMs = 400;

    // `area` is the widget whose bottom centre the notice sits over; a sibling of the notice.
    TNoticeLabel(QWidget* parent, QWidget& area);

    void ShowNotice(const QString& text);
    // Places the notice over the area again (after the area moved or changed size).
    void FollowArea();

private:
    void FadeOut();

    QWidget& FArea;
    QGraphicsOpacityEffect* FOpacity = nullptr;
    QPropertyAnimation* FFade = nullptr;
    QTimer* FStay = nullptr;
};
