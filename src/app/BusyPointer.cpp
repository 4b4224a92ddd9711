/*
 * Sets the busy cursor only after SetWorking(true) has gone unanswered for the grace period, and
 * removes it on SetWorking(false) or on destruction.
 */
#include "BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

TBusyPointer::TBusyPointer(QObject* parent, int graceMs) : QObject(parent)
{
    FGrace = new QTimer(this);
    FGrace->setSingleShot(true);
    FGrace->setInterval(graceMs);
    connect(FGrace, &QTimer::timeout, this, &TBusyPointer::Show);
}

TBusyPointer::~TBusyPointer() { Hide(); }

void TBusyPointer::SetWorking(bool working)
{
    if (!working) {
        FGrace->stop();
        Hide();
    } else if (!FShown) {
        // start() restarts a running timer, so the grace period counts from the latest report.
        FGrace->start();
    }
}

void TBusyPointer::Show()
{
    if (!FShown) {
        FShown = true;
        // The arrow with a spinner: the program still takes clicks while it works.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
}

void TBusyPointer::Hide()
{
    // Restores only an override that this object set.
    if (FShown) {
        FShown = false;
        QGuiApplication::restoreOverrideCursor();
    }
}
