#!/usr/bin/env bash
# window_test.sh: runs the game in a real window on an X server of its own
# (Xvfb) and checks it from outside, as a person at the keyboard would.
#
# Usage: window_test.sh CASE GAME WINDOW_SCREEN_TOOL X_WINDOW_TOOL MESSAGE_BOX_TOOL FAULT_PRELOAD
# Cases: menu, close_button, alt_f4, ctrl_break, key_order, ctrl_keys,
# ctrl_burst, ctrl_enter, keypad, alt_enter, wm_late, wm_gone, wide_screen,
# uncover, desktop_names, no_display, unreachable_display, no_glx,
# no_display_mode, no_current_context, server_killed, server_killed_at_map,
# client_killed, window_destroyed, window_resized, no_gl_driver, indirect_gl,
# no_second_connection, x_error, thread_exception, first_keys, quit_stands,
# message_box, board_1, board_2, board_3, verdicts_2, verdicts_3, esc_file,
# esc_rank.
# Run in the case's own directory: captures, expected images and logs stay
# there.
set -u

case_name=$1
game=$2
screen_tool=$3
x_window_tool=$4
message_box_tool=$5
fault_preload=$6

workdir=$PWD
xvfb_pid=""
game_pid=""
box_pid=""
wm_pid=""

cleanup() {
    for pid in $game_pid $box_pid $wm_pid $xvfb_pid; do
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
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-640x400x24}" -nolisten tcp "$@" 3>display.txt 2>xvfb.log &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s display.txt ] && break
        sleep 0.1
    done
    [ -s display.txt ] || fail "Xvfb did not start (xvfb.log)"
    export DISPLAY=":$(head -n 1 display.txt)"
}

stop_xvfb() {
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
}

start_game() {
    "$game" >game.log 2>&1 &
    game_pid=$!
}

# The game with a fault put in from outside (fault_preload.cpp).
start_game_with_fault() {  # FAULT
    QUILL_FAULT=$1 LD_PRELOAD=$fault_preload "$game" >game.log 2>&1 &
    game_pid=$!
}

# The window the root names as a window manager's check window, if any.
root_check_window() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}'
}

# A manager runs: the root names a check window that names itself. A manager
# that has gone may still be named on the root.
manager_runs() {
    local check
    check=$(root_check_window)
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$"
}

# A window manager that starts while the game runs: openbox, with an empty
# home, so that it reads no one's own settings.
start_openbox() {
    mkdir -p wm_home
    HOME=$workdir/wm_home XDG_CONFIG_HOME=$workdir/wm_home openbox >openbox.log 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        manager_runs && break
        sleep 0.1
    done
    manager_runs || fail "openbox did not start (openbox.log)"
}

# Ends openbox: killed (KILL), asked to end by signal (TERM) or by its own
# --exit (exit), which the running one finds through the display.
stop_openbox() {  # HOW
    case $1 in
    exit) HOME=$workdir/wm_home XDG_CONFIG_HOME=$workdir/wm_home openbox --exit || fail "openbox --exit failed" ;;
    *) kill "-$1" "$wm_pid" ;;
    esac
    wait "$wm_pid" 2>/dev/null
    wm_pid=""
}

# The game's standard error must be exactly this one line (or empty).
expect_message() {
    [ "$(cat game.log)" = "$1" ] || fail "the game said '$(cat game.log)', expected '$1'"
}

