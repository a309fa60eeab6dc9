#!/usr/bin/env bash
# idle_cost.sh: how much processor time the game takes while the player does
# nothing: at the adapter menu and in a puzzle waiting for a piece key, in a
# 640 x 400 window and full screen on a 1024 x 768 display, each on an Xvfb
# server of its own. A measurement, not a test: it prints the figures and
# fails only when the game cannot be measured.
#
# Usage: idle_cost.sh GAME [SECONDS]
set -u

game=$1
seconds=${2:-10}
ticks_per_second=$(getconf CLK_TCK)
workdir=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
    for pid in $game_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

fail() {
    echo "idle_cost: $*" >&2
    exit 1
}

# User and system time of a process so far, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

measure() {  # SCREEN WHERE
    local screen=$1 where=$2 window before after
    rm -f "$workdir/display.txt"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$workdir/display.txt" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$workdir/display.txt" ] && break
        sleep 0.1
    done
    [ -s "$workdir/display.txt" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$workdir/display.txt")"
    "$game" >/dev/null 2>&1 &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^Quillendarmotive$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no game window on $screen"
    timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the game window"
    [ "$where" = puzzle ] && xdotool key 2
    # Full screen, the board and the first frames settle first.
    sleep 2
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    before=$(cpu_ticks "$game_pid")
    sleep "$seconds"
    after=$(cpu_ticks "$game_pid")
    awk -v s="$screen" -v w="$where" -v t=$((after - before)) -v hz="$ticks_per_second" -v n="$seconds" \
        'BEGIN { printf "%-9s %-7s %6.1f %% of a core\n", s, w, 100 * t / (hz * n) }'
    kill "$game_pid" "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    game_pid=""
    xvfb_pid=""
}

echo "processor time of the idle game over $seconds s (user + system):"
for screen in 640x400 1024x768; do
    for where in menu puzzle; do
        measure "$screen" "$where"
    done
done
