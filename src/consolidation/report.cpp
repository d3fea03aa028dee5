/*
 * Renders the table in one pass over rows 0..RowCnt and columns 1..ColumnCnt, with row 0 holding
 * the headings. FormatReport picks the line output through LineOutputOf. It then compares a stamp
 * of table revision, display type and font size with the one last shown. RenderTable looks up each
 * column's view once, then takes one shown text per cell and feeds it both to the centred screen
 * text and to the delimited line.
 */
#include "report.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine_host.h"
#include "grid.h"
#include "module_state.h"
#include "number_formats.h"
#include "platform/core/clipboard.h"
#include "platform/core/messages.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {

constexpr std::int32_t kMaxPad = 60;
constexpr std::string_view kReportFont = "Courier";

void AppendCentered(std::string& out, std::string_view text, std::int32_t width) {
    // missing is how many blanks the text lacks. For "abc" at width 7 it is 4, giving 2 blanks on
    // each side; at width 8 it is 5, giving 2 left and 3 right. Each side is capped at kMaxPad
    // blanks.
    std::int32_t missing = width - platform::Len(text);
    if (missing <= 0) {
        out += text;
        return;
    }
    std::int32_t left = std::min(missing / 2, kMaxPad);
    out.append(static_cast<std::size_t>(left), ' ');
    out += text;
    out.append(static_cast<std::size_t>(std::min(missing - left, kMaxPad)), ' ');
}

// How each column of the report shows its rows, looked up once per rendering.
struct ColumnView {
    bool numbers = false;
    const std::string* pattern = nullptr;
    std::int32_t width = 0;
};

std::vector<ColumnView> ColumnViews(std::int32_t columns) {
    const ColumnAttributes& attributes = State().table.Columns;
    // The vector has one entry more than there are columns, so the 1-based column number indexes
    // it directly and entry 0 stays default. Each screen width is the display width plus one.
    std::vector<ColumnView> views(static_cast<std::size_t>(std::max(columns, 0)) + 1);
    for (std::int32_t c = 1; c <= columns; ++c)
        views[c] = {ShowsNumbers(c), &attributes.ColumnFormat[c], attributes.ColWidth[c] + 1};
    return views;
}

// An exact cell rounds its decimal; one that went by doubles rounds the double's 15 digits.
std::string NumberShown(std::int32_t row, std::int32_t column, const std::string& pattern) {
    // Only a cell stored as an exact decimal yields a value here. In both branches an empty
    // pattern falls back to the plain number text from platform::Str.
    if (const std::optional<ExactDecimal> exact = GetCellDecimal(row, column)) {
        return pattern.empty() ? platform::Str(NearestDouble(*exact))
                               : platform::FormatDecimal(PlainText(*exact), pattern);
    }
    const double value = GetCellValue(row, column);
    return pattern.empty() ? platform::Str(value) : platform::Format(value, pattern);
}

// The text of one cell as every output shows it; a number is formatted into scratch.
std::string_view CellShown(std::int32_t row, std::int32_t column, const ColumnView& view,
                           std::string& scratch) {
    if (row == 0) {
        const std::string& heading = GetCellText(0, column);
        return heading.empty() ? std::string_view(".") : std::string_view(heading);
    }
    if (!view.numbers) return GetCellText(row, column);
    // The returned view points into scratch, so it stays valid only until the next call that
    // reuses scratch.
    scratch = NumberShown(row, column, *view.pattern);
    return scratch;
}

// The lines that an output type writes besides the screen text, and where they go.
struct LineOutput {
    platform::LineWriter* file = nullptr;
    std::string* clipboard = nullptr;
    char separator = '\t';

    bool Wanted() const { return file || clipboard; }
};

LineOutput LineOutputOf(std::int32_t outputType, platform::LineWriter* stream,
                        std::string& clipboard) {
    switch (outputType) {
        case kReportTextFile:
            return {stream, nullptr, '\t'};
        case kReportCsvFile:
            return {stream, nullptr, ','};
        case kReportClipboard:
            return {nullptr, &clipboard, '\t'};
        default:
            return {};
    }
}

std::size_t ScreenSize(std::int32_t rows, const std::vector<ColumnView>& views) {
    std::size_t lineWidth = 1;
    // A line is the sum of the column widths, each at least 1, plus one for the line feed. There
    // are rows+1 lines, counting the headings. With widths 4 and 6 over 2 rows that reserves 11 ×
    // 3 = 33 bytes.
    for (std::size_t c = 1; c < views.size(); ++c) lineWidth += std::max(views[c].width, 1);
    return lineWidth * static_cast<std::size_t>(std::max(rows + 1, 0));
}

// One pass over the table: the screen text when one is asked for, and the lines.
void RenderTable(std::string* screen, const LineOutput& lines) {
    const ModuleState& state = State();
    const std::int32_t rows = std::min(state.table.RowCnt, kMaxIndex);
    const std::int32_t columns = std::min(state.table.ColumnCnt, kMaxIndex);
    const std::vector<ColumnView> views = ColumnViews(columns);
    if (screen) screen->reserve(ScreenSize(rows, views));
    std::string line;
    std::string scratch;
    for (std::int32_t r = 0; r <= rows; ++r) {
        line.clear();
        for (std::int32_t c = 1; c <= columns; ++c) {
            std::string_view cell = CellShown(r, c, views[c], scratch);
            if (screen) AppendCentered(*screen, cell, views[c].width);
            // Every cell, the last one included, gets a trailing separator.
            if (lines.Wanted()) AppendDelimitedCell(line, cell, lines.separator);
        }
        if (lines.file) {
            lines.file->WriteLine(line);
        } else if (lines.clipboard) {
            *lines.clipboard += line;
            *lines.clipboard += '\n';
        }
        if (screen) *screen += '\n';
    }
}

}  // namespace

std::string CenterText(std::string_view text, std::int32_t width) {
    std::string out;
    AppendCentered(out, text, width);
    return out;
}

void AppendDelimitedCell(std::string& line, std::string_view cell, char separator) {
    const char specials[] = {separator, '"', '\r', '\n'};
    // With separator ',' the cell 1,5 is written as "1,5" and a"b as "a""b". A cell without
    // specials is copied as it is.
    if (cell.find_first_of(std::string_view(specials, sizeof specials)) == std::string_view::npos) {
        line += cell;
    } else {
        line += '"';
        for (char ch : cell) {
            if (ch == '"') line += '"';
            line += ch;
        }
        line += '"';
    }
    line += separator;
}

bool FormatReport(std::int32_t outputType, platform::LineWriter* stream) {
    ModuleState& state = State();
    std::string clipboard;
    const LineOutput lines = LineOutputOf(outputType, stream, clipboard);
    const ReportStamp stamp{state.TableRevision, state.DisplayType, state.ReportFontSize};
    // The screen is skipped only when the stamp is unchanged and the host confirms it still shows
    // that text. RenderTable then runs only for file or clipboard lines, with a null screen.
    const bool shownAgain = state.ShownReport == stamp && Host().ShowReportAgain();
    std::string screen;
    if (!shownAgain || lines.Wanted()) RenderTable(shownAgain ? nullptr : &screen, lines);
    if (!shownAgain) {
        Host().ShowReport(screen, kReportFont, state.ReportFontSize);
        state.ShownReport = stamp;
    }
    if (lines.clipboard) {
        platform::SetClipboardText(clipboard);
        platform::Beep();
    }
    return true;
}

}  // namespace consolidation