# The game's standard error ends with this line, and no other line is the
# game's own (a library may say more before it).
expect_last_message() {
    [ "$(tail -n 1 game.log)" = "$1" ] || fail "the game said '$(cat game.log)', expected it to end with '$1'"
    [ "$(grep -c '^quillendarmotive:' game.log)" -eq 1 ] || fail "the game said more than one line: '$(cat game.log)'"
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

# Starts the server and the game and focuses the game's window, so that the
# keys xdotool sends through XTEST reach it.
start_focused() {
    start_xvfb
    start_game
    find_window
    focus "$window"
}

# The screen as it is now, in capture.ppm.
capture() {
    "$screen_tool" capture capture.ppm || fail "cannot capture the screen"
}

# Runs the command until it holds, for up to 20 s, while the game runs:
# frames come some loop turns after the program drew them. The command
# leaves its output in check.txt, which says with WHAT why it never held.
retry() {  # WHAT COMMAND...
    retry_within 20 "$@"
}

# Microseconds: SECONDS may tick just after a deadline is set on it.
now_us() {
    echo "${EPOCHREALTIME/./}"
}

retry_within() {  # SECONDS WHAT COMMAND...
    local deadline=$(($(now_us) + $1 * 1000000))
    local what=$2
    shift 2
    while :; do
        still_running
        "$@" && return 0
        [ "$(now_us)" -ge "$deadline" ] && fail "$what: $(cat check.txt)"
        sleep 0.05
    done
}

check_capture() {  # SCREEN_TOOL_CHECK...
    capture
    "$screen_tool" "$@" capture.ppm >check.txt 2>&1
}

check_shown() {  # X Y W H
    "$screen_tool" shown expected.ppm "$@" >check.txt 2>&1
}

# Until the screen tool's check (its arguments, with a new capture added
# last) holds.
wait_until() {  # WHAT CHECK...
    local what=$1
    shift
    retry "$what; the last capture is capture.ppm" check_capture "$@"
}

# Until the page of expected.ppm shows stretched into the rectangle X Y W H
# of a display of any size.
wait_shown() {  # WHAT X Y W H
    local what=$1
    shift
    retry "the page of expected.ppm never showed $what; the screen is in shown.ppm" check_shown "$@"
}

# The game window's place on the screen and its _NET_WM_STATE, in check.txt
# as "window at X Y W H, _NET_WM_STATE...". Under a manager the window sits
# in a frame: xwininfo gives its place on the screen all the same.
window_state() {
    local place
    place=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
    echo "window at $place, $(xprop -id "$window" _NET_WM_STATE)" >check.txt
}

# The window covers the W x H screen at (0, 0), says so in its _NET_WM_STATE
# and shows the page of expected.ppm stretched over it all.
check_full_screen() {  # W H
    window_state
    grep -q "^window at 0 0 $1 $2, .*_NET_WM_STATE_FULLSCREEN" check.txt && check_shown 0 0 "$1" "$2"
}

check_windowed() {  # W H
    window_state
    grep -q "^window at [0-9]* [0-9]* $1 $2, " check.txt && ! grep -q _NET_WM_STATE_FULLSCREEN check.txt
}

headless_page() {  # KEYS OUT.ppm
    "$screen_tool" page "$1" "$2" || fail "no headless page after the keys '$1'"
}

headless_text() {  # MODE TEXT OUT.ppm
    "$screen_tool" text "$1" "$2" "$3" || fail "no headless text '$2'"
}

case "$case_name" in
menu)
    headless_page "" expected.ppm
    start_focused
    wait_until "the screen never showed the menu of expected.ppm" equal expected.ppm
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
    start_focused
    xdotool key alt+F4
    expect_exit 10 0
    ;;
ctrl_break)
    start_focused
    xdotool key ctrl+Pause
    expect_exit 10 0
    ;;
key_order)
    # Keys typed faster than the window's tick, in one burst at full speed,
    # reach the game in the order typed: those freeglut reports and those it
    # does not (Pause, Shift+Tab) alike. The key that ends a pause is
    # consumed, so the menu takes only the key after it: the board of the
    # group the burst ends with shows, and no other.
    headless_page "" menu.ppm
    start_xvfb -noreset
    for row in "3:Pause 2 3" "2:Pause 1 Pause shift+Tab 2" "2:Pause 1 Pause Escape 2"; do
        group=${row%%:*}
        read -r -a burst <<<"${row#*:}"
        headless_page "$group" board.ppm
        start_game
        find_window
        focus "$window"
        wait_until "the screen never showed the menu of menu.ppm" equal menu.ppm
        xdotool key --delay 0 "${burst[@]}"
        wait_until "the board of menu key $group never showed after the burst '${burst[*]}'" board "$group" board.ppm
        xdotool key Escape
        expect_exit 10 0
    done
    ;;
