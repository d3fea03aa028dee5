#!/usr/bin/env bash
# The real application under Xvfb, driven as a user would: select the QuorvelLogs, Process,
# Show Formulas, Text File Export, CSV Export, Copy to Clipboard, Done, then a few cycles of
# Process, Help and Done, then Exit. Checks the two export files and the clipboard byte for
# byte, that Done always brings the main window back, and that Exit rewrote the settings file.
# usage: whole_road_test.sh APPLICATION
set -uo pipefail

app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
title="Consolidate QuorvelLogs"
main_height=600    # content areas; each window's menu bar sits above its own
report_height=560

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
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

message_box() {
    local w
    for w in $(visible_windows); do
        [ "$(timeout 5 xdotool getwindowname "$w")" != "$title" ] && echo "$w" && return 0
    done
    return 1
}

no_message_box() { ! message_box >/dev/null; }
main_shown() { window_with_content "$main_height" >/dev/null; }
report_shown() { window_with_content "$report_height" >/dev/null; }
main_hidden() { ! main_shown; }
report_hidden() { ! report_shown; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Clicks a control at its design position (left, top, width, height) in the content area.
click() {
    local content="$1" left="$2" top="$3" width="$4" height="$5" what="$6" w bar
    w="$(window_with_content "$content")" || fail "no window to click $what in"
    bar=$(($(window_height "$w") - content))
    timeout 5 xdotool mousemove --window "$w" $((left + width / 2)) $((bar + top + height / 2)) \
        click 1 || fail "could not click $what"
}

# There is no window manager: the box gets the keyboard focus explicitly, then Return.
dismiss_message() {
    local box
    wait_until 20 message_box >/dev/null || fail "no message box after $1"
    box="$(message_box)"
    timeout 5 xdotool windowfocus "$box" && timeout 5 xdotool key Return ||
        fail "could not dismiss the message box after $1"
    wait_until 10 no_message_box || fail "the message box after $1 stayed"
}

# The display, a home folder whose settings file names a copy of the fixture folder.
export HOME="$work/home"
unset XDG_CONFIG_HOME DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/.config/Quorvel" "$XDG_RUNTIME_DIR" "$work/data"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$here/fixtures/"* "$work/data/"
settings="$HOME/.config/Quorvel/QL Consolidator Default Directory.txt"
# Only the first line counts; a rewrite leaves the folder's line alone.
printf '%s\n%s\n' "$work/data/" "a second line that a rewrite drops" >"$settings"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until 10 grep -q . "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

QT_QPA_PLATFORM=xcb "$app" >"$work/app.log" 2>&1 &
app_pid=$!

wait_until 30 main_shown || {
    message_box >/dev/null && fail "a message box at start-up: the settings file was not read"
    fail "the main window did not appear"
}
no_message_box || fail "a message box at start-up: the settings file was not read"

# Main window: Select All, Add ->, Process.
click $main_height 228 225 100 29 "Select All"
click $main_height 444 260 100 40 "Add"
click $main_height 444 404 100 40 "Process"
wait_until 30 report_shown || fail "the report window did not appear after Process"
wait_until 10 main_hidden || fail "the main window stayed after Process"
no_message_box || fail "a message box after Process"

# Report window. Clicks avoid the parts that Larger Font covers.
click $report_height 239 464 141 40 "Show Formulas"
click $report_height 189 506 141 40 "Text File Export"
dismiss_message "Text File Export"
click $report_height 366 506 141 40 "CSV Export"
dismiss_message "CSV Export"
click $report_height 545 506 55 40 "Copy to Clipboard"
# The clipboard belongs to the application: read it while it runs.
wait_until 10 no_message_box || fail "a message box after Copy to Clipboard"
wait_until 10 timeout 5 xclip -o -selection clipboard >"$work/clipboard.txt" 2>/dev/null ||
    fail "nothing on the clipboard"
click $report_height 10 506 141 40 "Done"
wait_until 10 main_shown || fail "the main window did not come back after Done"
wait_until 10 report_hidden || fail "the report window stayed after Done"

# Done while the report window is not the active one: the box is closed by focusing it, so
# the click on Done also activates the report window, and that activation arrives only after
# Done has hidden it. It does not arrive that late every time: hence several cycles.
for cycle in 1 2 3 4 5 6 7 8; do
    click $main_height 444 404 100 40 "Process"
    wait_until 30 report_shown || fail "cycle $cycle: the report window did not appear"
    wait_until 10 main_hidden || fail "cycle $cycle: the main window stayed after Process"
    click $report_height 787 506 61 40 "Help"
    dismiss_message "Help in cycle $cycle"
    click $report_height 10 506 141 40 "Done"
    wait_until 10 report_hidden || fail "cycle $cycle: the report window stayed after Done"
    sleep 0.5  # time for a late activation to arrive
    main_shown || fail "cycle $cycle: no window shown after Done"
done

click $main_height 444 494 100 40 "Exit"
wait_until 30 app_ended || fail "the application did not end after Exit"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the application ended with status $status"

cmp "$here/expected/QuorvelConsolidation.txt" "$work/data/QuorvelConsolidation.txt" ||
    fail "the text file differs"
cmp "$here/expected/QuorvelConsolidation.csv" "$work/data/QuorvelConsolidation.csv" ||
    fail "the CSV file differs"
# The clipboard holds the text file's lines.
cmp "$here/expected/QuorvelConsolidation.txt" "$work/clipboard.txt" || fail "the clipboard differs"
printf '%s\n' "$work/data/" | cmp - "$settings" || fail "Exit did not rewrite the settings file"
echo "PASS"
