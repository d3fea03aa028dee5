// The reader's fuzz target, fed as libFuzzer feeds it: whatever an earlier input did, an input
// leaves the table it leaves when it comes first, so a finding reproduces from its input alone.
#include <gtest/gtest.h>

#include <algorithm>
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

// Columns `first` to `last`, each holding a formula written `written` characters long; the
// log's last column also holds a value in row 1.
struct Formulas {
    int first;
    int last;
    int written;
};

// A size the target reads whole, at A1; an empty record adds nothing.
std::string ReadWholeAtA1(std::string text) {
    while (text.size() % 7 == 3 || (text.size() / 2) % 5 != 0) text += '\r';
    return text;
}

std::string FormulaLog(int rows, std::initializer_list<Formulas> spans) {
    std::string columns;
    int columnCount = 0;
    for (const Formulas& span : spans) {
        for (int n = span.first; n <= span.last; ++n)
            columns += "C," + std::to_string(n) + ",\"F\",8,3,0,F,=,\"" +
                       std::string(static_cast<std::size_t>(span.written - 1), '1') + "\"\r\n";
        columnCount = std::max(columnCount, span.last);
    }
    std::string text = "T,QRVLOG,\"Title\",\"Sub\"," + std::to_string(columnCount) + "," +
                       std::to_string(rows) + ",0,0,SUMMARY,SUM,GRID,ZERO\r\n" + columns + "V," +
                       std::to_string(columnCount) + ",1,N,1\r\n";
    return ReadWholeAtA1(text);
}

// 1e-31 has more decimals than a cell adds exactly.
const std::string kWentToDoubles = ReadWholeAtA1(
    "T,QRVLOG,\"Title\",\"Sub\",1,1,0,0,SUMMARY,SUM,GRID,ZERO\r\n"
    "C,1,\"N\",8,1,0,F\r\nV,1,1,N,1e-31\r\n");

TEST(QlgFuzzReplay, AnInputReadsAsItDoesAloneAfterAnyOther) {
    // 10 x 8,192 x 200 + 1,966 x 200 = 16,777,200 characters of formulas, 16 short of the
    // 16,777,216 a table may hold: a figure an earlier input left behind takes it past.
    const std::string nearlyFull = FormulaLog(200, {{1, 10, 8192}, {11, 11, 1966}});
    const Table alone = Replay({nearlyFull});
    ASSERT_EQ(alone.Grid.CellText[ConsolidationGrid::Index(200, 11)], "=" + std::string(1965, '1'));
    const std::string earlierInputs[] = {
        // a count left behind: 17 characters, in a column of its own whose name and cells go too
        FormulaLog(1, {{12, 12, 17}}),
        // column 11's longest left behind: counted 8,192 x 200
        FormulaLog(1, {{11, 11, 8192}}),
        // column 11's most rows left behind: counted 1,966 x 250
        FormulaLog(250, {{11, 11, 2}}),
        // a cell that went over to doubles left behind
        kWentToDoubles,
    };
    ASSERT_EQ(Replay({kWentToDoubles}).Grid.CellScale[ConsolidationGrid::Index(1, 1)],
              consolidation::kInexactScale);
    for (const std::string& earlier : earlierInputs)
        EXPECT_TRUE(Replay({earlier, nearlyFull}) == alone) << earlier.substr(0, 60);
}

}  // namespace
