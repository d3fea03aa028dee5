#pragma once
// What both fuzz targets share: a module state emptied in place, and the checks that no input
// may break.
#include <cstring>
#include <string>

#include "consolidation/module_state.h"

// The fuzz build's compiler skips these loops' instrumentation; the plain tests that replay
// inputs build them as they are.
#if defined(__clang__)
#define QC_UNINSTRUMENTED __attribute__((no_sanitize("coverage", "address", "undefined")))
#else
#define QC_UNINSTRUMENTED
#endif

namespace fuzzing {

[[noreturn]] inline void Broken() {
    __builtin_trap();
}

// Every field at its start value, as CreateModuleState leaves them, whatever earlier inputs did,
// so that a finding reproduces from its input alone. A fresh module state costs megabytes of
// allocation per input: the grid is emptied in place instead.
QC_UNINSTRUMENTED inline consolidation::ModuleState& EmptiedState() {
    static const consolidation::ModuleState* const pristine = [] {
        auto* state = new consolidation::ModuleState;
        state->table.Grid = {{}, {}, {}, {}};
        return state;
    }();
    consolidation::ModuleState& state = consolidation::State();
    consolidation::ConsolidationGrid grid = std::move(state.table.Grid);
    std::string* texts = grid.CellText.data();
    for (std::size_t i = 0, n = grid.CellText.size(); i < n; ++i)
        if (!texts[i].empty()) texts[i] = std::string();
    std::memset(grid.CellValue.data(), 0, grid.CellValue.size() * sizeof(double));
    std::memset(static_cast<void*>(grid.CellCoefficient.data()), 0,
                grid.CellCoefficient.size() * sizeof(consolidation::Coefficient));
    std::memset(grid.CellScale.data(), 0, grid.CellScale.size());
    state = *pristine;
    state.table.Grid = std::move(grid);
    return state;
}

// Each number cell holds one value: an exact decimal of at most 36 digits and 30 decimals (its
// double 0), or a double (its coefficient 0).
QC_UNINSTRUMENTED inline void CheckNumberCells(const consolidation::ConsolidationGrid& grid) {
    using consolidation::kCoefficientLimit;
    const std::int8_t* scales = grid.CellScale.data();
    const consolidation::Coefficient* coefficients = grid.CellCoefficient.data();
    const double* values = grid.CellValue.data();
    for (std::size_t i = 0, n = grid.CellScale.size(); i < n; ++i) {
        // Most cells hold an exact 0: all their bits are zero.
        std::uint64_t value = 0;
        std::memcpy(&value, &values[i], sizeof value);
        const auto coefficient = static_cast<unsigned __int128>(coefficients[i]);
        if ((static_cast<std::uint64_t>(coefficient) |
             static_cast<std::uint64_t>(coefficient >> 64) | value |
             static_cast<std::uint8_t>(scales[i])) == 0)
            continue;
        const bool exact = scales[i] != consolidation::kInexactScale;
        const bool fits = scales[i] >= 0 && scales[i] <= consolidation::kMaxExactScale &&
                          coefficients[i] < kCoefficientLimit &&
                          coefficients[i] > -kCoefficientLimit && values[i] == 0.0;
        if (exact ? !fits : coefficients[i] != 0) Broken();
    }
}

// What no input may leave behind.
inline void CheckInvariants(const consolidation::Table& table) {
    if (table.ColumnCnt < -1 || table.ColumnCnt > 250) Broken();
    if (table.RowCnt < -1 || table.RowCnt > 250) Broken();
    for (std::int32_t width : table.Columns.ColWidth)
        if (width < 0 || width > 50) Broken();
    CheckNumberCells(table.Grid);
}

}  // namespace fuzzing
