/*
 * Shows a short-lived message label over the bottom centre of another widget. ShowNotice sets the
 * text, places it with FollowArea and starts a single-shot timer. The timer calls FadeOut, which
 * runs an opacity animation from 1 to 0; when the animation finishes, the label hides.
 */
#include "NoticeLabel.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

// The notice's distance from the bottom of the area and its inner margins, in pixels.
constexpr int BottomGap = 16;
constexpr int MarginX = 14;
constexpr int MarginY = 7;

} // namespace

TNoticeLabel::TNoticeLabel(QWidget* parent, QWidget& area) : QLabel(parent), FArea(area)
{
    setObjectName(QStringLiteral("Notice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(MarginX, MarginY, MarginX, MarginY);
    // Dark grey with white text reads on every layer of the bench (white, green map, black lines).
    setStyleSheet(QStringLiteral("QLabel#Notice { background-color: rgba(40, 40, 40, 220); color: white; "
                                 "border-radius: 6px; }"));
    QFont bigger = font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.1);
    setFont(bigger);

    FOpacity = new QGraphicsOpacityEffect(this);
    FOpacity->setOpacity(1.0);
    setGraphicsEffect(FOpacity);
    FFade = new QPropertyAnimation(FOpacity, "opacity", this);
    FFade->setDuration(FadeMs);
    FFade->setStartValue(1.0);
    FFade->setEndValue(0.0);
    connect(FFade, &QPropertyAnimation::finished, this, &QWidget::hide);
    FStay = new QTimer(this);
    FStay->setSingleShot(true);
    FStay->setInterval(NoticeMs);
    connect(FStay, &QTimer::timeout, this, &TNoticeLabel::FadeOut);
    hide();
}

void TNoticeLabel::ShowNotice(const QString& text)
{
    // Stopping the fade and restoring full opacity first lets a new message interrupt one that is
    // fading, so it shows fully again. Starting FStay restarts a timer that is already running.
    FFade->stop();
    FOpacity->setOpacity(1.0);
    setText(text);
    setAccessibleName(text);
    FollowArea();
    show();
    raise();
    FStay->start();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TNoticeLabel::FollowArea()
{
    adjustSize();
    const QRect area = FArea.geometry();
    // For example, an area at x 10 with width 400 and a label 120 wide gives x = 10 + 140 = 150.
    // The y value puts the label's bottom 16 px above the area's bottom.
    const int x = area.x() + (area.width() - width()) / 2;
    const int y = area.y() + area.height() - height() - BottomGap;
    move(x, y);
}

void TNoticeLabel::FadeOut()
{
    // A label already hidden gets no fade, so its finished signal is not raised again.
    if (isVisible()) {
        FFade->start();
    }
}