ctrl_keys)
    # X makes Ctrl+3 an Esc and Ctrl+1 a plain 1; on the PC keyboard, as
    # here, they type nothing, so the menu takes the 2 after them. Ctrl+[ is
    # the PC's Esc.
    headless_page "" menu.ppm
    headless_page 2 board.ppm
    start_focused
    wait_until "the screen never showed the menu of menu.ppm" equal menu.ppm
    xdotool key --delay 0 ctrl+3 ctrl+1 ctrl+2 ctrl+0 ctrl+minus 2
    wait_until "the board of menu key 2 never showed after Ctrl keys that type nothing" board 2 board.ppm
    xdotool key ctrl+bracketleft
    expect_exit 10 0
    ;;
ctrl_burst)
    # 50 Ctrl+3 reach the window at once, as when they are typed while the
    # game stalls: every one types nothing, however many come together.
    headless_page "" expected.ppm
    headless_page 2 board.ppm
    start_focused
    wait_until "the screen never showed the menu of expected.ppm" equal expected.ppm
    "$x_window_tool" ctrl_burst 3 50 || fail "cannot send the burst of Ctrl+3"
    # The 2 after the burst comes through the same queue: once its board
    # shows, every Ctrl+3 has been handled.
    xdotool key 2
    wait_until "the board of menu key 2 never showed after 50 Ctrl+3 (was the menu left?)" board 2 board.ppm
    xdotool key ctrl+bracketleft
    expect_exit 10 0
    ;;
ctrl_enter)
    # Enter reveals the solution; Ctrl+Enter is another key (a line feed)
    # and must leave the puzzle as it is. The 2 after it selects the Queen,
    # which shows that Ctrl+Enter has been handled; a reveal would put the
    # pieces on the board.
    headless_page 22 expected.ppm
    start_focused
    xdotool key --delay 0 2 ctrl+Return 2
    wait_until "the puzzle with the Queen selected (expected.ppm) never showed after Ctrl+Enter" board 2 expected.ppm
    xdotool key Escape
    expect_exit 10 0
    ;;
keypad)
    # With Num Lock on, X makes Ctrl with the keypad's 3 an Esc and leaves
    # Ctrl or Alt with its 1 a plain 1; on the PC keyboard, as here, they are
    # Ctrl+PgDn, Ctrl+End and nothing, which the menu passes over. The
    # keypad's 2 alone then types the digit 2: the menu takes it. KP_Next,
    # KP_End and KP_Down name the keys alone, where KP_3 would have xdotool
    # add a Shift.
    headless_page "" menu.ppm
    headless_page 2 board.ppm
    start_focused
    wait_until "the screen never showed the menu of menu.ppm" equal menu.ppm
    xdotool key Num_Lock
    [ "$("$x_window_tool" num_lock)" = "Num Lock: on" ] || fail "Num Lock is not on after pressing it"
    xdotool key --delay 0 ctrl+KP_Next ctrl+KP_End alt+KP_End KP_Down
    wait_until "the board of menu key 2 never showed after Ctrl and Alt with the keypad's 3 and 1 and its 2 alone" \
        board 2 board.ppm
    xdotool key Escape
    expect_exit 10 0
    ;;
alt_enter)
    # On a 640 x 480 display the three screens differ: stretched fills it,
    # square pixels leave bars of 40 above and below, the window is 640 x 400.
    # From stretched to square the window keeps its size: only the window's
    # own redraw shows the change.
    headless_page "" expected.ppm
    xvfb_screen=640x480x24 start_xvfb
    start_game
    find_window
    focus "$window"
    wait_shown "full screen stretched" 0 0 640 480
    xdotool key alt+Return
    wait_shown "full screen with square pixels" 0 40 640 400
    xdotool key alt+Return
    wait_shown "in the window" 0 0 640 400
    xdotool key alt+Return
    wait_shown "full screen stretched again" 0 0 640 480
    xdotool key Escape
    expect_exit 10 0
    ;;
