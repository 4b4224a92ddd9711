#!/usr/bin/env python3
"""Monkey test of the real window on a private virtual X server.

For a bounded time, xdotool throws random input at Ferrovane: clicks, double clicks and drags on the
bench with either button and with shift or control held, key presses, the buttons of both columns,
preset and About choices from the menu, the reset question (answered with a key) and resizes from
the smallest window to nearly the whole 1920 x 1200 screen. Every choice comes from one seeded
generator; the seed is printed first, and `--seed N` replays the same sequence of actions (the
program's own timing still varies, so a replay is close, not exact).

Checks:
  - the program runs the whole time;
  - its resident memory (VmRSS) stays within the bound below once warmed up;
  - at the end, with the window still at its last size, it closes within the hang limit.

Memory bound: the warm-up first makes the largest window with every layer on, sprinkles filings
and drags a magnet (which builds the move cache), then runs the monkey for WARMUP_S seconds; the
highest RSS seen so far is the baseline. Every buffer that follows the window's size has then been
at its largest, so what may still grow is small: the objects the monkey adds (each keeps a few
sprite caches of tens of kilobytes; presets and the reset clear them), the filings (at most 50 000,
a few megabytes with their caches) and the caches of Qt and the C library. RSS_MARGIN_MB (60 MB)
is several times that, yet smaller than what a leak per resize or per frame reaches in two minutes:
before the resize fix, twenty resizes alone added 62 MB.

Usage: monkey_e2e.py PATH-TO-FERROVANE [--duration SECONDS] [--seed N]
FERROVANE_E2E_KEEP=DIR keeps the session's screenshots (one every 30 s) and logs in DIR.
"""

import argparse
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import SessionError, XSession, missing_tools  # noqa: E402

SCREEN = (1920, 1200)
# The client size at start; the window's smallest and the largest size the monkey makes.
START = (959, 622)
SMALLEST = (412, 510)  # the window's minimum client size
LARGEST = (1900, 1150)
WARMUP_S = 15.0
RSS_MARGIN_MB = 60
# Not a speed requirement: a program still running this long after its window was closed is taken
# to hang. Polled, never slept.
HANG_LIMIT_S = 1.0
# After this many objects added without a clear, the next action is a preset, which clears the
# bench: a bench with dozens of sources and every layer on at full screen takes seconds a frame.
MAX_ADDED_OBJECTS = 12
# Pointer, key and button actions run in bursts of this many, one xdotool process each.
BURST = 6

# Button centres at the start size, and the window edges each one keeps its distance to.
LEFT_TOP = {"presets": (49, 24), "magnet": (49, 80), "compass": (49, 114), "wire": (49, 148),
            "coil": (49, 182), "motor": (49, 216), "uniform": (49, 249), "reverse": (55, 284)}
LEFT_BOTTOM = {"move": (49, 536), "copy": (49, 590)}
RIGHT_TOP = {"grid": (911, 42), "map": (911, 115), "lines": (911, 188), "filings": (911, 261),
             "shaker": (889, 322), "brush": (933, 322)}
RIGHT_BOTTOM = {"reset": (911, 591)}
ADDING = {"magnet", "wire", "coil", "motor"}
KEYS = ["Escape", "Return", "space", "Tab", "Delete", "BackSpace", "Up", "Down", "Left", "Right",
        "Home", "End", "a", "m", "r", "F1", "shift+Tab", "ctrl+c", "ctrl+z"]
MODIFIERS = [None, None, "shift", "ctrl"]


def vm_rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    raise SessionError("no VmRSS")


