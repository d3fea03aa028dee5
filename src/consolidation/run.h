#pragma once
// One consolidation run over the QuorvelLogs named in SelectedFiles.
#include <string>
#include <vector>

namespace consolidation {

// Copies the names chosen for a run into SelectedFiles and SelectedCount: the first 100, with a
// warning when there are more.
void SaveSelectedList(const std::vector<std::string>& names);

// True when at least one QuorvelLog was read without error. A rejected target cell stops the
// run before any file is read; a file that fails leaves the table as it was before the file.
bool PerformConsolidation();
// Parses the target cell and, when it is accepted, empties the table; false when rejected.
bool InitializeTables();
// Reads the target cell into StartRow and StartCol; shows a message when it is rejected.
bool ParseInsertAtCell();
void ClearAllCells();
// Writes the formula text of every row 1..RowCnt of the formula columns 1..ColumnCnt.
void ApplyFormulaColumns();

}  // namespace consolidation
