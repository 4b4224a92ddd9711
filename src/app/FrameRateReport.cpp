/*
 * Counts the frames shown in each interval and writes the rate. The constructor reads a starting
 * count, starts the clock and starts the repeating timer. On each timeout, Report takes the new
 * frames since the last count and the clock's restart time, and Line formats them.
 */
#include "FrameRateReport.h"

#include "support/Rounding.h"

#include <algorithm>
#include <cstdio>

TFrameRateReport::TFrameRateReport(std::function<int()> framesShown, std::function<void(const std::string&)> writeLine,
                                   QObject* parent)
    : QObject(parent), FFramesShown(std::move(framesShown)), FWriteLine(std::move(writeLine))
{
    if (!FWriteLine) {
        FWriteLine = [](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(stderr);
        };
    }
    // Taking the count now means the first line counts only frames shown after construction.
    FLastCount = FFramesShown();
    FClock.start();
    connect(&FTimer, &QTimer::timeout, this, &TFrameRateReport::Report);
    FTimer.start(IntervalMs);
}

std::string TFrameRateReport::Line(long long frames, long long elapsedMs)
{
    // For example, 59 frames over 1003 ms give 58.82, which is rounded to 59; an elapsed time of 0
    // ms is divided as 1 ms.
    const double rate = static_cast<double>(std::max(frames, 0LL)) * 1000.0 / static_cast<double>(std::max(elapsedMs, 1LL));
    return "fps: " + std::to_string(RoundHalfEvenClamped(rate, 0, 1000000000));
}

void TFrameRateReport::Report()
{
    const int count = FFramesShown();
    // The count is an int that may wrap after years of frames; the difference stays right.
    const long long frames = static_cast<long long>(static_cast<unsigned>(count) - static_cast<unsigned>(FLastCount));
    FLastCount = count;
    FWriteLine(Line(frames, FClock.restart()));
}
