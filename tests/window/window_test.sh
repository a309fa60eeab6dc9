#!/usr/bin/env bash
# window_test.sh: runs the game in a real window on an X server of its own
# (Xvfb) and checks it from outside, as a person at the keyboard would.
#
# Usage: window_test.sh CASE GAME MENU_PAGE_IMAGE X_WINDOW_TOOL MESSAGE_BOX_TOOL
# Cases: menu, close_button, alt_f4, ctrl_break, pause, no_glx, message_box.
# Run in the case's own directory: captures, expected images and logs stay
# there.
set -u

case_name=$1
game=$2
menu_page_image=$3
x_window_tool=$4
message_box_tool=$5

workdir=$PWD
xvfb_pid=""
game_pid=""
box_pid=""

cleanup() {
    for pid in $game_pid $box_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
}
trap cleanup EXIT
trap 'echo "$case_name: stopped" >&2; exit 124' TERM INT

fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "captures, expected images and logs are kept in $workdir" >&2
    exit 1
}

# An X server on a display number it picks itself (-displayfd), so that tests
# running side by side never share one.
start_xvfb() {
    rm -f display.txt
    Xvfb -displayfd 3 -screen 0 640x400x24 -nolisten tcp "$@" 3>display.txt 2>xvfb.log &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s display.txt ] && break
        sleep 0.1
    done
    [ -s display.txt ] || fail "Xvfb did not start (xvfb.log)"
    export DISPLAY=":$(head -n 1 display.txt)"
}

start_game() {
    "$game" >game.log 2>&1 &
    game_pid=$!
}

# Sets window to the window's id once it carries the program's title.
find_window() {
    window=$(timeout 20 xdotool search --sync --name '^Quillendarmotive$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window titled Quillendarmotive within 20 s (game.log)"
}

focus() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

# Waits up to $1 seconds for the game to end and checks its exit code.
expect_exit() {
    local seconds=$1 expected=$2 code
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game still runs after $seconds s"
    wait "$game_pid"
    code=$?
    game_pid=""
    [ "$code" -eq "$expected" ] || fail "exit code $code, expected $expected (game.log)"
}

still_running() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early (game.log)"
}

capture() {
    xwd -root -silent | convert xwd:- "png:$1"
}

# Captures until the screen equals the image, for up to 20 s: the first frame
# and the switch to full screen come some loop turns after the window.
wait_for_picture() {
    local expected=$1 differing=""
    for _ in $(seq 100); do
        capture capture.png
        differing=$(compare -metric AE capture.png "$expected" diff.png 2>&1 >/dev/null)
        [ "$differing" = "0" ] && return 0
        sleep 0.2
    done
    fail "the screen differs from $expected in $differing pixels: capture.png, diff.png"
}

case "$case_name" in
menu)
    "$menu_page_image" expected.ppm || fail "no headless menu page"
    convert expected.ppm expected.png
    start_xvfb
    start_game
    find_window
    focus "$window"
    wait_for_picture expected.png
    "$x_window_tool" icon "$window" || fail "wrong window icon"
    xdotool key Escape
    expect_exit 10 0
    ;;
close_button)
    start_xvfb
    start_game
    find_window
    "$x_window_tool" close "$window" || fail "cannot send the close request"
    expect_exit 10 0
    ;;
alt_f4)
    start_xvfb
    start_game
    find_window
    focus "$window"
    xdotool key alt+F4
    expect_exit 10 0
    ;;
ctrl_break)
    start_xvfb
    start_game
    find_window
    focus "$window"
    xdotool key ctrl+Pause
    expect_exit 10 0
    ;;
pause)
    start_xvfb
    start_game
    find_window
    focus "$window"
    # Pause comes by another X connection than the keys: give it time to
    # arrive before the key that ends it, which is consumed.
    xdotool key Pause
    sleep 0.5
    xdotool key Escape
    sleep 0.5
    still_running
    xdotool key Escape
    expect_exit 10 0
    ;;
no_glx)
    start_xvfb -extension GLX
    start_game
    expect_exit 20 1
    ;;
message_box)
    # The boxes and xdotool come and go; without -noreset the server would
    # reset whenever none of them is connected and refuse the next one.
    # The game tests need no such help: the game stays connected throughout.
    start_xvfb -noreset
    answer() {  # KIND KEY EXPECTED
        "$message_box_tool" "$1" "Box test" $'Line: 12 (in main module)\nSubscript out of range\nContinue?' \
            >answer.txt 2>box.log &
        box_pid=$!
        local box
        box=$(timeout 20 xdotool search --sync --name '^Box test$' 2>/dev/null | head -n 1)
        [ -n "$box" ] || fail "no box titled Box test ($1)"
        # The box is gone after the key's press: its release may fail.
        xdotool key --window "$box" "$2" 2>/dev/null
        for _ in $(seq 100); do
            kill -0 "$box_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$box_pid" 2>/dev/null && fail "the $1 box is still open after $2"
        wait "$box_pid"
        box_pid=""
        [ "$(cat answer.txt)" = "$3" ] || fail "$1 box answered $2 with '$(cat answer.txt)', expected $3"
    }
    answer ask y yes
    answer ask n no
    answer ask Return yes
    answer ask Escape no
    answer notify Return ok
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$case_name: passed"
