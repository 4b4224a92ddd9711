// Frames on their way to the screen: the shown image is the frame converted pixel for pixel in one
// pass, a still scene with motion on stops presenting frames, and the --fps switch with its report.
#include "AppTestSupport.h"

#include "FrameRateReport.h"
#include "ShellOptions.h"

#include "objects/FieldTables.h"
#include "raster/Color.h"
#include "raster/FastDIB.h"

#include <QRegularExpression>
#include <QToolButton>

#include <string>
#include <vector>

// Four checks of frames on their way to the screen: the conversion of a frame into the shown
// image, the stop of presenting for a still scene with motion on, the frame-rate line and its
// once-a-second report, and the shell's command line.
class FramesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test slot, so the offscreen platform's size-hint notices stay out of
    // the log and the startup tables exist before a window or field is built.
    void initTestCase()
    {
        QuietOffscreenNotices();
        EnsureStartupTables();
    }

    void ShownImageIsTheFrameWithWhiteBeyondIt()
    {
        // A 4 x 3 frame with a marked corner and centre on an area of 6 x 4, then on one of 3 x 2.
        TFastDIB frame;
        frame.SetSize(4, 3, 24);
        // SetPixel and GetPixel take the memory row first, then the column; with 3 rows, memory
        // row 2 is the top of the picture.
        frame.SetPixel(2, 0, MakeFColor(1, 2, 3));   // top-left (memory rows count from the bottom)
        frame.SetPixel(0, 3, MakeFColor(250, 0, 7)); // bottom-right
        frame.SetPixel(1, 1, MakeFColor(9, 200, 90));
        QWidget parent;
        auto* box = new TPaintBox(&parent);
        struct Case {
            QSize Area;
        };
        // One area wider and taller than the frame (white margin right and below), one smaller
        // (the frame is cropped) and one of the frame's own size.
        for (const Case c : {Case{QSize(6, 4)}, Case{QSize(3, 2)}, Case{QSize(4, 3)}}) {
            box->resize(c.Area);
            box->Present(frame);
            const QImage& shown = box->ShownImage();
            QCOMPARE(shown.size(), c.Area);
            QCOMPARE(shown.format(), QImage::Format_RGB32);
            for (int y = 0; y < c.Area.height(); ++y) {
                for (int x = 0; x < c.Area.width(); ++x) {
                    // Opaque white, expected wherever the area reaches beyond the frame's 4 x 3
                    // pixels.
                    uint32_t expected = 0xFFFFFFFFu;
                    if (x < 4 && y < 3) {
                        // Shown row y is memory row 2 - y: shown (0, 0) reads memory row 2, column
                        // 0, the pixel set to 1, 2, 3, so the expected value is 0xFF010203.
                        const TFColor p = frame.GetPixel(2 - y, x);
                        // Packs the colour as Qt's 0xAARRGGBB with full alpha, the layout of
                        // Format_RGB32.
                        expected = 0xFF000000u | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b;
                    }
                    QCOMPARE(shown.pixel(x, y), expected);
                }
            }
        }
    }

    // With nothing to move, turning motion on must settle after a frame or two; ten further
    // batches must present no frame.
    void StillSceneWithMotionOnPresentsNoMoreFrames()
    {
        TFerrovane window; // the start scene: one magnet, alone, so nothing moves
        window.ShowCentred();
        QVERIFY(QTest::qWaitFor([&] { return window.PaintBox()->FramesPresented() > 0; }, 30000));
        // The button is found by its object name, as a user would reach it, not through the
        // control table.
        window.findChild<QToolButton*>(QStringLiteral("MoveBTN"))->click();
        TBenchSnapshot bench;
        AFTER_NEXT_BATCH(window, bench);
        QVERIFY(bench.MovementON);
        // Two passes: the first frame with motion on is shown, the next one is found equal to it.
        AFTER_NEXT_BATCH(window, bench);
        AFTER_NEXT_BATCH(window, bench);
        const int frames = window.PaintBox()->FramesPresented();
        for (int pass = 0; pass < 10; ++pass) {
            AFTER_NEXT_BATCH(window, bench);
        }
        QCOMPARE(window.PaintBox()->FramesPresented(), frames);
        QVERIFY(window.close());
    }

    // The expected lines read as frames * 1000 / milliseconds rounded down (59 in 1010 ms gives
    // 58), with 0 ms counted as 1 ms (5 frames give 5000) and a negative count shown as 0.
    void FrameRateLines()
    {
        struct Case {
            long long Frames;
            long long ElapsedMs;
            const char* Line;
        };
        const Case cases[] = {
            {60, 1000, "fps: 60"}, {41, 1000, "fps: 41"}, {30, 500, "fps: 60"}, {0, 1000, "fps: 0"},
            {59, 1010, "fps: 58"}, {5, 0, "fps: 5000"}, {-3, 1000, "fps: 0"},
        };
        for (const Case& c : cases) {
            QCOMPARE(TFrameRateReport::Line(c.Frames, c.ElapsedMs), std::string(c.Line));
        }
    }

    void FrameRateReportWritesOneLineASecond()
    {
        TFerrovane window;
        window.ShowCentred();
        std::vector<std::string> lines;
        const TPaintBox* box = window.PaintBox();
        // The report reads the box's count of shown frames and hands each line to the vector
        // instead of printing it; two lines take about two seconds.
        TFrameRateReport report([box] { return box->FramesShown(); },
                                [&lines](const std::string& line) { lines.push_back(line); });
        QVERIFY(QTest::qWaitFor([&] { return lines.size() >= 2; }, 30000));
        const QRegularExpression format(QStringLiteral("^fps: [0-9]+$"));
        for (const std::string& line : lines) {
            QVERIFY2(format.match(QString::fromStdString(line)).hasMatch(), line.c_str());
        }
        QVERIFY(box->FramesShown() > 0);
        QVERIFY(window.close());
    }

    void CommandLine()
    {
        struct Case {
            QStringList Arguments;
            bool Fps;
            bool Help;
            bool Version;
            bool Refused;
        };
        const Case cases[] = {
            {{}, false, false, false, false},
            {{"--fps"}, true, false, false, false},
            {{"--unknown", "--fps"}, true, false, false, true},
            {{"--fps", "-x"}, true, false, false, true},
            {{"scene.txt"}, false, false, false, false},
            {{"--help"}, false, true, false, false},
            {{"-h"}, false, true, false, false},
            {{"--version"}, false, false, true, false},
            {{"-v", "--fps"}, true, false, true, false},
        };
        for (const Case& c : cases) {
            // The program name is prepended as the first argument, as the platform passes it.
            const TShellOptions options = ParseShellOptions(QStringList{QStringLiteral("ferrovane")} + c.Arguments);
            const QByteArray name = c.Arguments.join(' ').toUtf8();
            // An unknown option is refused, yet --fps, before or after it, still counts; a plain
            // argument such as scene.txt is a scene path, not an error.
            QVERIFY2(options.ReportFrameRate == c.Fps, name.constData());
            QVERIFY2(options.ShowHelp == c.Help, name.constData());
            QVERIFY2(options.ShowVersion == c.Version, name.constData());
            QVERIFY2(options.Error.isEmpty() == !c.Refused, name.constData());
            // A refusal is one line, so it prints as one message.
            QVERIFY2(!c.Refused || !options.Error.contains(QLatin1Char('\n')), name.constData());
            QVERIFY2(!c.Help || options.HelpText.contains(QStringLiteral("--fps")), name.constData());
            QVERIFY2(!c.Help || options.HelpText.contains(QStringLiteral("--version")), name.constData());
        }
        QCOMPARE(ParseShellOptions({QStringLiteral("ferrovane"), QStringLiteral("--version")}).VersionText,
                 QStringLiteral("ferrovane " FERROVANE_VERSION "\n"));
        // `ferrovane FILE` opens the scene file FILE.
        QCOMPARE(ParseShellOptions({QStringLiteral("ferrovane"), QStringLiteral("--fps"), QStringLiteral("lesson.ferrovane")})
                     .ScenePath,
                 QStringLiteral("lesson.ferrovane"));
        // Without a file argument there is no scene to open.
        QVERIFY(ParseShellOptions({QStringLiteral("ferrovane")}).ScenePath.isEmpty());
    }
};

QTEST_MAIN(FramesTest)
#include "FramesTest.moc"
