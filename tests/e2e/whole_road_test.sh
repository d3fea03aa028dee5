#!/usr/bin/env bash
# The real application under Xvfb, driven as a user would: select the QuorvelLogs, Process,
# Show Formulas, Text File Export, CSV Export, Copy to Clipboard, Done, then a few cycles of
# Process, Help and Done, then Exit. Checks the two export files and the clipboard byte for
# byte, that Done always brings the main window back, and that Exit rewrote the settings file.
# usage: whole_road_test.sh APPLICATION [openbox]
set -uo pipefail

app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.sh
source "$here/x_session.sh"

start_session "${2:-}"
cp "$here/fixtures/"* "$work/data/"
# Only the first line counts; a rewrite leaves the folder's line alone.
printf '%s\n%s\n' "$work/data/" "a second line that a rewrite drops" >"$settings"
start_application "$app"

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
expect_exit "Exit"

cmp "$here/expected/QuorvelConsolidation.txt" "$work/data/QuorvelConsolidation.txt" ||
    fail "the text file differs"
cmp "$here/expected/QuorvelConsolidation.csv" "$work/data/QuorvelConsolidation.csv" ||
    fail "the CSV file differs"
# The clipboard holds the text file's lines.
cmp "$here/expected/QuorvelConsolidation.txt" "$work/clipboard.txt" || fail "the clipboard differs"
printf '%s\n' "$work/data/" | cmp - "$settings" || fail "Exit did not rewrite the settings file"
echo "PASS"
