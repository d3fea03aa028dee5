#!/usr/bin/env bash
# The real application under Xvfb, through the slips users make: a first Process whose only
# QuorvelLog fails, a Browse cancelled with Escape, a folder typed without its final "/", and a
# second key press right after Process, also after Done. Checks that the failed run shows no
# report window, that the cancelled Browse kept the selection, that the typed folder is read and
# written into, that the keys neither quit nor leave the report, and that Exit saves the folder
# last chosen, not the typed one.
# usage: everyday_slips_test.sh APPLICATION [openbox]
set -uo pipefail

app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.sh
source "$here/x_session.sh"

start_session "${2:-}"
cp "$here/fixtures/"*.qlg "$work/data/"
: >"$work/data/empty.qlg"  # listed first
printf '%s\n' "$work/data/" >"$settings"
start_application "$app"

row_height=16  # the lists' rows at 12 points; a click a few points into the first one hits it
available_row1() { click $main_height 35 257 380 "$row_height" "the first available row"; }

# A first Process whose only QuorvelLog fails: its messages, and no report window.
available_row1
click $main_height 444 404 100 40 "Process"
boxes="$(dismiss_all_messages "the failed Process")"
[ "$boxes" -ge 2 ] || fail "the failed Process showed $boxes boxes, not its notes and its failure"
sleep 0.5
report_hidden || fail "the report window appeared after a failed Process"
main_shown || fail "the main window went away after a failed Process"

# Select the two good logs: Select All, Add, then remove empty.qlg, the first selected row.
click $main_height 444 352 100 40 "Remove All"
click $main_height 228 225 100 29 "Select All"
click $main_height 444 260 100 40 "Add"
click $main_height 574 257 380 "$row_height" "the first selected row"
click $main_height 444 306 100 40 "Remove"

# Browse, then Escape: one box, and the selection and folder are still there.
click $main_height 310 58 83 39 "Browse"
dismiss_message "Browse" Escape
[ "$(dismiss_all_messages "the cancelled Browse")" -eq 1 ] ||
    fail "a cancelled Browse did not show exactly one box"

# The folder typed without its final "/".
click $main_height 37 135 904 30 "the path field"
w="$(window_with_content $main_height)"
timeout 5 xdotool windowfocus "$w" key ctrl+a type --delay 5 "$work/data" ||
    fail "could not type the folder"

# Process, then a second Space and Return, as a keyboard user presses them.
click $main_height 444 404 100 40 "Process"
wait_until 30 report_shown || fail "the report window did not appear after Process"
no_message_box || fail "a message box after Process: the selection or the folder was lost"
sleep 0.5
timeout 5 xdotool key space Return Page_Down Down
sleep 1
app_ended && fail "a key pressed after Process quit the application"
report_shown || fail "a key pressed after Process left the report window"

click $report_height 189 506 141 40 "Text File Export"
dismiss_message "Text File Export"
[ -s "$work/data/QuorvelConsolidation.txt" ] || fail "no export in the typed folder"
[ -e "$work/dataQuorvelConsolidation.txt" ] && fail "the export went beside the typed folder"

# Again after Done, which had the focus when the report window was hidden.
click $report_height 10 506 141 40 "Done"
wait_until 10 main_shown || fail "the main window did not come back after Done"
click $main_height 444 404 100 40 "Process"
wait_until 30 report_shown || fail "the report window did not appear after the second Process"
sleep 0.5
timeout 5 xdotool key space Return
sleep 1
report_shown || fail "a key pressed after the second Process left the report window"

click $report_height 719 506 61 40 "Exit"
expect_exit "Exit"
printf '%s\n' "$work/data/" | cmp - "$settings" || fail "Exit did not save the folder last chosen"
echo "PASS"
