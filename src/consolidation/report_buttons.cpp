#include "report_buttons.h"

#include <cstdint>
#include <string>

#include "engine_host.h"
#include "exports.h"
#include "fields.h"
#include "module_state.h"
#include "platform/core/messages.h"
#include "report.h"

namespace consolidation {

namespace {

enum class ExportResult { NotCreated, Incomplete, Written };

bool SomethingToExport() {
    if (State().LastRunConsolidated) return true;
    platform::MsgBox("Nothing to export: the last Process consolidated no QuorvelLog");
    return false;
}

// Writes the table into a new export file of that type at path.
ExportResult WriteExportFile(std::int32_t outputType, const std::string& path) {
    auto stream = CreateExportFile(outputType, path);
    if (!stream) return ExportResult::NotCreated;
    FormatReport(outputType, stream.get());
    // Only a file that closed complete may be reported as written.
    return stream->Close() ? ExportResult::Written : ExportResult::Incomplete;
}

void ShowProblemWriting(const char* kind, const std::string& path) {
    platform::MsgBox(std::string("There is a problem writing ") + kind + " file to:" + LineFeed() +
                     path);
}

}  // namespace

bool TextFileExport() {
    if (!SomethingToExport()) return false;
    const std::string path = GetOutputFilePath(kReportTextFile);
    if (WriteExportFile(kReportTextFile, path) != ExportResult::Written) {
        ShowProblemWriting("text", path);
        return false;
    }
    platform::MsgBox("Text file written to " + LineFeed() + Host().ConsolidationName());
    return true;
}

bool CsvExport() {
    if (!SomethingToExport()) return false;
    const std::string path = GetOutputFilePath(kReportCsvFile);
    const ExportResult result = WriteExportFile(kReportCsvFile, path);
    if (result == ExportResult::Written) {
        platform::MsgBox("CSV file written to " + Host().ConsolidationName());
        return true;
    }
    // Without a file the table still replaces any editing, as a written export does.
    if (result == ExportResult::NotCreated) FormatReport(kReportScreen, nullptr);
    ShowProblemWriting("CSV", path);
    return false;
}

void CopyToClipboard() {
    if (SomethingToExport()) FormatReport(kReportClipboard, nullptr);
}

}  // namespace consolidation
