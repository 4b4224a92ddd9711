#!/usr/bin/env bash
# Measures the real window under a private virtual X server: the processor time Ferrovane takes
# when nothing changes, and the frames per second it shows with a moving scene at about full-HD
# size.
#
#   scripts/measure-window.sh [PATH-TO-FERROVANE] [SECONDS]
#
# PATH-TO-FERROVANE defaults to build/release/src/app/ferrovane (./run.sh builds it); SECONDS is
# the length of each measurement (default 10). Needs Xvfb and xdotool (scripts/install-deps.sh).
#
# What it does:
#   1. Starts Xvfb with a 1920x1200 screen on a free display, and Ferrovane on it with --fps.
#   2. Waits for the about window to go, puts the main window at 0,0 and makes it 1920x1080 (its
#      work area is then 1732x1064), and parks the pointer below the window.
#   3. Processor use with motion off and no input (the start scene: one magnet, grid on).
#   4. Presses Move: processor use with motion on and a single magnet that does not move.
#   5. Chooses the preset "Coils making a solonoid" from the menu and presses Move: processor use
#      and the "fps: N" lines the program prints in that time.
# Processor use is the program's user and system time from /proc/PID/stat over the measurement,
# in percent of one core (both of its threads and its worker pool together; Xvfb not included).
set -euo pipefail

program=${1:-build/release/src/app/ferrovane}
seconds=${2:-10}
if [[ ! -x $program ]]; then
    echo "measure-window: no program at $program (build it, or pass its path)" >&2
    exit 2
fi
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "measure-window: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
done

work=$(mktemp -d /tmp/ferrovane-measure.XXXXXX)
mkdir -m 0700 "$work/runtime"
xvfb_pid=""
app_pid=""
cleanup() {
    set +e
    if [[ -n $app_pid ]]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 30 number <"$work/display"
export DISPLAY=":$number" XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$program" --fps 2>"$work/fps.log" >/dev/null &
app_pid=$!

wait_for() { # wait_for SECONDS COMMAND...: until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS > deadline)); then
            echo "measure-window: timed out waiting for: $*" >&2
            exit 1
        fi
        sleep 0.1
    done
}
wait_for 30 xdotool search --onlyvisible --name '^Ferrovane$'
window=$(xdotool search --onlyvisible --name '^Ferrovane$' | head -n 1)
wait_for 30 bash -c "! xdotool search --onlyvisible --name '^About Ferrovane$'"

width=1920
height=1080
xdotool windowmove "$window" 0 0
xdotool windowsize --sync "$window" "$width" "$height" 2>/dev/null || xdotool windowsize "$window" "$width" "$height"
sleep 1
park_pointer() { xdotool mousemove 960 1195; }
park_pointer
click() { # click X Y, in window coordinates
    xdotool mousemove --window "$window" "$1" "$2" click 1
    park_pointer
}
# The Move button is anchored to the bottom-left corner: 536 pixels down at the start height 622.
move_button_y=$((536 + height - 622))

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { # user + system time of the program, in clock ticks
    sed 's/^.*) //' "/proc/$app_pid/stat" | awk '{ print $12 + $13 }'
}
measure_cpu() { # measure_cpu LABEL: processor use over $seconds seconds
    local before after
    before=$(cpu_ticks)
    sleep "$seconds"
    after=$(cpu_ticks)
    awk -v label="$1" -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%-52s %6.1f %% of one core\n", label ":", 100 * t / hz / s }'
}

geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
echo "window $geometry on a 1920x1200 screen (display $DISPLAY), $seconds s per figure"

# The first frames at the new size and the field cache rebuilt at rest come first.
sleep 5
measure_cpu "motion off, no input"

click 49 "$move_button_y"
sleep 2
measure_cpu "motion on, one magnet that does not move"

# The menu opens under the Presets button and takes the keyboard; "Coils making a solonoid" is
# its tenth entry (the separators are skipped).
click 49 24
sleep 0.5
xdotool key --delay 60 Down Down Down Down Down Down Down Down Down Down Return
park_pointer
sleep 1
click 49 "$move_button_y" # the preset switches motion off; switch it on again
sleep 2
lines_before=$(wc -l <"$work/fps.log")
measure_cpu "motion on, \"Coils making a solonoid\""
fps=$(tail -n +"$((lines_before + 1))" "$work/fps.log" | sed -n 's/^fps: \([0-9]*\)$/\1/p' | tr '\n' ' ')
echo "fps lines in that time: $fps"
echo "$fps" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[++n] = $1; s += $1 }
    END { if (n > 0) printf "fps: median %d, mean %.1f, min %d, max %d over %d seconds\n", v[int((n + 1) / 2)], s / n, v[1], v[n], n }'
