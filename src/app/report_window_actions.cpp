// What the report window does: views, font size, exports, Done, Exit and closing.
#include <string>

#include "consolidation/exports.h"
#include "consolidation/fields.h"
#include "consolidation/module_state.h"
#include "consolidation/report.h"
#include "main_window.h"
#include "platform/core/messages.h"
#include "platform/qt/application.h"
#include "report_window.h"
#include "settings_file.h"

namespace app {

using consolidation::FormatReport;
using consolidation::LineFeed;
using consolidation::State;

namespace {

constexpr std::int32_t kSmallestFontSize = 6;
constexpr std::int32_t kLargestFontSize = 73;

enum class ExportResult { NotCreated, Incomplete, Written };

// Writes the table into a new export file of that type at path.
ExportResult WriteExportFile(std::int32_t outputType, const std::string& path) {
    auto stream = consolidation::CreateExportFile(outputType, path);
    if (!stream) return ExportResult::NotCreated;
    FormatReport(outputType, stream.get());
    // Only a file that closed complete may be reported as written.
    return stream->Close() ? ExportResult::Written : ExportResult::Incomplete;
}

void ShowProblemWriting(const char* kind, const std::string& path) {
    platform::MsgBox(std::string("There is a problem writing ") + kind + " file to:" + LineFeed() +
                     path);
}

std::string ConsolidationName() {
    return QLConsolidatorFormInstance().txtNewFileName().Text();
}

}  // namespace

void ReportForm::cmdExit_Action(platform::PushButton&) {
    SaveCurDir();
    platform::Quit(0);
}

void ReportForm::cmdHelp_Action(platform::PushButton&) {
    consolidation::ShowLines({"Choose Consolidation Output Type", "",
                              "Select Text File Export to create editable text file", "",
                              "Select CSV Export to create comma delimited file",
                              "to open in spreadsheet", "",
                              "Select Copy to Clipboard to put text on clipboard",
                              "to paste into spreadsheet", "", "Click on Done when finished"});
}

void ReportForm::cmdDone_Action(platform::PushButton&) {
    Hide();
    QLConsolidatorFormInstance().Show();
}

void ReportForm::cmdCSVExport_Action(platform::PushButton&) {
    const std::string path = consolidation::GetOutputFilePath(consolidation::kReportCsvFile);
    const ExportResult result = WriteExportFile(consolidation::kReportCsvFile, path);
    if (result == ExportResult::Written) {
        platform::MsgBox("CSV file written to " + ConsolidationName());
        return;
    }
    // Without a file the table still replaces any editing, as a written export does.
    if (result == ExportResult::NotCreated) FormatReport(consolidation::kReportScreen, nullptr);
    ShowProblemWriting("CSV", path);
}

void ReportForm::cmdClipboardCopy_Action(platform::PushButton&) {
    OutputReport(consolidation::kReportClipboard, nullptr);
}

void ReportForm::cmdShowValues_Action(platform::PushButton&) {
    SetDisplayTypeToValueOrFormula(consolidation::kDisplayValues);
    OutputReport(consolidation::kReportScreen, nullptr);
}

void ReportForm::cmdShowFormulas_Action(platform::PushButton&) {
    SetDisplayTypeToValueOrFormula(consolidation::kDisplayFormulas);
    OutputReport(consolidation::kReportScreen, nullptr);
}

void ReportForm::cmdTextExport_Action(platform::PushButton&) {
    const std::string path = consolidation::GetOutputFilePath(consolidation::kReportTextFile);
    if (WriteExportFile(consolidation::kReportTextFile, path) == ExportResult::Written)
        platform::MsgBox("Text file written to " + LineFeed() + ConsolidationName());
    else
        ShowProblemWriting("text", path);
}

void ReportForm::cmdLargerFont_Action(platform::PushButton&) {
    std::int32_t& size = State().ReportFontSize;
    if (size >= kLargestFontSize)
        platform::Beep();
    else
        ++size;
    OutputReport(consolidation::kReportScreen, nullptr);
}

void ReportForm::ctlSmallerFont_Action(platform::PushButton&) {
    std::int32_t& size = State().ReportFontSize;
    if (size <= kSmallestFontSize)
        platform::Beep();
    else
        --size;
    OutputReport(consolidation::kReportScreen, nullptr);
}

// Every activation discards any editing of the report text and shows the table afresh; the
// report writer renders it again only when the text or what it shows changed.
void ReportForm::Event_Activate() {
    SetLeft(0);
    QLConsolidatorFormInstance().Hide();
    SetDisplayTypeToValueOrFormula(State().DisplayType);
    FormatReport(consolidation::kReportScreen, nullptr);
}

// Closing the window ends the application without saving the data folder.
bool ReportForm::Event_CancelClose(bool) {
    platform::Quit(0);
    return false;
}

void ReportForm::Event_Open() {
    lblHoverOverEdge().SetVisible(true);
    lblResizeForMaxMinButtons().SetVisible(false);
    SetFullScreen(false);
}

void ReportForm::SetDisplayTypeToValueOrFormula(std::int32_t displayType) {
    State().DisplayType = displayType;
    HideOrShowDisplayTypeButtons(State().DisplayType);
}

// Both views stay reachable whichever is on screen.
void ReportForm::HideOrShowDisplayTypeButtons(std::int32_t) {
    cmdShowValues().SetVisible(true);
    cmdShowFormulas().SetVisible(true);
}

bool ReportForm::OutputReport(std::int32_t outputType, platform::TextOutputStream* stream) {
    SetLeft(0);
    QLConsolidatorFormInstance().Hide();
    Show();
    return FormatReport(outputType, stream);
}

void ClearReport() {
    ReportFormInstance().lstResults().SetText("");
}

}  // namespace app
