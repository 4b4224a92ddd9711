#pragma once

#include <QObject>

class QTimer;

// The busy pointer: shown over every window of the program while one piece of the frame loop's
// work for the user (a preset's first frame, a large field cache) has lasted longer than GraceMs,
// so that quick work never makes the pointer flicker. SetWorking(true) is reported at every
// synchronized step while work goes on and measures from the latest report, so each step's work
// is timed on its own; once shown, the busy pointer stays until SetWorking(false).
//
// Threads: user-interface thread only.
class TBusyPointer : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultGraceMs = 400;

    explicit TBusyPointer(QObject* parent = nullptr, int graceMs = DefaultGraceMs);
    ~TBusyPointer() override;

    void SetWorking(bool working);
    // Whether the busy pointer is shown.
    bool Shown() const { return FShown; }

private:
    void Show();
    void Hide();

    QTimer* FGrace = nullptr;
    bool FShown = false;
};