wm_late)
    # A window manager that starts after the game (a session that starts the
    # game first, a manager that restarts) must find it full screen and keep
    # it so, and Alt+Enter must then go through the manager.
    headless_page "" expected.ppm
    xvfb_screen=1024x768x24 start_xvfb
    start_game
    find_window
    wait_shown "full screen before the manager started" 0 0 1024 768
    start_openbox
    retry_within 2 "not full screen 2 s after the manager started" check_full_screen 1024 768
    focus "$window"
    xdotool key alt+Return
    retry "no square pixels under the manager; the screen is in shown.ppm" check_shown 0 64 1024 640
    xdotool key alt+Return
    retry "no 640 x 400 window under the manager" check_windowed 640 400
    xdotool key alt+Return
    retry "not full screen again after three Alt+Enter" check_full_screen 1024 768
    # A manager that dies still names its check window on the root, though
    # the window is gone: the game must do full screen by itself again.
    stop_openbox KILL
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        fail "the manager left no stale check window on the root"
    focus "$window"
    xdotool key alt+Return alt+Return
    retry "no 640 x 400 window after the manager died" check_windowed 640 400
    xdotool key alt+Return
    retry "not full screen after the manager died" check_full_screen 1024 768
    xdotool key Escape
    expect_exit 10 0
    # The dead manager's check window is no fault of the game's: no line.
    expect_message ""
    ;;
wm_gone)
    # A window manager that ends, killed or cleanly, leaves its gone check
    # window named on the root of a display that lives on, as under a
    # display manager (here -noreset). The game must start there as without
    # a manager, say nothing, and a manager that starts later must still
    # find it full screen. That manager, ended, leaves the next round's.
    headless_page "" expected.ppm
    xvfb_screen=1024x768x24 start_xvfb -noreset
    start_openbox
    for ending in KILL TERM exit; do
        check=$(root_check_window)
        stop_openbox "$ending"
        [ "$(root_check_window)" = "$check" ] || fail "openbox ended by $ending took its check window off the root"
        # The server destroys a client's windows once it sees the client's
        # connection closed, a moment after the process has ended.
        for _ in $(seq 100); do
            xwininfo -id "$check" >/dev/null 2>&1 || break
            sleep 0.1
        done
        xwininfo -id "$check" >/dev/null 2>&1 && fail "the check window $check of openbox ended by $ending still exists"
        start_game
        find_window
        wait_shown "full screen after openbox ended by $ending" 0 0 1024 768
        start_openbox
        retry_within 2 "not full screen 2 s after a manager started again (openbox ended by $ending)" \
            check_full_screen 1024 768
        focus "$window"
        xdotool key Escape
        expect_exit 10 0
        expect_message ""
    done
    ;;
wide_screen)
    # A screen wider than OpenGL draws (llvmpipe: 16384), as a wall of
    # monitors can be: full screen covers what OpenGL draws, from the top
    # left, with and without a window manager, and the game plays on.
    headless_page "" expected.ppm
    xvfb_screen=17000x600x24 start_xvfb
    start_game
    find_window
    retry "not full screen within 16384 x 600 without a manager" check_full_screen 16384 600
    focus "$window"
    xdotool key alt+Return
    wait_shown "with square pixels within 16384 x 600" 7712 0 960 600
    start_openbox
    focus "$window"
    xdotool key --delay 0 alt+Return alt+Return
    retry "not full screen within 16384 x 600 under the manager" check_full_screen 16384 600
    xdotool key Escape
    expect_exit 10 0
    expect_message ""
    ;;
