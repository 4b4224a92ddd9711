// The window on a high-density screen: device pixel ratio 2 (QT_SCALE_FACTOR=2, set before the
// application starts). The bench is computed in the screen's device pixels divided by the zoom and
// shown one to one, pointer positions reach the bench pixel under them, and the buttons' pictures
// are drawn at the device pixels asked for, at any ratio.
#include "AppTestSupport.h"
#include "ResourcePictures.h"

#include "objects/FieldTables.h"
#include "window/Zoom.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

// The zoom the next window starts with, through the user's (here private) settings.
void SaveZoom(TZoom zoom)
{
    QSettings(QStringLiteral("Ferrovane"), QStringLiteral("Ferrovane")).setValue(QStringLiteral("view/zoomPercent"),
                                                                                 zoom.Percent());
}

QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void cleanup() { SaveZoom(Zoom100); }

    void TheBenchIsComputedAndShownInDevicePixels()
    {
        struct TCase {
            TZoom Zoom;
            QSize Bench;
        };
        // The work area is 753 x 606 device-independent pixels: 1506 x 1212 on the screen.
        for (const TCase& c : {TCase{Zoom100, {1506, 1212}}, TCase{Zoom150, {1004, 808}}, TCase{Zoom200, {753, 606}}}) {
            SaveZoom(c.Zoom);
            TFerrovane window;
            window.ShowCentred();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            TPaintBox* box = window.PaintBox();
            QCOMPARE(box->size(), QSize(753, 606));
            QCOMPARE(QSize(box->ShownWidth(), box->ShownHeight()), QSize(1506, 1212));
            QVERIFY(QTest::qWaitFor([&] { return !box->ShownImage().isNull(); }, 30000));
            QCOMPARE(QSize(window.SurfaceSize().Width, window.SurfaceSize().Height), c.Bench);

            // The start magnet sits at the centre of a bench of that size.
            TBenchSnapshot bench;
            AFTER_NEXT_BATCH(window, bench);
            QCOMPARE(bench.Objects.size(), std::size_t{1});
            QCOMPARE(bench.Objects[0].CentreX, static_cast<double>(c.Bench.width() / 2));
            QCOMPARE(bench.Objects[0].CentreY, static_cast<double>(c.Bench.height() / 2));

            // The picture has the screen's pixels and reaches the screen unscaled: what the work
            // area paints is the picture itself, pixel for pixel.
            const QImage& shown = box->ShownImage();
            QCOMPARE(shown.size(), QSize(1506, 1212));
            QCOMPARE(shown.devicePixelRatio(), 2.0);
            const QImage painted = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(painted.size(), QSize(1506, 1212));
            QVERIFY(painted == shown.convertToFormat(QImage::Format_RGB32));
            QVERIFY(window.close());
        }
    }

    void APointerLandsOnTheBenchPixelUnderIt()
    {
        // The start magnet is 30 x 120 bench pixels round the bench's centre. At 100 % a bench
        // pixel is half a device-independent pixel, so the magnet spans y 273 to 333 of the work
        // area; at 200 % it spans 243 to 363.
        struct TCase {
            TZoom Zoom;
            QPoint At;
            bool Selects;
        };
        const TCase cases[] = {
            {Zoom100, {376, 303}, true},
            {Zoom100, {376, 265}, false},
            {Zoom100, {376, 340}, false},
            {Zoom200, {376, 265}, true},
            {Zoom200, {376, 340}, true},
            {Zoom200, {376, 370}, false},
        };
        for (const TCase& c : cases) {
            SaveZoom(c.Zoom);
            TFerrovane window;
            window.ShowCentred();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            TPaintBox* box = window.PaintBox();
            SendMouse(box, QEvent::MouseButtonPress, c.At, Qt::LeftButton, Qt::LeftButton);
            SendMouse(box, QEvent::MouseButtonRelease, c.At, Qt::LeftButton, Qt::NoButton);
            TBenchSnapshot bench;
            AFTER_NEXT_BATCH(window, bench);
            QCOMPARE(bench.Objects.size(), std::size_t{1});
            QVERIFY2(bench.Objects[0].Selected == c.Selects,
                     qPrintable(QStringLiteral("zoom %1 %, click at %2,%3")
                                    .arg(c.Zoom.Percent())
                                    .arg(c.At.x())
                                    .arg(c.At.y())));
            QVERIFY(window.close());
        }
    }

    void ButtonPicturesAreDrawnAtTheDevicePixelsAskedFor()
    {
        const QSize size(24, 24);
        QIcon icon = PictureIcon(QStringLiteral("copy"), size);
        AddPicture(icon, QStringLiteral("copy-down"), size, QIcon::Normal, QIcon::On);
        AddPicture(icon, QStringLiteral("copy-disabled"), size, QIcon::Disabled, QIcon::Off);
        struct TCase {
            QIcon::Mode Mode;
            QIcon::State State;
            const char* Picture;
        };
        const TCase cases[] = {
            {QIcon::Normal, QIcon::Off, "copy"},
            {QIcon::Normal, QIcon::On, "copy-down"},
            {QIcon::Active, QIcon::On, "copy-down"}, // Active falls back to Normal
            {QIcon::Disabled, QIcon::Off, "copy-disabled"},
        };
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            for (const TCase& c : cases) {
                const QPixmap pixmap = icon.pixmap(size, ratio, c.Mode, c.State);
                const QPixmap expected = RenderPicture(QString::fromLatin1(c.Picture), size, ratio);
                const QByteArray name = QStringLiteral("%1 at %2").arg(QString::fromLatin1(c.Picture)).arg(ratio).toUtf8();
                QVERIFY2(pixmap.size() == QSizeF(QSizeF(size) * ratio).toSize(), name.constData());
                QVERIFY2(Pixels(pixmap) == Pixels(expected), name.constData());
            }
        }
        // A disabled look without a picture of its own is the style's greyed normal picture.
        const QIcon plain = PictureIcon(QStringLiteral("magnet"), size);
        const QImage greyed = Pixels(plain.pixmap(size, 2.0, QIcon::Disabled));
        QCOMPARE(greyed.size(), QSize(48, 48));
        QVERIFY(greyed != Pixels(plain.pixmap(size, 2.0, QIcon::Normal)));
    }
};

int main(int argc, char* argv[])
{
    // Before the application exists: the scale factor is read once, and the zoom of these tests
    // must not reach the other tests' settings.
    QTemporaryDir settings;
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDensityTest.moc"
