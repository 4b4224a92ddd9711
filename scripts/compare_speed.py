#!/usr/bin/env python3
"""Runs two ferrovane-render builds alternately on the classroom scenes and prints, per scene and
phase, the median over repetitions of each run's per-frame median, and the ratio old / new.
Called by scripts/compare-speed.sh; standard library only."""
import os
import re
import shlex
import statistics
import subprocess
import sys

TWENTY_MAGNETS = [a for j in range(4) for i in range(5)
                  for a in ("--magnet", "%d,%d,%r" % (200 + 380 * i, 150 + 260 * j, 0.3 * (5 * j + i)))]
BIG = ["--size", "1920x1080"]
SCENES = [
    ("Wires making a solonoid, motion", BIG + ["--preset", "Wires making a solonoid", "--steps", "8"], "motion-frame"),
    ("Coils making a solonoid, motion", BIG + ["--preset", "Coils making a solonoid", "--steps", "8"], "motion-frame"),
    ("Bar magnets moving closer, motion", BIG + ["--preset", "Bar magnets moving closer", "--steps", "8"], "motion-frame"),
    ("Motor turning in uniform field, motion", BIG + ["--preset", "Motor turning in uniform field", "--steps", "8"],
     "motion-frame"),
    ("Coils making a solonoid, still x3", BIG + ["--preset", "Coils making a solonoid", "--frames", "3"], "still-frame"),
    ("Bar magnet with compasses grid,map,lines, still x3",
     BIG + ["--preset", "Bar magnet with compasses", "--layers", "grid,map,lines", "--frames", "3"], "still-frame"),
    ("20 bar magnets grid,map, motion", BIG + ["--empty"] + TWENTY_MAGNETS + ["--layers", "grid,map", "--steps", "4"],
     "motion-frame"),
    ("start scene 753x606, still x5", ["--frames", "5"], "still-frame"),
    ("drag a coil, grid,map", BIG + ["--preset", "Coils making a solonoid", "--layers", "grid,map",
                                     "--drag", "848,540:700,400"], "drag-frame"),
]
PHASE = re.compile(r"^([a-z-]+): n=(\d+) min=([\d.]+) median=([\d.]+) max=([\d.]+)$")


def phases(renderer, args):
    out = subprocess.run([renderer] + args + ["--timing"], stdout=subprocess.PIPE, text=True, check=True).stdout
    found = {}
    for line in out.splitlines():
        m = PHASE.match(line)
        if m and int(m.group(2)) > 0:
            found[m.group(1)] = (float(m.group(3)), float(m.group(4)), float(m.group(5)))
    return found


def main():
    old, new, reps, label = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    extra = shlex.split(os.environ.get("FERROVANE_COMPARE_ARGS", ""))
    print("cores: %d, repetitions: %d, old: %s, extra arguments: %s" % (os.cpu_count(), reps, label,
                                                                        " ".join(extra) or "none"))
    print("%-52s %-13s %10s %10s %8s %12s" % ("scene", "phase", "old ms", "new ms", "ratio", "new max ms"))
    for name, args, phase in SCENES:
        if phase == "drag-frame" and "--drag" not in subprocess.run([old, "--help"], stdout=subprocess.PIPE,
                                                                    text=True).stdout:
            old_times = None
        else:
            old_times = []
        new_times, new_max = [], []
        for _ in range(reps):
            if old_times is not None:
                old_times.append(phases(old, args + extra)[phase][1])
            result = phases(new, args + extra)[phase]
            new_times.append(result[1])
            new_max.append(result[2])
        new_median = statistics.median(new_times)
        if old_times:
            old_median = statistics.median(old_times)
            print("%-52s %-13s %10.2f %10.2f %7.2fx %12.2f" % (name, phase, old_median, new_median,
                                                               old_median / new_median, statistics.median(new_max)))
        else:
            print("%-52s %-13s %10s %10.2f %8s %12.2f" % (name, phase, "-", new_median, "-",
                                                           statistics.median(new_max)))


if __name__ == "__main__":
    main()