uncover)
    # Nothing changes on the page while the window is covered, so only the
    # window's own redraw can bring the menu back.
    headless_page "" expected.ppm
    start_focused
    wait_until "the screen never showed the menu of expected.ppm" equal expected.ppm
    "$x_window_tool" cover "$window" 1 &
    cover_pid=$!
    sleep 0.5
    capture
    "$screen_tool" equal expected.ppm capture.ppm >/dev/null 2>&1 && fail "the covering window never showed"
    wait "$cover_pid" || fail "cannot cover the window"
    wait_until "the menu of expected.ppm never came back after the window was uncovered" equal expected.ppm
    xdotool key Escape
    expect_exit 10 0
    ;;
desktop_names)
    start_xvfb
    start_game
    find_window
    names=$(xprop -id "$window" WM_CLASS _NET_WM_PID)
    expected_names="WM_CLASS(STRING) = \"quillendarmotive\", \"Quillendarmotive\"
_NET_WM_PID(CARDINAL) = $game_pid"
    [ "$names" = "$expected_names" ] || fail "xprop read '$names', expected '$expected_names'"
    [ "$(xdotool getwindowpid "$window")" = "$game_pid" ] || fail "xdotool finds no process for the window"
    "$x_window_tool" close "$window" || fail "cannot send the close request"
    expect_exit 10 0
    ;;
no_display)
    (unset DISPLAY; exec "$game" >game.log 2>&1) &
    game_pid=$!
    expect_exit 20 1
    expect_message "quillendarmotive: no X display: DISPLAY is not set"
    ;;
unreachable_display)
    # A display number no server of this machine has.
    number=$(( $$ % 1000 + 7000 ))
    while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
    DISPLAY=":$number" "$game" >game.log 2>&1 &
    game_pid=$!
    expect_exit 20 1
    expect_message "quillendarmotive: cannot open the X display :$number"
    ;;
no_glx)
    start_xvfb -extension GLX
    start_game
    expect_exit 20 1
    expect_message "quillendarmotive: the X display $DISPLAY has no OpenGL (GLX)"
    ;;
no_display_mode)
    # GLX at 15 bits a pixel has no multisampled double-buffered visual.
    xvfb_screen=640x400x15 start_xvfb
    start_game
    expect_exit 20 1
    expect_message "quillendarmotive: the X display $DISPLAY offers no double-buffered OpenGL window with depth buffer and multisampling"
    ;;
no_current_context)
    # The window is made, but its OpenGL context cannot be made current.
    start_xvfb
    start_game_with_fault no_current_context
    expect_exit 5 1
    expect_message "quillendarmotive: cannot make the OpenGL window on the X display $DISPLAY: no OpenGL context is current"
    ;;
server_killed)
    # The fault this guards against struck at random: exit() racing the
    # runtime's threads. Kill the server a few times, at a few moments.
    headless_page "" expected.ppm
    for delay in 0 0.3 0.7 menu 0.1; do
        start_xvfb
        start_game
        find_window
        if [ "$delay" = menu ]; then
            wait_until "the screen never showed the menu of expected.ppm" equal expected.ppm
        else
            sleep "$delay"
        fi
        stop_xvfb
        expect_exit 2 1
        expect_message "quillendarmotive: lost the connection to the X display $DISPLAY"
    done
    ;;
server_killed_at_map)
    # The server dies the moment the window is mapped, while the game still
    # sets the window up: the keys' own connection is then refused, as by a
    # server that takes no more clients, yet the lost connection must be all
    # the game says, whether the server ends by SIGTERM (it closes its
    # clients) or by SIGKILL (the system does).
    for run in 1 2 3 4 5 6 7 8 9 10; do
        signal=TERM
        [ $((run % 2)) -eq 0 ] && signal=KILL
        start_xvfb
        coproc KILLER { "$x_window_tool" kill_at_map "$xvfb_pid" "$(kill -l "$signal")"; }
        killer_pid=$KILLER_PID
        read -r line <&"${KILLER[0]}"
        [ "$line" = listening ] || fail "run $run: the killer never watched the screen"
        start_game
        wait "$killer_pid" || fail "run $run: cannot kill the server at the window's map"
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
        expect_exit 5 1
        expect_message "quillendarmotive: lost the connection to the X display $DISPLAY"
    done
    ;;
