#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

// The --fps report: once a second, how many new frames reached the screen in that second, as a
// line "fps: N" (N the rate rounded to a whole number, from the time that really passed).
//
// Thread: the user-interface thread; it runs on that thread's timer.
class TFrameRateReport : public QObject {
    Q_OBJECT

public:
    // Milliseconds between two lines.
    static constexpr int IntervalMs = 1000;

    // `framesShown` reads the running count of frames shown (TPaintBox::FramesShown); `writeLine`
    // receives each line without its line break (standard error, flushed, when empty).
    explicit TFrameRateReport(std::function<int()> framesShown,
                              std::function<void(const std::string&)> writeLine = {}, QObject* parent = nullptr);

    // The line for `frames` frames shown in `elapsedMs` milliseconds. Any count and duration is
    // safe: a duration below 1 ms counts as 1 ms, a negative count as none.
    static std::string Line(long long frames, long long elapsedMs);

private:
    void Report();

    std::function<int()> FFramesShown;
    std::function<void(const std::string&)> FWriteLine;
    QTimer FTimer;
    QElapsedTimer FClock;
    int FLastCount = 0;
};
