#!/usr/bin/env python3
"""Installs a build into a temporary prefix, as `cmake --install BUILD --prefix /usr` would into
/usr, and checks what lands there: both programs answer --version and --help and refuse an
unknown option; the desktop entry passes desktop-file-validate and the AppStream metainfo passes
`appstreamcli validate --no-net`; the icon (scalable, 48 and 128 pixels) and the man pages are in
their places, every file named after the one application id.

Usage: check_install.py BUILD-DIR APP-ID VERSION
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def run(args, env=None):
    return subprocess.run(args, capture_output=True, text=True, env=env, timeout=120)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    build, app_id, version = sys.argv[1:]
    for tool in ("desktop-file-validate", "appstreamcli", "groff"):
        if shutil.which(tool) is None:
            print(f"missing {tool}: run scripts/install-deps.sh")
            return 1

    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory(prefix="ferrovane-install-") as prefix:
        installed = run(["cmake", "--install", build, "--prefix", prefix])
        if installed.returncode != 0:
            print(installed.stdout + installed.stderr)
            return 1

        share = os.path.join(prefix, "share")
        desktop = os.path.join(share, "applications", app_id + ".desktop")
        metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
        icons = os.path.join(share, "icons", "hicolor")
        expected = [
            os.path.join(prefix, "bin", "ferrovane"),
            os.path.join(prefix, "bin", "ferrovane-render"),
            desktop,
            metainfo,
            os.path.join(icons, "scalable", "apps", app_id + ".svg"),
            os.path.join(icons, "48x48", "apps", app_id + ".png"),
            os.path.join(icons, "128x128", "apps", app_id + ".png"),
            os.path.join(share, "man", "man1", "ferrovane.1"),
            os.path.join(share, "man", "man1", "ferrovane-render.1"),
            os.path.join(share, "mime", "packages", app_id + ".xml"),
        ]
        for path in expected:
            check(os.path.isfile(path), "not installed: " + os.path.relpath(path, prefix))
        if failures:
            print("\n".join(failures))
            return 1

        # Nothing else: no test program, no build tool, no static library.
        everything = sorted(os.path.relpath(os.path.join(d, f), prefix)
                            for d, _, files in os.walk(prefix) for f in files)
        extra = set(everything) - {os.path.relpath(p, prefix) for p in expected}
        check(not extra, "installed and not expected: " + ", ".join(sorted(extra)))

        for size in (48, 128):
            path = os.path.join(icons, f"{size}x{size}", "apps", app_id + ".png")
            check(png_size(path) == (size, size), f"{path}: {png_size(path)}, not {size} x {size}")

        result = run(["desktop-file-validate", desktop])
        check(result.returncode == 0 and "error" not in result.stdout and "warning" not in result.stdout,
              "desktop-file-validate: " + result.stdout + result.stderr)
        with open(desktop, encoding="utf-8") as f:
            entry = f.read().splitlines()
        check("Icon=" + app_id in entry, "the desktop entry's icon is not " + app_id)
        check("Exec=ferrovane %f" in entry, "the desktop entry does not start ferrovane with the file it opens")
        check("MimeType=application/x-ferrovane-scene;" in entry, "the desktop entry does not open scene files")
        mime = ET.parse(os.path.join(share, "mime", "packages", app_id + ".xml")).getroot()
        namespace = "{http://www.freedesktop.org/standards/shared-mime-info}"
        globs = [g.get("pattern") for g in mime.iter(namespace + "glob")]
        check(globs == ["*.ferrovane"], "the scene files' MIME type globs " + repr(globs))

        result = run(["appstreamcli", "validate", "--no-net", metainfo])
        check(result.returncode == 0, "appstreamcli validate: " + result.stdout + result.stderr)
        component = ET.parse(metainfo).getroot()
        check(component.findtext("id") == app_id, "metainfo id is not " + app_id)
        check(component.findtext("launchable") == app_id + ".desktop", "metainfo launchable")
        categories = [c.text for c in component.iter("category")]
        check("Education" in categories and "Science" in categories, f"metainfo categories {categories}")
        releases = [r.get("version") for r in component.iter("release")]
        check(releases[:1] == [version], f"newest release {releases[:1]}, not {version}")
        captions = [s.findtext("caption") for s in component.iter("screenshot")]
        check(captions and all(captions), f"screenshot captions {captions}")

        for page in ("ferrovane.1", "ferrovane-render.1"):
            result = run(["groff", "-man", "-ww", "-z", os.path.join(share, "man", "man1", page)])
            check(result.returncode == 0 and not result.stderr, f"groff on {page}: {result.stderr}")

        # The programs as installed. --version and --help need no display.
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        for program in ("ferrovane", "ferrovane-render"):
            path = os.path.join(prefix, "bin", program)
            result = run([path, "--version"], env)
            check(result.returncode == 0 and result.stdout == f"{program} {version}\n",
                  f"{program} --version: {result.returncode} {result.stdout!r} {result.stderr!r}")
            result = run([path, "--help"], env)
            check(result.returncode == 0 and "--version" in result.stdout,
                  f"{program} --help: {result.returncode} {result.stderr!r}")

        # An unknown option: one line that names it, exit status 2, before any window opens, with a
        # display and without one (where Qt would otherwise abort before the options are read).
        bare = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
        result = run([os.path.join(prefix, "bin", "ferrovane"), "--no-such-option"], bare)
        lines = result.stderr.splitlines()
        check(result.returncode == 2 and len(lines) == 1 and "no-such-option" in lines[0] and not result.stdout,
              f"ferrovane --no-such-option without a display: {result.returncode} {result.stderr!r}")
        runtime = tempfile.mkdtemp(prefix="ferrovane-runtime-")
        try:
            os.chmod(runtime, 0o700)
            env.update(QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
            result = run([os.path.join(prefix, "bin", "ferrovane"), "--no-such-option"], env)
            lines = result.stderr.splitlines()
            check(result.returncode == 2 and len(lines) == 1 and "no-such-option" in lines[0]
                  and not result.stdout,
                  f"ferrovane --no-such-option: {result.returncode} {result.stderr!r}")
        finally:
            shutil.rmtree(runtime, ignore_errors=True)

    if failures:
        print("\n".join(failures))
        return 1
    print("installed and valid: " + ", ".join(everything))
    return 0


if __name__ == "__main__":
    sys.exit(main())
