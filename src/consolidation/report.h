#pragma once
// Renders the consolidated table: always as the report area's centred text, and by output
// type also as a tab-separated file, a comma-separated file or clipboard text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/line_writer.h"

namespace consolidation {

enum ReportOutputType : std::int32_t {
    kReportScreen = 0,
    kReportTextFile = 1,
    kReportCsvFile = 2,
    kReportClipboard = 3,
};

// Types 1 and 2 write to the stream, which the caller closes; any other type ignores it. The
// screen text is rendered again only when the table, the view or the font size changed since
// the last rendering, or the host no longer holds it as it was given. Always true.
bool FormatReport(std::int32_t outputType, platform::LineWriter* stream);

// The text padded with blanks to width, the extra blank of an odd gap on the right; a text of
// width or more is returned whole.
std::string CenterText(std::string_view text, std::int32_t width);

// Appends the cell and its separator; a cell holding the separator, a double quote, a carriage
// return or a line feed is written in double quotes with its inner quotes doubled.
void AppendDelimitedCell(std::string& line, std::string_view cell, char separator);

}  // namespace consolidation