class Monkey:
    def __init__(self, x, app, window, rng):
        self.x, self.app, self.window, self.rng = x, app, window, rng
        self.size = START
        self.added = 0
        self.actions = {}
        self.rss = []  # (seconds since start, MB)
        self.began = time.monotonic()

    # ---- geometry of the current window ----
    def button(self, name):
        dw, dh = self.size[0] - START[0], self.size[1] - START[1]
        for table, shift_x, shift_y in ((LEFT_TOP, 0, 0), (LEFT_BOTTOM, 0, dh), (RIGHT_TOP, dw, 0),
                                        (RIGHT_BOTTOM, dw, dh)):
            if name in table:
                return table[name][0] + shift_x, table[name][1] + shift_y
        raise KeyError(name)

    def bench_point(self):
        width, height = self.size[0] - START[0] + 753, self.size[1] - START[1] + 606
        return 108 + self.rng.randrange(max(1, width)), 8 + self.rng.randrange(max(1, height))

    # ---- xdotool, one process per action ----
    def xdo(self, *commands):
        self.x.run("xdotool", *[str(c) for c in commands], check=False, timeout=30)

    def at(self, point):
        return ["mousemove", "--window", self.window, point[0], point[1]]

    @staticmethod
    def held(modifier, commands):
        return (["keydown", modifier] + commands + ["keyup", modifier]) if modifier else commands

    def count(self, name):
        self.actions[name] = self.actions.get(name, 0) + 1

    # ---- pointer and key actions: each gives its xdotool commands, run in bursts ----
    def click(self):
        self.count("click")
        return self.at(self.bench_point()) + self.held(self.rng.choice(MODIFIERS), ["click", self.rng.choice([1, 1, 3])])

    def double_click(self):
        self.count("double click")
        return self.at(self.bench_point()) + self.held(
            self.rng.choice(MODIFIERS), ["click", "--repeat", 2, "--delay", 40, self.rng.choice([1, 1, 3])])

    def drag(self):
        button = self.rng.choice([1, 1, 3])
        start, end = self.bench_point(), self.bench_point()
        steps = self.rng.randint(2, 8)
        moves = []
        for i in range(1, steps + 1):
            moves += self.at((start[0] + (end[0] - start[0]) * i // steps,
                              start[1] + (end[1] - start[1]) * i // steps)) + ["sleep", 0.015]
        hold = ["sleep", 0.6] if self.rng.random() < 0.1 else []  # long enough for the bin
        self.count("drag")
        return self.at(start) + self.held(self.rng.choice(MODIFIERS),
                                          ["mousedown", button] + moves + hold + ["mouseup", button])

    def key(self):
        self.count("key")
        return ["key", self.rng.choice(KEYS)]

    def some_button(self):
        names = [n for n in list(LEFT_TOP) + list(LEFT_BOTTOM) + list(RIGHT_TOP) if n != "presets"]
        name = self.rng.choice(names)
        if name == "copy" and self.rng.random() < 0.7:
            name = "grid"  # copying is kept rarer than the rest
        if name in ADDING:
            self.added += 1
        self.count("button " + name)
        return self.at(self.button(name)) + ["click", 1]

    # ---- actions run on their own ----

    def resize(self):
        self.size = (self.rng.randint(SMALLEST[0], LARGEST[0]), self.rng.randint(SMALLEST[1], LARGEST[1]))
        self.resize_to(self.size)
        self.count("resize")

    def resize_to(self, size):
        self.size = size
        self.xdo("windowsize", self.window, size[0], size[1])

    def press(self, name):
        self.xdo(*self.at(self.button(name)), "click", 1)

    def menu(self):
        # The menu has 23 rows, four of them separators; Down skips those and wraps round. The View
        # submenu comes third from last (Return opens it, Escape leaves it); then the About window,
        # which stays until it is clicked, and the help window, which stays until it is closed.
        self.press("presets")
        downs = self.rng.randint(1, 23)
        finish = "Escape" if self.rng.random() < 0.1 else "Return"
        self.xdo("sleep", 0.2, "key", "--delay", 15, *(["Down"] * downs), finish)
        if finish == "Return":
            self.added = 0
        self.count("menu")

    def reset(self):
        # The question is modal: it is answered with a key, Return (Yes, the default) or Escape (No).
        # An About window over the button takes the click instead: then no question comes.
        self.press("reset")
        answer = self.rng.choice(["Return", "Escape"])
        if not self.until(lambda: len(self.x.find_windows("^Ferrovane$")) > 1, 5):
            self.count("reset missed")
            return
        self.xdo("key", answer)
        if not self.until(lambda: len(self.x.find_windows("^Ferrovane$")) == 1, 5):
            self.xdo("key", "Escape")
            self.x.wait_for(lambda: len(self.x.find_windows("^Ferrovane$")) == 1, 10, "the reset question to go")
            answer = "Escape"
        if answer == "Return":
            self.added = 0
        self.count("reset " + ("yes" if answer == "Return" else "no"))

    @staticmethod
    def until(condition, timeout):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def step(self):
        """One burst: up to BURST pointer, key and button actions in one xdotool process, or one
        resize, menu choice or reset question."""
        if self.added > MAX_ADDED_OBJECTS:
            self.menu()
            return
        actions = [(self.click, 24), (self.double_click, 8), (self.drag, 16), (self.key, 8),
                   (self.some_button, 16), (self.resize, 4), (self.menu, 3), (self.reset, 1)]
        total = sum(weight for _, weight in actions)
        commands = []
        for _ in range(BURST):
            choice = self.rng.uniform(0, total)
            action = next((a for a, weight in actions if (choice := choice - weight) < 0), self.click)
            if action in (self.resize, self.menu, self.reset):
                break
            commands += action()
        if commands:
            self.xdo(*commands)
        else:
            action()

    # ---- observation ----
    def alive(self):
        return self.app.poll() is None

    def sample(self):
        mb = vm_rss_mb(self.app.pid)
        self.rss.append((time.monotonic() - self.began, mb))
        return mb


def warm_up(monkey):
    """Every size-bound buffer at its largest: the largest window, every layer, filings, a drag."""
    monkey.resize_to(LARGEST)
    time.sleep(0.5)
    for name in ("map", "lines", "filings"):
        monkey.press(name)
    time.sleep(0.5)
    centre = (108 + (LARGEST[0] - START[0] + 753) // 2, 8 + (LARGEST[1] - START[1] + 606) // 2)
    # Filings sprinkled on empty bench, then the magnet at the centre dragged (the move cache).
    monkey.xdo(*monkey.at((150, 60)), "mousedown", 1, *monkey.at((500, 300)), "sleep", 0.1, "mouseup", 1)
    monkey.xdo(*monkey.at((centre[0], centre[1] + 20)), "mousedown", 1, "sleep", 0.1,
               *monkey.at((centre[0] + 60, centre[1] + 40)), "sleep", 0.3, "mouseup", 1)
    time.sleep(1.0)


def main():
    parser = argparse.ArgumentParser(description="Monkey test of the real Ferrovane window.")
    parser.add_argument("program")
    parser.add_argument("--duration", type=float, default=120.0, help="seconds of random input (default 120)")
    parser.add_argument("--seed", type=int, default=None, help="seed of the action generator (default: random)")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(2**32)
    print(f"seed {seed} (replay with --seed {seed}), duration {args.duration:g} s", flush=True)
    missing = missing_tools()
    if missing:
        print("missing tools (scripts/install-deps.sh installs them): " + " ".join(missing))
        return 1

    failures = []
    keep = os.environ.get("FERROVANE_E2E_KEEP")
    with XSession(width=SCREEN[0], height=SCREEN[1], keep=keep) as x:
        app = x.start(args.program, "ferrovane.log")
        try:
            failures += run(x, app, random.Random(seed), args.duration)
        except SessionError as error:
            failures.append(str(error))
        finally:
            text = x.finish(app, "ferrovane.log")
            if text:
                lines = text.splitlines()
                print(f"program output ({len(lines)} lines, the last 20):\n" + "\n".join(lines[-20:]))
    for failure in failures:
        print("FAIL " + failure)
    if failures:
        print(f"{len(failures)} check(s) failed (seed {seed})")
        return 1
    print("all checks passed")
    return 0


def run(x, app, rng, duration):
    failures = []
    window = x.wait_for(lambda: x.find_windows("^Ferrovane$"), 30, "the main window")[0]
    x.wait_for(lambda: not x.find_windows("^About Ferrovane$"), 30, "the splash screen to go")
    x.run("xdotool", "windowmove", str(window), "0", "0")
    monkey = Monkey(x, app, window, rng)
    print(f"RSS at start: {monkey.sample():.1f} MB", flush=True)
    warm_up(monkey)

    began = time.monotonic()
    baseline = None
    next_sample = next_shot = began
    steps = 0
    while time.monotonic() - began < duration:
        monkey.step()
        steps += 1
        if not monkey.alive():
            failures.append(f"the program ended during the run (status {app.returncode}) after {steps} actions")
            return failures
        now = time.monotonic()
        if now >= next_sample:
            mb = monkey.sample()
            next_sample = now + 0.5
            if baseline is None and now - began >= WARMUP_S:
                baseline = max(r for _, r in monkey.rss)
                print(f"RSS after warm-up ({WARMUP_S:g} s, largest window, every layer): {baseline:.1f} MB; "
                      f"bound {baseline + RSS_MARGIN_MB:.1f} MB", flush=True)
        if now >= next_shot:
            x.run("import", "-window", "root", x.path(f"monkey-{int(now - began):03d}s.png"), check=False)
            next_shot = now + 30
    if baseline is None:
        baseline = max(r for _, r in monkey.rss)
        print(f"RSS baseline (run shorter than the warm-up): {baseline:.1f} MB", flush=True)

    after = [mb for t, mb in monkey.rss if t - (began - monkey.began) >= WARMUP_S]
    print(f"{sum(monkey.actions.values())} actions in {steps} bursts in {time.monotonic() - began:.0f} s: "
          + ", ".join(f"{name} {count}" for name, count in sorted(monkey.actions.items())), flush=True)
    if after:
        print(f"RSS after warm-up: min {min(after):.1f} MB, max {max(after):.1f} MB, last {after[-1]:.1f} MB "
              f"({len(after)} samples)", flush=True)
        if max(after) > baseline + RSS_MARGIN_MB:
            failures.append(f"RSS reached {max(after):.1f} MB, above the bound {baseline + RSS_MARGIN_MB:.1f} MB")

    # Close as a window manager would: first no menu, About window or question in the way.
    x.run("xdotool", "key", "Escape", check=False)
    x.wait_for(lambda: len(x.find_windows("^Ferrovane$")) == 1 and not x.find_windows("^About Ferrovane$")
               or clear_about(x), 20, "the menus, questions and About windows to go")
    x.close_window(window)
    closed_at = time.monotonic()
    while app.poll() is None and time.monotonic() - closed_at < HANG_LIMIT_S:
        time.sleep(0.01)
    elapsed = time.monotonic() - closed_at
    if app.poll() is None:
        failures.append(f"the program still ran {HANG_LIMIT_S:g} s after its window was closed")
    elif app.returncode != 0:
        failures.append(f"the program ended with status {app.returncode} when its window was closed")
    else:
        print(f"closed after {elapsed:.3f} s, status 0", flush=True)
    return failures


def clear_about(x):
    """Clicks an About window away, or answers a question left open; never true itself."""
    for about in x.find_windows("^About Ferrovane$"):
        x.run("xdotool", "mousemove", "--window", str(about), "20", "20", "click", "1", check=False)
    if len(x.find_windows("^Ferrovane$")) > 1:
        x.run("xdotool", "key", "Escape", check=False)
    return False


if __name__ == "__main__":
    sys.exit(main())
