#!/usr/bin/env python3
"""End-to-end test: the program never outlives its window.

For each way a session can end, starts Ferrovane on its own virtual X server, sets three magnets
moving (so the frame loop is busy drawing), ends the session that way and checks that the process
is gone within the hang limit, with the expected exit status:

  closed           the window manager's close message (WM_DELETE_WINDOW)      status 0
  window destroyed another client destroys the window (xdotool windowclose)   status 0
  display lost     the X server is killed                                      status 1
  SIGTERM, SIGINT, SIGHUP                                                      status 0

Usage: shutdown_e2e.py PATH-TO-FERROVANE
"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import SessionError, XSession, missing_tools  # noqa: E402

MAGNET = (49, 80)
MOVE = (49, 536)

# Not a speed requirement: a program still running this long after its session ended is taken to
# hang (it has only to finish the frame in progress and join its thread). Polled, never slept.
HANG_LIMIT_S = 1.0


def close_by_window_manager(x, app, window):
    x.close_window(window)


def destroy_window(x, app, window):
    x.run("xdotool", "windowclose", str(window))


def kill_display(x, app, window):
    x.server.kill()


def send(number):
    return lambda x, app, window: app.send_signal(number)


CASES = [
    ("closed", close_by_window_manager, 0),
    ("window destroyed", destroy_window, 0),
    ("display lost", kill_display, 1),
    ("SIGTERM", send(signal.SIGTERM), 0),
    ("SIGINT", send(signal.SIGINT), 0),
    ("SIGHUP", send(signal.SIGHUP), 0),
]


def wait_for_exit(app, limit):
    """Polls the process until it ends or `limit` seconds pass; returns (status, seconds)."""
    began = time.monotonic()
    while True:
        status = app.poll()
        elapsed = time.monotonic() - began
        if status is not None or elapsed > limit:
            return status, elapsed
        time.sleep(0.01)


def run_case(program, name, end_session, expected, keep):
    failures = []
    with XSession(keep=os.path.join(keep, name.replace(" ", "-")) if keep else None) as x:
        app = x.start(program, "ferrovane.log")
        try:
            window = x.wait_for(lambda: x.find_windows("^Ferrovane$"), 30, "the main window")[0]
            x.wait_for(lambda: not x.find_windows("^About Ferrovane$"), 30, "the splash screen to go")
            for _ in range(3):
                x.click(window, *MAGNET)
            x.click(window, *MOVE)
            x.run("xdotool", "mousemove", "0", "0")
            time.sleep(1.0)
            if app.poll() is not None:
                failures.append(f"{name}: the program ended before the session did (status {app.returncode})")
                return failures
            end_session(x, app, window)
            status, elapsed = wait_for_exit(app, HANG_LIMIT_S)
            if status is None:
                # Report how long it really takes, or that it hangs, before giving up on it.
                status, elapsed = wait_for_exit(app, 20.0)
                failures.append(f"{name}: the program still ran {HANG_LIMIT_S} s after the session ended"
                                + (f" (it ended after {elapsed:.2f} s)" if status is not None else " (hangs)"))
            else:
                print(f"     {name}: ended after {elapsed:.3f} s with status {status}", flush=True)
            if status is not None and status != expected:
                failures.append(f"{name}: exit status {status}, expected {expected}")
        except SessionError as error:
            failures.append(f"{name}: {error}")
        finally:
            text = x.finish(app, "ferrovane.log")
            if text:
                print(f"{name}: program output:\n{text}")
    return failures


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    missing = missing_tools()
    if missing:
        print("missing tools (scripts/install-deps.sh installs them): " + " ".join(missing))
        return 1
    keep = os.environ.get("FERROVANE_E2E_KEEP")
    failures = []
    for name, end_session, expected in CASES:
        case_failures = run_case(program, name, end_session, expected, keep)
        print(("FAIL " + "; ".join(case_failures)) if case_failures else f"ok   {name}", flush=True)
        failures += case_failures
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
