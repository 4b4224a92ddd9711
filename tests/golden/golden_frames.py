#!/usr/bin/env python3
"""Golden frames: renders every scene of the table on every path the renderer offers and compares
the SHA-256 of the BMP and of the state JSON with the recorded ones.

A path is a thread count (1 and 2) and, when the renderer has --isa, each instruction set that this
processor runs. Every path must give the recorded bytes: speed work may never change a pixel.

Usage:
  golden_frames.py RENDERER [--table FILE] [--only SUBSTRING] [--threads 1,2] [--isa LIST]
  golden_frames.py RENDERER --write      records the hashes of the default path into the table

Standard library only.
"""
import argparse
import hashlib
import json
import os
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_TABLE = os.path.join(HERE, "golden_frames.json")
ALL_ISAS = ["scalar", "sse2", "avx2", "avx512"]


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def render(renderer, args, workdir, extra):
    bmp = os.path.join(workdir, "frame.bmp")
    state = os.path.join(workdir, "state.json")
    command = [renderer] + args + extra + ["--out", bmp, "--state", state]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s exited %d: %s" % (shlex.join(command), result.returncode, result.stderr.strip()))
    # No table scene may reach the field lines' budget: it is meant for pathological scenes only.
    if "cut short" in result.stderr:
        raise RuntimeError("%s: %s" % (shlex.join(command), result.stderr.strip()))
    return sha256(bmp), sha256(state)


def supported_isas(renderer):
    """The instruction sets the renderer accepts on this processor (none when it has no --isa)."""
    usage = subprocess.run([renderer, "--help"], stdout=subprocess.PIPE, text=True).stdout
    if "--isa" not in usage:
        return [None]
    found = []
    for isa in ALL_ISAS:
        probe = subprocess.run([renderer, "--size", "1x1", "--empty", "--isa", isa],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if probe.returncode == 0:
            found.append(isa)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("renderer")
    parser.add_argument("--table", default=DEFAULT_TABLE)
    parser.add_argument("--only", default="", help="only the scenes whose name contains this")
    parser.add_argument("--threads", default="1,2")
    parser.add_argument("--isa", default="", help="comma list; default: every one this processor runs")
    parser.add_argument("--write", action="store_true")
    options = parser.parse_args()

    with open(options.table, encoding="utf-8") as f:
        table = json.load(f)
    scenes = [s for s in table["scenes"] if options.only in s["name"]]

    with tempfile.TemporaryDirectory(prefix="ferrovane-golden-") as workdir:
        if options.write:
            for scene in scenes:
                scene["bmp"], scene["state"] = render(options.renderer, scene["args"], workdir, [])
                print("recorded %s" % scene["name"])
            with open(options.table, "w", encoding="utf-8") as f:
                json.dump(table, f, indent=2, ensure_ascii=False)
                f.write("\n")
            return 0

        isas = options.isa.split(",") if options.isa else supported_isas(options.renderer)
        threads = [int(t) for t in options.threads.split(",")]
        paths = [(t, isa) for t in threads for isa in isas]
        print("paths: %s" % ", ".join("threads %d%s" % (t, "" if isa is None else " isa " + isa)
                                     for t, isa in paths))
        failures = 0
        for scene in scenes:
            for t, isa in paths:
                extra = ["--threads", str(t)] + ([] if isa is None else ["--isa", isa])
                try:
                    bmp, state = render(options.renderer, scene["args"], workdir, extra)
                except RuntimeError as error:
                    print("FAIL %s [%s]: %s" % (scene["name"], " ".join(extra), error))
                    failures += 1
                    continue
                wrong = [what for what, got, want in (("frame", bmp, scene["bmp"]), ("state", state, scene["state"]))
                         if got != want]
                if wrong:
                    failures += 1
                    print("FAIL %s [%s]: %s differ\n  args: %s" % (scene["name"], " ".join(extra),
                                                                  " and ".join(wrong), shlex.join(scene["args"])))
        print("%d scenes x %d paths, %d failures" % (len(scenes), len(paths), failures))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
