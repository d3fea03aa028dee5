#pragma once
// What both fuzz targets share: a module state emptied in place, and the checks that no input
// may break.
#include <cstring>
#include <string>

#include "consolidation/module_state.h"

namespace fuzzing {

[[noreturn]] inline void Broken() {
    __builtin_trap();
}

// A fresh module state costs megabytes of allocation per input; emptying the one state in
// place leaves the same values and keeps the fuzzer fast; its loops need no instrumentation.
__attribute__((no_sanitize("coverage", "address"))) inline consolidation::ModuleState&
EmptiedState() {
    static const bool created = (consolidation::CreateModuleState(), true);
    (void)created;
    consolidation::ModuleState& state = consolidation::State();
    consolidation::ConsolidationGrid& grid = state.table.Grid;
    std::string* texts = grid.CellText.data();
    for (std::size_t i = 0, n = grid.CellText.size(); i < n; ++i)
        if (!texts[i].empty()) texts[i] = std::string();
    std::memset(grid.CellValue.data(), 0, grid.CellValue.size() * sizeof(double));
    state.table.Columns = consolidation::ColumnAttributes{};
    state.table.ColumnCnt = 0;
    state.table.RowCnt = 0;
    return state;
}

// What no input may leave behind.
inline void CheckInvariants(const consolidation::Table& table) {
    if (table.ColumnCnt < -1 || table.ColumnCnt > 250) Broken();
    if (table.RowCnt < -1 || table.RowCnt > 250) Broken();
    for (std::int32_t width : table.Columns.ColWidth)
        if (width < 0 || width > 50) Broken();
}

}  // namespace fuzzing
