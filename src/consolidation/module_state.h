#pragma once
// All data of the system: the consolidated table, the target cell, the run in progress and the
// values the windows keep between runs. Created at start-up, released at shut-down.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact_decimal.h"

namespace consolidation {

constexpr int kMaxIndex = 250;            // rows and columns count 1..250
constexpr int kGridSize = kMaxIndex + 1;  // index 0 holds the headings
constexpr int kMaxSelectedFiles = 100;

// A cell's scale once its number went by doubles (see ExactDecimal).
constexpr std::int8_t kInexactScale = -1;

// The two grids of the table, addressed by (row, column), each 0..250. A number cell holds one
// value: the exact decimal of what the logs wrote while that fits (its coefficient and scale,
// CellValue 0), or, once it adds doubles, its double in CellValue and kInexactScale.
struct ConsolidationGrid {
    std::vector<std::string> CellText = std::vector<std::string>(kGridSize * kGridSize);
    std::vector<double> CellValue = std::vector<double>(kGridSize * kGridSize, 0.0);
    std::vector<Coefficient> CellCoefficient = std::vector<Coefficient>(kGridSize * kGridSize, 0);
    std::vector<std::int8_t> CellScale = std::vector<std::int8_t>(kGridSize * kGridSize, 0);

    static constexpr int Index(int row, int column) { return row * kGridSize + column; }
    bool operator==(const ConsolidationGrid& o) const {
        return CellText == o.CellText && CellValue == o.CellValue &&
               CellCoefficient == o.CellCoefficient && CellScale == o.CellScale;
    }
};

// Per-column arrays, indexed by column 0..250.
struct ColumnAttributes {
    std::array<std::string, kGridSize> ColName{};
    std::array<std::int32_t, kGridSize> ColWidth{};
    std::array<std::int32_t, kGridSize> ColKind{};
    std::array<std::int32_t, kGridSize> ColType{};
    std::array<std::int32_t, kGridSize> ColDecimals{};
    std::array<std::string, kGridSize> ColFormula{};
    std::array<std::string, kGridSize> ColumnFormat{};

    bool operator==(const ColumnAttributes& o) const {
        return ColName == o.ColName && ColWidth == o.ColWidth && ColKind == o.ColKind &&
               ColType == o.ColType && ColDecimals == o.ColDecimals && ColFormula == o.ColFormula &&
               ColumnFormat == o.ColumnFormat;
    }
};

// What one QuorvelLog can change: one value, so a run can keep a copy and restore it.
struct Table {
    ConsolidationGrid Grid;
    ColumnAttributes Columns;
    std::int32_t ColumnCnt = 0;  // -1..250 once a header set it
    std::int32_t RowCnt = 0;

    bool operator==(const Table& o) const {
        return Grid == o.Grid && Columns == o.Columns && ColumnCnt == o.ColumnCnt &&
               RowCnt == o.RowCnt;
    }
};

struct TargetCell {
    std::int32_t StartRow = 0;
    std::int32_t StartCol = 0;
    std::int32_t RowOffset = 0;
    std::int32_t ColOffset = 0;
};

// What the table's formula cells can hold, as the column records of one Process gave them:
// per column the longest cell formula and the most rows. Bounded, since each cell's own limit
// still lets a small log write gigabytes; a file read again writes the same cells again, so
// it adds nothing.
struct FormulaExtent {
    std::array<std::int64_t, kGridSize> Longest{};
    std::array<std::int32_t, kGridSize> Rows{};
    std::int64_t Characters = 0;  // the sum over the columns of Longest x Rows
};

enum DisplayTypeCode : std::int32_t { kDisplayValues = 0, kDisplayFormulas = 1 };

// What a rendering of the report depends on: the table's revision, the view and the font size.
struct ReportStamp {
    std::uint64_t tableRevision = 0;
    std::int32_t displayType = kDisplayValues;
    std::int32_t fontSize = 0;

    bool operator==(const ReportStamp& o) const {
        return tableRevision == o.tableRevision && displayType == o.displayType &&
               fontSize == o.fontSize;
    }
};

struct ModuleState {
    Table table;
    // Bumped by every run, so the report can tell that the table changed without comparing it.
    std::uint64_t TableRevision = 0;
    // Whether the last run consolidated a file: a run that did not left an empty table, and an
    // export of it would replace a good file with nothing.
    bool LastRunConsolidated = false;
    TargetCell target;

    std::array<std::string, kMaxSelectedFiles + 1> SelectedFiles{};
    std::int32_t SelectedCount = 0;
    std::int32_t FileNo = 0;
    FormulaExtent Formulas;  // of the Process in progress
    std::string CurrentFile;
    bool AtEndOfFile = false;

    std::string CurDir;
    std::int32_t DisplayType = kDisplayValues;
    std::int32_t ReportFontSize = 14;
    // The report area's last rendering; none before the first.
    std::optional<ReportStamp> ShownReport;
};

void CreateModuleState();  // every field at its start value
void ReleaseModuleState();
bool ModuleStateExists();
// The module state; created on first use when start-up has not created it.
ModuleState& State();

}  // namespace consolidation
