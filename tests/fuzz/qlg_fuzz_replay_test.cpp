// The reader's fuzz target, fed as libFuzzer feeds it: whatever an earlier input did, an input
// leaves the table it leaves when it comes first, so a finding reproduces from its input alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "consolidation/module_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using consolidation::ConsolidationGrid;
using consolidation::Table;

// The table an input leaves after the earlier inputs, in a process that has just started.
Table Replay(std::initializer_list<std::string> inputs) {
    consolidation::CreateModuleState();
    for (const std::string& input : inputs)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    return consolidation::State().table;
}

// 250 rows; full columns of formulas 8,192 characters long, then column 9 of `last`, if any.
std::string FormulaLog(int fullColumns, int last) {
    const auto column = [](int n, int written) {
        return "C," + std::to_string(n) + ",\"F\",8,3,0,F,=,\"" +
               std::string(static_cast<std::size_t>(written - 1), '1') + "\"\r\n";
    };
    std::string text = "T,QRVLOG,\"Title\",\"Sub\",9,250,0,0,SUMMARY,SUM,GRID,ZERO\r\n";
    for (int n = 1; n <= fullColumns; ++n) text += column(n, 8192);
    if (last > 0) text += column(9, last);
    text += "V,1,1,N,1\r\n";
    // A size the target reads whole, at A1; an empty record adds nothing.
    while (text.size() % 7 == 3 || (text.size() / 2) % 5 != 0) text += '\r';
    return text;
}

TEST(QlgFuzzReplay, AnInputReadsAsItDoesAloneAfterAnyOther) {
    // Formula cells that, with column 9's 393,250 characters, pass what a table may hold.
    const std::string eightFull = FormulaLog(8, 0);      // 16,384,000
    const std::string nearlyFull = FormulaLog(7, 8000);  // 16,336,000
    const std::string column9 = FormulaLog(0, 1573);
    const Table alone = Replay({column9});
    ASSERT_EQ(alone.Grid.CellText[ConsolidationGrid::Index(250, 9)], "=" + std::string(1572, '1'));
    for (const std::string& earlier :
         {eightFull, nearlyFull, column9, std::string("T,QRVLOG\r\nC,300\r\n")})
        EXPECT_TRUE(Replay({earlier, column9}) == alone) << earlier.substr(0, 60);
}

}  // namespace
