#!/usr/bin/env bash
# idle_cost.sh: how much processor time the game takes while the player does
# nothing: at the adapter menu and in a puzzle waiting for a piece key, in a
# 640 x 400 window and full screen on a 1024 x 768 display, each on an Xvfb
# server of its own. It prints the four figures and fails when any of them is
# above the ceiling, far above the few per cent of a game that only wakes up
# now and then, and far below what redrawing on every tick costs (40 % of a
# core and more), or when the game cannot be measured.
#
# Usage: idle_cost.sh GAME [SECONDS]
set -u

game=$1
seconds=${2:-10}
ceiling_percent=10
workdir=$(mktemp -d)
xvfb_pid=""
game_pid=""
over_ceiling=0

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

# Time the process's threads have run so far, in nanoseconds: the scheduler's
# own account, exact even for threads that wake often but briefly (the
# sampled ticks of /proc/PID/stat miss most of those). Threads that end in
# between are lost: the game's threads live as long as it does. Printed
# with %.0f: mawk clamps %d to 32 bits, about 2 s of run time.
run_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.0f\n", ns }'
}

now_ns() {
    date +%s%N
}

# Sets percent to the game's share of a core over the measured seconds.
measure() {  # SCREEN WHERE
    local screen=$1 where=$2 window run_before wall_before run_after wall_after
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
    run_before=$(run_ns "$game_pid")
    wall_before=$(now_ns)
    sleep "$seconds"
    run_after=$(run_ns "$game_pid")
    wall_after=$(now_ns)
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while measured"
    percent=$(awk -v r=$((run_after - run_before)) -v w=$((wall_after - wall_before)) \
        'BEGIN { printf "%.1f", 100 * r / w }')
    printf '%-9s %-7s %6s %% of a core\n' "$screen" "$where" "$percent"
    kill "$game_pid" "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    game_pid=""
    xvfb_pid=""
}

echo "processor time of the idle game over $seconds s (run time of all its threads; ceiling $ceiling_percent %):"
above_ceiling() {
    awk -v p="$percent" -v c="$ceiling_percent" 'BEGIN { exit !(p > c) }'
}

# A machine busy with other work can lift one measurement a few times above
# the usual 1-3 %; a game that draws on every tick stays far above the
# ceiling however often it is measured. So a case fails only when it is
# above the ceiling twice in a row.
for screen in 640x400 1024x768; do
    for where in menu puzzle; do
        measure "$screen" "$where"
        above_ceiling || continue
        echo "idle_cost: above the ceiling of $ceiling_percent %; measuring again" >&2
        measure "$screen" "$where"
        above_ceiling || continue
        echo "idle_cost: $screen $where takes $percent % of a core, above the ceiling of $ceiling_percent %" >&2
        over_ceiling=1
    done
done
exit "$over_ceiling"