client_killed)
    # What xkill and a window manager's force quit do: the server closes the
    # game's connection.
    start_xvfb
    start_game
    find_window
    xdotool windowkill "$window"
    expect_exit 2 1
    expect_message "quillendarmotive: lost the connection to the X display $DISPLAY"
    ;;
window_destroyed)
    start_xvfb
    start_game
    find_window
    xdotool windowclose "$window"
    expect_exit 2 1
    expect_message "quillendarmotive: the window on the X display $DISPLAY was destroyed by another program"
    ;;
window_resized)
    # Another program resizes the window. Large but drawable, the game goes
    # on and shows the menu again once the window is back to its size;
    # beyond what OpenGL draws (llvmpipe: 16384), it ends. X carries sizes
    # in 16 bits: 100000 arrives as 34464.
    headless_page "" expected.ppm
    start_focused
    wait_until "the screen never showed the menu of expected.ppm" equal expected.ppm
    xdotool windowsize "$window" 4000 4000
    sleep 0.5
    still_running
    xdotool windowsize "$window" 640 400
    wait_until "the menu of expected.ppm never came back after a resize to 4000 x 4000" equal expected.ppm
    for size in 32767 100000; do
        [ -n "$game_pid" ] || { start_game; find_window; }
        xdotool windowsize "$window" "$size" "$size"
        expect_exit 2 1
        shown=$size
        [ "$size" = 100000 ] && shown=34464
        expect_message "quillendarmotive: the window on the X display $DISPLAY was made larger than OpenGL can draw: $shown x $shown, at most 16384 x 16384"
    done
    ;;
no_gl_driver)
    # As on a machine without Mesa's drivers.
    start_xvfb
    mkdir -p no_drivers
    LIBGL_DRIVERS_PATH="$PWD/no_drivers" "$game" >game.log 2>&1 &
    game_pid=$!
    expect_exit 5 1
    expect_last_message "quillendarmotive: cannot make the OpenGL window on the X display $DISPLAY: Unable to create OpenGL 1.0 context (flags 0, profile 0)"
    ;;
indirect_gl)
    # As over some remote links: the server refuses indirect OpenGL; or it
    # allows it (+iglx), and an OpenGL comes that answers garbage to every
    # question (its largest viewport too) and draws nothing.
    start_xvfb
    LIBGL_ALWAYS_INDIRECT=1 "$game" >game.log 2>&1 &
    game_pid=$!
    expect_exit 5 1
    expect_last_message "quillendarmotive: cannot make the OpenGL window on the X display $DISPLAY: Unable to create OpenGL 1.0 context (flags 0, profile 0)"
    stop_xvfb
    start_xvfb +iglx
    LIBGL_ALWAYS_INDIRECT=1 "$game" >game.log 2>&1 &
    game_pid=$!
    expect_exit 5 1
    expected="quillendarmotive: OpenGL on the X display $DISPLAY cannot draw the game: a viewport of 640 x 400 at 0, 0 reads back as "
    [[ "$(tail -n 1 game.log)" == "$expected"* ]] || fail "the game said '$(cat game.log)', expected it to end with '$expected...'"
    [ "$(grep -c '^quillendarmotive:' game.log)" -eq 1 ] || fail "the game said more than one line: '$(cat game.log)'"
    ;;
