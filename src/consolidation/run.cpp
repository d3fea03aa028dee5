#include "run.h"

#include <algorithm>
#include <limits>

#include "engine_host.h"
#include "fields.h"
#include "file_reader.h"
#include "formulas.h"
#include "grid.h"
#include "message_limit.h"
#include "module_state.h"
#include "number_formats.h"
#include "platform/core/messages.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {

// The last sheet row of a full table must still be a row number ("A9E99" reads as 9e99).
constexpr std::int32_t kLastStartRow = std::numeric_limits<std::int32_t>::max() - kMaxIndex;

bool IsCapitalLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool RejectTargetCell(const std::string& cell) {
    platform::MsgBox("Invalid target cell (should be A1 or something similar)" + LineFeed() + cell);
    return false;
}

void ShowSkipping(const std::string& name) {
    platform::MsgBox("Note: Unable to process QuorvelLog" + LineFeed() + "Skipping " + name);
}

// Reads the current file into the table; a file that fails while it is read leaves the table
// and the Process's formula extent as they were before it.
bool ReadCurrentFile(Table& before) {
    ModuleState& state = State();
    auto stream = OpenQuorvelLog(DataFolder(), state.CurrentFile);
    if (!stream) return false;
    before = state.table;
    const FormulaExtent formulas = state.Formulas;
    if (ProcessQuorvelLog(*stream)) return true;
    state.table = before;
    state.Formulas = formulas;
    return false;
}

// A file that cannot be opened or read is skipped with a note, after the count of the messages
// about it that were left out.
bool ConsolidateCurrentFile(Table& before) {
    const std::string& name = State().CurrentFile;
    RepeatedMessageLimit limit;
    const bool consolidated = ReadCurrentFile(before);
    limit.ShowOmitted(name);
    if (!consolidated) ShowSkipping(name);
    return consolidated;
}

// The extent of the table over the files read without error so far.
struct Extent {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
};

bool ConsolidateSelectedFiles() {
    ModuleState& state = State();
    state.Formulas = {};
    if (!InitializeTables()) return false;

    bool consolidated = false;
    std::int32_t formattedColumns = 0;  // ColumnCnt of the file after which formats were built
    Extent extent;
    Table before;  // kept across files, so each copy reuses its buffers
    const std::int32_t count = std::clamp(state.SelectedCount, 0, kMaxSelectedFiles);
    for (state.FileNo = 1; state.FileNo <= count; ++state.FileNo) {
        state.CurrentFile = state.SelectedFiles[static_cast<std::size_t>(state.FileNo - 1)];
        if (!ConsolidateCurrentFile(before)) continue;
        if (!consolidated) {
            ApplyFormulaColumns();
            SetColumnFormats();
            formattedColumns = state.table.ColumnCnt;
            extent = {state.table.ColumnCnt, state.table.RowCnt};
            consolidated = true;
        } else {
            extent.columns = std::max(extent.columns, state.table.ColumnCnt);
            extent.rows = std::max(extent.rows, state.table.RowCnt);
        }
    }
    if (!consolidated) return false;

    SetColumnFormats(formattedColumns + 1, extent.columns);
    state.table.ColumnCnt = extent.columns;
    state.table.RowCnt = extent.rows;
    return true;
}

}  // namespace

bool ParseInsertAtCell() {
    const std::string cell = platform::Uppercase(Host().TargetCellText());
    const int length = platform::Len(cell);
    if (cell.empty() || !IsCapitalLetter(cell[0]) || length < 2 || length > 5)
        return RejectTargetCell(cell);

    std::string letters;
    std::string rowText;
    if (length == 2 || IsCapitalLetter(cell[1])) {
        int letterCount = length == 2 ? 1 : 2;
        letters = platform::Left(cell, letterCount);
        rowText = platform::Mid(cell, letterCount + 1);
    } else if (IsDecimalDigit(cell[1])) {
        letters = platform::Left(cell, 1);
        rowText = platform::Mid(cell, 2);
    } else {
        return RejectTargetCell(cell);
    }

    TargetCell& target = State().target;
    target.StartRow = platform::ToInt32(platform::Val(rowText));
    target.StartCol = ColumnNumber(letters);
    if (target.StartRow < 1 || target.StartRow > kLastStartRow || target.StartCol < 1)
        return RejectTargetCell(cell);
    target.RowOffset = 0;
    target.ColOffset = 0;
    return true;
}

void ClearAllCells() {
    for (std::int32_t row = 1; row <= kMaxIndex; ++row)
        for (std::int32_t column = 1; column <= kMaxIndex; ++column) SetCellText(row, column, "");
}

bool InitializeTables() {
    if (!ParseInsertAtCell()) return false;
    ColumnAttributes& columns = State().table.Columns;
    for (std::int32_t column = 1; column <= kMaxIndex; ++column) {
        columns.ColName[column].clear();
        columns.ColFormula[column].clear();
        columns.ColDecimals[column] = 0;
        columns.ColType[column] = 0;
        columns.ColKind[column] = 0;
    }
    ClearCells();
    if (Host().ClearAllCellsChecked()) ClearAllCells();
    return true;
}

void ApplyFormulaColumns() {
    const Table& table = State().table;
    for (std::int32_t column = 1; column <= std::min(table.ColumnCnt, kMaxIndex); ++column) {
        if (table.Columns.ColKind[column] == kFormulaColumn)
            ApplyColumnFormula(column, table.Columns.ColFormula[column]);
    }
}

void SaveSelectedList(const std::vector<std::string>& names) {
    ModuleState& state = State();
    state.SelectedCount = static_cast<std::int32_t>(names.size());  // a list's rows are an int
    if (state.SelectedCount > kMaxSelectedFiles) {
        const std::string maximum = platform::Str(kMaxSelectedFiles);
        ShowLines({"Too many QuorvelLogs Selected" + platform::Str(state.SelectedCount), "",
                   "The maximum is " + maximum, "(will process the first " + maximum + ")"});
        state.SelectedCount = kMaxSelectedFiles;
    }
    std::copy_n(names.begin(), state.SelectedCount, state.SelectedFiles.begin());
}

bool PerformConsolidation() {
    ModuleState& state = State();
    state.LastRunConsolidated = ConsolidateSelectedFiles();
    // Only once the run is over: a report rendered while one of its message boxes was open
    // showed a half-read table.
    ++state.TableRevision;
    return state.LastRunConsolidated;
}

}  // namespace consolidation
