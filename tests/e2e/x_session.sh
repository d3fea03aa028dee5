# Helpers of the end-to-end tests: the real application under Xvfb, optionally under the
# openbox window manager, driven with xdotool. Source it, then call start_session and
# start_application.
# shellcheck shell=bash

title="Consolidate QuorvelLogs"
main_height=600    # content areas; each window's menu bar sits above its own
report_height=560

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/app.log" ]; then
        echo "--- application output" >&2
        cat "$work/app.log" >&2
    fi
    exit 1
}

# Polls a command every 0.1 s for at most the given seconds; stops early when the application
# ends while something else is awaited.
wait_until() {
    local seconds="$1"
    shift
    local tries=$((seconds * 10))
    while ! "$@"; do
        if [ -n "$app_pid" ] && [ "$1" != app_ended ] && app_ended; then
            fail "the application ended unexpectedly"
        fi
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

visible_windows() {
    timeout 5 xdotool search --onlyvisible --class quorvel-consolidator 2>/dev/null
}

window_height() {
    timeout 5 xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'
}

# The visible window of that title whose content area has that height below its menu bar.
window_with_content() {
    local content="$1" w bar
    for w in $(visible_windows); do
        [ "$(timeout 5 xdotool getwindowname "$w")" = "$title" ] || continue
        bar=$(($(window_height "$w") - content))
        if [ "$bar" -gt 0 ] && [ "$bar" -lt 40 ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# A window of the application other than its two own: a message box or the folder dialog.
message_box() {
    local w
    for w in $(visible_windows); do
        [ "$(timeout 5 xdotool getwindowname "$w")" != "$title" ] && echo "$w" && return 0
    done
    return 1
}

no_message_box() { ! message_box >/dev/null; }
window_gone() { ! visible_windows | grep -qx "$1"; }
main_shown() { window_with_content "$main_height" >/dev/null; }
report_shown() { window_with_content "$report_height" >/dev/null; }
main_hidden() { ! main_shown; }
report_hidden() { ! report_shown; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wm_ready() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Clicks a control at its design position (left, top, width, height) in the content area.
click() {
    local content="$1" left="$2" top="$3" width="$4" height="$5" what="$6" w bar
    w="$(window_with_content "$content")" || fail "no window to click $what in"
    bar=$(($(window_height "$w") - content))
    timeout 5 xdotool mousemove --window "$w" $((left + width / 2)) $((bar + top + height / 2)) \
        click 1 || fail "could not click $what"
}

# Without a window manager nothing gives a new window the keyboard focus: the box gets it
# explicitly, then the key (Return unless named).
dismiss_message() {
    local what="$1" key="${2:-Return}" box
    wait_until 20 message_box >/dev/null || fail "no message box after $what"
    box="$(message_box)"
    timeout 5 xdotool windowfocus "$box" && timeout 5 xdotool key "$key" ||
        fail "could not dismiss the message box after $what"
    wait_until 10 window_gone "$box" || fail "the message box after $what stayed"
}

# Dismisses every box that comes within a second of the last one; prints how many there were.
dismiss_all_messages() {
    local count=0
    while wait_until 1 message_box >/dev/null; do
        dismiss_message "$1 (box $((count + 1)))"
        count=$((count + 1))
    done
    echo "$count"
}

# The display, a window manager when asked for ("openbox"), and a home folder whose settings
# file names the data folder $work/data/.
start_session() {
    local wm="${1:-}"
    export HOME="$work/home"
    unset XDG_CONFIG_HOME DBUS_SESSION_BUS_ADDRESS
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME/.config/Quorvel" "$XDG_RUNTIME_DIR" "$work/data"
    chmod 700 "$XDG_RUNTIME_DIR"
    settings="$HOME/.config/Quorvel/QL Consolidator Default Directory.txt"

    # A server resets when its last client leaves, and a client that connects meanwhile is
    # dropped: between two xdotool calls that can be openbox or the application itself.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 10 grep -q . "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    if [ "$wm" = openbox ]; then
        openbox --sm-disable >"$work/wm.log" 2>&1 &
        wm_pid=$!
        wait_until 10 wm_ready || fail "openbox did not start: $(cat "$work/wm.log")"
    fi
}

start_application() {
    QT_QPA_PLATFORM=xcb "$1" >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_until 30 main_shown || {
        message_box >/dev/null && fail "a message box at start-up: the settings file was not read"
        fail "the main window did not appear"
    }
    no_message_box || fail "a message box at start-up: the settings file was not read"
}

# Waits for the application to end and checks that it ended well.
expect_exit() {
    wait_until 30 app_ended || fail "the application did not end after $1"
    wait "$app_pid"
    local status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the application ended with status $status"
}