no_second_connection)
    # Without the keys' own connection freeglut's callbacks serve the keys,
    # and the game says once what it plays on without. Ctrl+3 and, with Num
    # Lock on, Ctrl with the keypad's 3 reach them as an Esc, and Ctrl with
    # its 1 as a 1: none may end the game or choose in the menu. An idle game
    # draws nothing, yet still notices its window destroyed, within a second.
    headless_page "" menu.ppm
    headless_page 2 board.ppm
    start_xvfb -noreset
    said="quillendarmotive: cannot open a second connection to the X display $DISPLAY: playing on without Pause, Break and Shift+Tab, with Ctrl keys told apart only by the character X makes of them (Ctrl+3 and Ctrl+[ give nothing, Ctrl+M is Ctrl+Enter), and noticing a window destroyed by another program within a second"
    start_game_with_fault no_second_connection
    find_window
    focus "$window"
    wait_until "the screen never showed the menu of menu.ppm" equal menu.ppm
    xdotool key Num_Lock
    [ "$("$x_window_tool" num_lock)" = "Num Lock: on" ] || fail "Num Lock is not on after pressing it"
    xdotool key --delay 0 ctrl+3 ctrl+KP_Next ctrl+KP_End 2
    wait_until "the board of menu key 2 never showed after Ctrl+3 and Ctrl with the keypad's 3 and 1" board 2 board.ppm
    xdotool key Escape
    expect_exit 10 0
    expect_message "$said"
    start_game_with_fault no_second_connection
    find_window
    wait_until "the screen never showed the menu of menu.ppm" equal menu.ppm
    xdotool windowclose "$window"
    expect_exit 2 1
    expect_message "$said
quillendarmotive: the window on the X display $DISPLAY was destroyed by another program"
    ;;
first_keys)
    # Keys typed the moment the window is mapped, while the game still sets
    # it up, reach the game in the order typed: an Esc ends it; a Pause is
    # ended by the Esc after it, which is consumed, so the menu takes the 2.
    headless_page 2 board.ppm
    start_xvfb -noreset
    for run in 1 2 3 4 5; do
        for burst in "Escape" "Pause Escape 2"; do
            coproc TYPIST { "$x_window_tool" keys_at_map $burst; }
            typist_pid=$TYPIST_PID
            read -r line <&"${TYPIST[0]}"
            [ "$line" = listening ] || fail "the typist never watched the screen"
            start_game
            wait "$typist_pid" || fail "cannot type '$burst' at the window's map"
            if [ "$burst" = Escape ]; then
                expect_exit 10 0
            else
                wait_until "run $run: the board of menu key 2 never showed after '$burst' typed at the window's map" board 2 board.ppm
                find_window
                focus "$window"
                xdotool key Escape
                expect_exit 10 0
            fi
            expect_message ""
        done
    done
    ;;
quit_stands)
    # The player's quit decides: a failure of the window system in the
    # moment before the process ends (16 ms or more) changes nothing and
    # says nothing. A failure that comes first still ends the game with 1.
    headless_page "" menu.ppm
    start_xvfb -noreset
    killed=""
    for attempt in 1 2 3 4 5; do
        start_game
        find_window
        focus "$window"
        wait_until "the screen never showed the menu of menu.ppm" equal menu.ppm
        "$x_window_tool" quit_then_fail "$window" "$game_pid"
        result=$?
        [ "$result" -eq 0 ] || [ "$result" -eq 3 ] || fail "cannot quit and then kill the game's client"
        expect_exit 10 0
        expect_message ""
        # 3: the game had ended before the kill; nothing was tried.
        [ "$result" -eq 0 ] && { killed=yes; break; }
    done
    [ -n "$killed" ] || fail "the game ended before its client could be killed, 5 times in 5"
    start_game
    find_window
    focus "$window"
    wait_until "the screen never showed the menu of menu.ppm" equal menu.ppm
    "$x_window_tool" fail_then_quit "$window" || fail "cannot kill the game's client and then quit"
    expect_exit 10 1
    expect_message "quillendarmotive: lost the connection to the X display $DISPLAY"
    ;;
