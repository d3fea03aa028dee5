#!/usr/bin/env bash
# The real application under Xvfb, left alone with a report of long lines: after Text File
# Export, then with the keyboard focus in the report area, then after keys pressed there, it
# uses no CPU for some half second within 2 s, and the keys neither quit nor leave the report.
# usage: idle_report_test.sh APPLICATION [openbox]
set -uo pipefail

app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.sh
source "$here/x_session.sh"

# A QuorvelLog of text columns whose every cell holds the same long text, so each report line
# is about columns * width characters long.
write_quorvel_log() {
    local columns="$1" rows="$2" width="$3"
    awk -v columns="$columns" -v rows="$rows" -v width="$width" 'BEGIN {
        printf "T,QRVLOG,\"Long lines\",\"Idle\",%d,%d,0,0,SUMMARY,SUM,GRID,ZERO\r\n", columns, rows
        for (c = 1; c <= columns; c++) printf "C,%d,\"Notes %d\",10,0,0,F\r\n", c, c
        cell = ""
        while (length(cell) < width) cell = cell "word " length(cell) " "
        cell = substr(cell, 1, width)
        for (c = 1; c <= columns; c++) {
            printf "V,%d", c
            for (r = 1; r <= rows; r++) printf ",%d,C,\"%s\"", r, cell
            printf "\r\n"
        }
    }'
}

# The process's user and system time so far, in clock ticks (the fields after its name).
cpu_ticks() { sed 's/.*) //' "/proc/$app_pid/stat" | awk '{ print $12 + $13 }'; }

# Whether the application used no CPU during some half second within the given seconds.
goes_idle() {
    local seconds="$1" samples=() i used
    for ((i = 0; i <= seconds * 10; i++)); do
        samples+=("$(cpu_ticks)")
        if [ "$i" -ge 5 ] && [ "${samples[i]}" -eq "${samples[i - 5]}" ]; then
            return 0
        fi
        sleep 0.1
    done
    used=$((samples[${#samples[@]} - 1] - samples[0]))
    echo "the application used $used ticks in ${seconds} s" >&2
    return 1
}

start_session "${2:-}"
# One row of a megabyte: each repaint of the lines under the caret lays it out again.
write_quorvel_log 250 1 4000 >"$work/data/long lines.qlg"
printf '%s\n' "$work/data/" >"$settings"
start_application "$app"

click $main_height 228 225 100 29 "Select All"
click $main_height 444 260 100 40 "Add"
click $main_height 444 404 100 40 "Process"
wait_until 60 report_shown || fail "the report window did not appear after Process"
no_message_box || fail "a message box after Process"

# Its box comes once the report is all shown. The click leaves the focus on the button.
click $report_height 189 506 141 40 "Text File Export"
dismiss_message "Text File Export"
[ -s "$work/data/QuorvelConsolidation.txt" ] || fail "no text export"
goes_idle 2 || fail "the application stayed busy after Text File Export"

# Back into the report, as a reader does: the caret goes to the start of the text.
click $report_height 10 51 8 8 "the report's first line"
goes_idle 2 || fail "the application stayed busy with the focus in the report"

timeout 5 xdotool key space Return Page_Down Down
sleep 1
app_ended && fail "a key pressed in the report quit the application"
report_shown || fail "a key pressed in the report left the report window"
goes_idle 2 || fail "the application stayed busy after keys pressed in the report"

click $report_height 719 506 61 40 "Exit"
expect_exit "Exit"
echo "PASS"
