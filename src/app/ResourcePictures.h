#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures (src/app/resources, compiled in under ":/pictures/"), drawn from
// their SVG at exact pixel sizes, so that outlines laid on the pixel grid stay crisp.
//
// Threads: user-interface thread only (QPixmap).

// The picture `name` (without ".svg") at `size` device-independent pixels, for a screen of the
// given pixel ratio. A missing picture gives a transparent pixmap.
QPixmap RenderPicture(const QString& name, QSize size, qreal devicePixelRatio = 1.0);

// An icon of the picture `name` that draws its SVG afresh at the device pixels of every size and
// pixel ratio it is asked for (a ratio of 1.5 gets a picture drawn at 1.5 times the size, not a
// scaled one), so buttons stay sharp on high-density screens; `size`, the size it is shown at, is
// only for the reader. AddPicture gives the icon another picture for one mode and state (a null
// icon becomes one of these first). Modes and states without a picture of their own fall back as Qt's
// icons do: Active and Selected to Normal, On to Off, and Disabled to the style's greyed Normal.
QIcon PictureIcon(const QString& name, QSize size);
void AddPicture(QIcon& icon, const QString& name, QSize size, QIcon::Mode mode, QIcon::State state);
