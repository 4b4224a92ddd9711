/*
 * Builds the frameless white About window: the rendered picture above the name, version, licence
 * and credits, each a centred, wrapping label. In splash mode a single-shot timer calls FadeOut
 * after SplashMs, and in either mode a mouse press calls it. FadeOut animates the window's opacity
 * from 1 to 0 over FadeMs and then closes the window, which WA_DeleteOnClose deletes. ShowCentred
 * places the window in the middle of the primary screen before showing it.
 */
#include "AboutWindow.h"

#include "Credits.h"
#include "ResourcePictures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The picture's size in the window, in pixels (the SVG's own size).
constexpr int PictureWidth = 360;
constexpr int PictureHeight = 200;

// The font size is the label's default scaled: at 10 points, a pointScale of 1.8 gives 18. The
// label belongs to parent and takes layout's next row.
QLabel* AddText(QVBoxLayout& layout, QWidget* parent, const QString& name, const QString& text, qreal pointScale,
                bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * pointScale);
    font.setBold(bold);
    label->setFont(font);
    layout.addWidget(label);
    return label;
}

} // namespace

TAboutWindow::TAboutWindow(TMode mode, QWidget* parent)
    : QFrame(parent, Qt::Window | Qt::FramelessWindowHint | (mode == TMode::Splash ? Qt::SplashScreen : Qt::Tool))
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About Ferrovane"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(32, 32, 32));
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 12);
    layout->setSpacing(6);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("AboutPicture"));
    picture->setPixmap(RenderPicture(QStringLiteral("about"), QSize(PictureWidth, PictureHeight), devicePixelRatioF()));
    picture->setFixedSize(PictureWidth, PictureHeight);
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    AddText(*layout, this, QStringLiteral("AboutName"), QStringLiteral("Ferrovane"), 1.8, true);
    AddText(*layout, this, QStringLiteral("AboutVersion"),
            QCoreApplication::translate("AboutWindow", "Version %1").arg(QStringLiteral(FERROVANE_VERSION)), 1.0, false);
    AddText(*layout, this, QStringLiteral("AboutLicence"),
            QCoreApplication::translate("AboutWindow", "Free software for the classroom: use, copy, change and share it "
                                                       "freely. It comes without any warranty."),
            0.85, false);
    AddText(*layout, this, QStringLiteral("AboutCredits"), QString::fromStdString(CreditsText()), 0.85, false);

    // 362 pixels: the picture plus the frame's 1-pixel line on each side, which the layout's
    // 1-pixel side margins also leave free.
    setFixedWidth(PictureWidth + 2);
    // Text labels get 12 pixels on each side and the picture none, so the picture fills the width
    // inside the frame.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setContentsMargins(label == picture ? 0 : 12, 0, label == picture ? 0 : 12, 0);
    }
    // With the width fixed, the height follows the wrapped texts.
    adjustSize();

    if (mode == TMode::Splash) {
        QTimer::singleShot(SplashMs, this, &TAboutWindow::FadeOut);
    }
}

void TAboutWindow::ShowCentred()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
}

void TAboutWindow::FadeOut()
{
    // Without this guard, a press during the fade, or the splash timer firing after a press, would
    // start a second animation.
    if (FFading) {
        return;
    }
    FFading = true;
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(FadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // The animation is a child of the window and deletes itself once it stops.
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TAboutWindow::mousePressEvent(QMouseEvent*) { FadeOut(); }