x_error)
    # Protocol errors that do not name the window are passed over, and the
    # first is said: it may come from a fault in the game's own requests.
    headless_page "" expected.ppm
    start_xvfb
    start_game_with_fault x_error
    find_window
    focus "$window"
    wait_until "the screen never showed the menu of expected.ppm" equal expected.ppm
    xdotool key Escape
    expect_exit 10 0
    expect_message "quillendarmotive: passed over an X error on the display $DISPLAY (later ones silently): BadWindow (invalid Window parameter), request X_ChangeProperty (18.0), resource 0x1fffffff"
    ;;
thread_exception)
    # An exception that leaves the window thread, or the keys thread, is a
    # critical error: its box, and then exit code 2, with nothing more said.
    start_xvfb -noreset
    for fault in window_thread_throws keys_thread_throws; do
        start_game_with_fault "$fault"
        if [ "$fault" = keys_thread_throws ]; then
            find_window
            focus "$window"
            xdotool key 1
        fi
        box=$(timeout 20 xdotool search --sync --name '^Critical Error #1$' 2>/dev/null | head -n 1)
        [ -n "$box" ] || fail "no critical error box ($fault; game.log)"
        # The box is gone after the key's press: its release may fail.
        xdotool key --window "$box" Return 2>/dev/null
        expect_exit 10 2
        expect_message ""
    done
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
board_[123])
    group=${case_name#board_}
    headless_page "$group" expected.ppm
    start_focused
    xdotool key "$group"
    wait_until "the board of menu key $group never showed as in expected.ppm" board "$group" expected.ppm
    # Esc while the puzzle waits for a piece.
    xdotool key Escape
    expect_exit 10 0
    ;;
verdicts_[23])
    group=${case_name#verdicts_}
    mode=1
    [ "$group" = 2 ] && mode=13
    headless_page "$group" expected.ppm
    headless_text "$mode" "   C o n g r a t u l a t i o n  ! ! !   " congratulation.ppm
    headless_text "$mode" " I n a c c u r a c y   a d m i t t e d ." inaccuracy.ppm
    start_focused
    xdotool key "$group"
    wait_until "the board of menu key $group never showed as in expected.ppm" board "$group" expected.ppm
    cp capture.ppm board.ppm
    xdotool key Return
    wait_until "the reveal never showed the five pieces" pieces "$group"
    cp capture.ppm revealed.ppm
    read -r -a solution <check.txt  # 1 e 4 2 a 1 ...: piece, file, rank
    # The King on the Queen's square, the others on their own squares.
    xdotool key 1 "${solution[4]}" "${solution[5]}" "${solution[@]:3}"
    wait_until "no inaccuracy on text row 4 as in inaccuracy.ppm" row 4 inaccuracy.ppm
    cp capture.ppm wrong_placed.ppm
    # Esc only ends the verdict's wait: the same puzzle comes back, with the
    # placements gone.
    xdotool key Escape
    wait_until "the puzzle of board.ppm never came back after the wrong verdict" equal board.ppm
    # File letters in upper case this time.
    read -r -a upper < <(echo "${solution[@]}" | tr a-h A-H)
    xdotool key "${upper[@]}"
    wait_until "no congratulation on text row 4 as in congratulation.ppm" row 4 congratulation.ppm
    cp capture.ppm right_placed.ppm
    # Enter only ends the verdict's wait: a new puzzle follows, unrevealed.
    xdotool key Return
    wait_until "no new puzzle as in expected.ppm after the congratulation" board "$group" expected.ppm
    xdotool key Escape
    expect_exit 10 0
    ;;
esc_file)
    # In group 2 the selected piece's slot icon changes colour.
    headless_page 22 expected.ppm
    start_focused
    xdotool key 2 2
    wait_until "the Queen never showed selected as in expected.ppm" board 2 expected.ppm
    xdotool key Escape
    expect_exit 10 0
    ;;
esc_rank)
    headless_page 34H expected.ppm
    start_focused
    xdotool key 3 4 H
    wait_until "the file H never showed for the Knight as in expected.ppm" board 3 expected.ppm
    xdotool key Escape
    expect_exit 10 0
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$case_name: passed"
