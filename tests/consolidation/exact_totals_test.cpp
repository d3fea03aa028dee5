// Totals are the decimal sums a bookkeeper gets by hand, whatever the order of the logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "consolidation/report.h"
#include "run_fixture.h"

using namespace consolidation;
using namespace consolidation::testing;

namespace {

// Chooses the column record that WriteOneCellLogs puts before the single value record. kNone is
// the only pattern whose runs are read in the formulas view.
enum class Pattern { kTwoDecimals, kThreeDecimals, kPercent, kNone };

// Each record describes column 1, "Amount", width 6. The two decimal patterns end in DEC with the
// decimal count. kPercent has 13 where the others have 0 and carries no DEC field.
std::string ColumnRecord(Pattern pattern) {
    switch (pattern) {
        case Pattern::kTwoDecimals:
            return "C,1,\"Amount\",6,1,0,F,DEC,2";
        case Pattern::kThreeDecimals:
            return "C,1,\"Amount\",6,1,0,F,DEC,3";
        case Pattern::kPercent:
            return "C,1,\"Amount\",6,1,13,F";
        case Pattern::kNone:  // a formula column read in the formulas view has no pattern
            return "C,1,\"Amount\",6,3,0,F,=,\"1\"";
    }
    // Reached only for a value outside the four enumerators; that value gets an empty record.
    return {};
}

// n / 10^decimals as a log writes it: "-8237.335".
std::string Decimal(std::int64_t n, int decimals) {
    // unit is 10^decimals, and fraction is |n| mod unit, padded on the left with zeros. With n = 5
    // and two decimals, fraction "5" becomes "05", giving "0.05". The sign comes from n rather
    // than from the whole part, so n = -5 with three decimals gives "-0.005". decimals is two or
    // three in every call here.
    std::int64_t unit = 1;
    for (int d = 0; d < decimals; ++d) unit *= 10;
    const std::string fraction = std::to_string(std::llabs(n) % unit);
    return (n < 0 ? "-" : "") + std::to_string(std::llabs(n) / unit) + "." +
           std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
}

// A sum of n / 10^decimals, two or three, shown to cents: a half cent rounds away from zero.
std::string Cents(std::int64_t n, int decimals) {
    // Thousandths are rounded on the magnitude, so a half rounds away from zero on either side.
    // For n = -2005, (2005 + 5) / 10 = 201, shown as "-2.01".
    const std::int64_t cents = decimals == 3 ? (std::llabs(n) + 5) / 10 : std::llabs(n);
    // The sign is kept only when some cents remain. n = -4 thousandths rounds to 0 cents and is
    // shown as "0.00", not "-0.00".
    return Decimal(n < 0 && cents != 0 ? -cents : cents, 2);
}

// Logs of one number each, in A1, and what the cell shows.
struct OneCellCase {
    // Label used in failure messages.
    const char* what;
    Pattern pattern;
    // One log is written per entry, each value spelled exactly as given.
    std::vector<std::string> values;
    // Expected clipboard text of A1, compared as the only shown cell.
    std::string shown;
};

// Adds helpers for reading the report back and for writing logs. They build on the Run, State,
// WriteFile, Qlg, clipboard_ and messages_ members of EngineTest.
class ExactTotalsTest : public EngineTest {
  protected:
    // The shown cells of the clipboard text, row by row, column by column, headings skipped.
    std::vector<std::string> ShownCells() {
        // Formats the clipboard report, then splits its text. The first line holds the headings
        // and is skipped. A cell is the text up to a tab, and a newline only moves the scan on, so
        // text between a row's last tab and its newline is not collected.
        EXPECT_TRUE(FormatReport(kReportClipboard, nullptr));
        std::vector<std::string> cells;
        const std::string& text = clipboard_.text;
        // If the text has no newline, npos + 1 wraps to 0 and the scan starts at the first
        // character.
        std::size_t start = text.find('\n') + 1;
        for (std::size_t tab; (tab = text.find_first_of("\t\n", start)) != std::string::npos;
             start = tab + 1) {
            if (text[tab] == '\t') cells.push_back(text.substr(start, tab - start));
        }
        return cells;
    }

    // One log per value, all in cell A1 of a one-column table.
    std::vector<std::string> WriteOneCellLogs(Pattern pattern,
                                              const std::vector<std::string>& values) {
        std::vector<std::string> names;
        for (const std::string& value : values) {
            // names.size() before the push numbers the files log0.qlg, log1.qlg and so on. Their
            // names sort in writing order.
            names.push_back("log" + std::to_string(names.size()) + ".qlg");
            // As in LedgerLog, Qlg takes columns, then rows. The record V,1,1,N,value gives column
            // 1, row 1 a numeric value.
            WriteFile(names.back(), Qlg(1, 1, {ColumnRecord(pattern), "V,1,1,N," + value}));
        }
        return names;
    }
};

TEST_F(ExactTotalsTest, ACellShowsTheExactSumInEveryOrderOfTheLogs) {
    // Each sum is checked against its decimal value. For example, 0.105 - 1000.000 + 1000.010 is
    // exactly 0.115, which rounds half away from zero to 0.12. Likewise 8237.334 + 0.001 is
    // exactly 8237.335 and is shown as 8237.34.
    const OneCellCase cases[] = {
        {"a half cent rounds away from zero", Pattern::kTwoDecimals, {"1.015", "1"}, "2.02"},
        {"three logs whose double sum depends on their order",
         Pattern::kTwoDecimals,
         {"0.105", "-1000.000", "1000.010"},
         "0.12"},
        {"a sum that drifts below half a cent",
         Pattern::kTwoDecimals,
         {"8237.334", "0.001"},
         "8237.34"},
        {"sixteen digits with cents",
         Pattern::kTwoDecimals,
         {"29694551589588.66", "0.01"},
         "29694551589588.67"},
        {"one log of sixteen digits",
         Pattern::kTwoDecimals,
         {"12345678901234.56"},
         "12345678901234.56"},
        {"a percent rounds the hundredfold decimal", Pattern::kPercent, {"0.285"}, "29%"},
        {"a negative sum that rounds to zero has no sign",
         Pattern::kTwoDecimals,
         {"-0.004", "0.001"},
         "0.00"},
        {"a negative half cent", Pattern::kTwoDecimals, {"-0.005"}, "-0.01"},
        {"without a pattern the sum's own digits", Pattern::kNone, {"0.1", "0.2"}, "0.3"},
        {"without a pattern a sum of zero", Pattern::kNone, {"0.1", "0.2", "-0.3"}, "0"},
        {"without a pattern no drift", Pattern::kNone, {"7.3", "0.079"}, "7.379"},
        {"a number that fits is exact however it is spelled",
         Pattern::kTwoDecimals,
         {"12345678901234.565", "1" + std::string(2'000'000, '0') + "e-2000000"},
         "12345678901235.57"},
        {"an exponent past the zeros before the digits",
         Pattern::kTwoDecimals,
         {"0." + std::string(70, '0') + "1e75"},
         "10000.00"},
        {"an exponent with its plus sign", Pattern::kTwoDecimals, {"1e+5"}, "100000.00"},
        {"a second point ends the number, after nineteen digits too",
         Pattern::kTwoDecimals,
         {"3.14159265358979323846.5"},
         "3.14"},
        {"zeros past the thirtieth decimal are no decimals, so the sum stays exact",
         Pattern::kTwoDecimals,
         {"0." + std::string(29, '0') + "10", "100000.0049999999"},
         "100000.00"},
    };
    for (const OneCellCase& c : cases) {
        std::vector<std::string> names = WriteOneCellLogs(c.pattern, c.values);
        // The view is set before each Run because it decides how the logs are read. It is reset to
        // values below only so that the report shows values.
        State().DisplayType = c.pattern == Pattern::kNone ? kDisplayFormulas : kDisplayValues;
        // next_permutation visits each ordering only once when it starts from the sorted order.
        // Three logs give six runs and one log gives one.
        std::sort(names.begin(), names.end());
        do {
            ASSERT_TRUE(Run(names)) << c.what;
            // The report is always read in the values view, even for kNone logs that were read as
            // formulas.
            State().DisplayType = kDisplayValues;
            EXPECT_EQ(ShownCells(), std::vector<std::string>{c.shown})
                << c.what << ", " << names[0];
            // Restores the reading view before the next permutation's Run.
            State().DisplayType = c.pattern == Pattern::kNone ? kDisplayFormulas : kDisplayValues;
        } while (std::next_permutation(names.begin(), names.end()));
        // Messages are checked once per case, after every ordering has run.
        EXPECT_TRUE(messages_.Messages().empty()) << c.what;
    }
}

TEST_F(ExactTotalsTest, ANumberPastTheExactBoundsTurnsTheCellIntoADouble) {
    // A one followed by 36 zeros, which is 37 digits.
    const std::string tenTo36 = "1" + std::string(36, '0');
    const std::string zeros(400, '0');
    // Each case holds a value past the exact limits: 31 decimals, 37 digits, a sum past 36 digits,
    // an exponent of twenty digits, or a magnitude outside a double's range. shown is what the
    // cell then shows. Thirty-six digits, as in the last case, stay exact.
    const OneCellCase cases[] = {
        // 1e-31 has 31 decimals: 1.015 + 1e-31 + 1 goes on as doubles, shown to 15 digits.
        {"thirty-one decimals", Pattern::kThreeDecimals, {"1.015", "1e-31", "1"}, "2.015"},
        {"thirty-seven digits", Pattern::kTwoDecimals, {"1", tenTo36}, tenTo36 + ".00"},
        {"a sum past 36 digits", Pattern::kNone, {std::string(36, '9'), "1"}, "1e+36"},
        {"far below a double's range", Pattern::kTwoDecimals, {"-0." + zeros + "1"}, "0.00"},
        {"far above a double's range", Pattern::kNone, {"1" + zeros + "e-1"}, "inf"},
        {"an exponent of twenty digits", Pattern::kTwoDecimals, {"1e18446744073709551616"}, "inf"},
        {"a negative exponent of twenty digits",
         Pattern::kTwoDecimals,
         {"-1e-18446744073709551617"},
         "0.00"},
        {"the doubles start from the exact sum, not from a double sum",
         Pattern::kTwoDecimals,
         {"-1000.000", "1000.010", "0.105", "1e-31"},
         "0.12"},
        {"thirty-six digits stay exact",
         Pattern::kTwoDecimals,
         {std::string(34, '9') + ".98", "0.01"},
         std::string(34, '9') + ".99"},
    };
    for (const OneCellCase& c : cases) {
        const std::vector<std::string> names = WriteOneCellLogs(c.pattern, c.values);
        State().DisplayType = c.pattern == Pattern::kNone ? kDisplayFormulas : kDisplayValues;
        // Only the given order is run, and messages are not checked for these cases.
        ASSERT_TRUE(Run(names)) << c.what;
        State().DisplayType = kDisplayValues;
        EXPECT_EQ(ShownCells(), std::vector<std::string>{c.shown}) << c.what;
    }
}

// A log that fails gives back the exact sums with the rest of the table.
TEST_F(ExactTotalsTest, ALogThatFailsLeavesTheSumsAsTheyWere) {
    // Monday's log holds 5 in A1.
    WriteFile("monday.qlg", Qlg(1, 1, {ColumnRecord(Pattern::kTwoDecimals), "V,1,1,N,5"}));
    // Tuesday adds 0.25 and then a value record of type X. That record fails, so Tuesday's 0.25
    // must not reach the total.
    WriteFile("tuesday.qlg",
              Qlg(1, 1, {ColumnRecord(Pattern::kTwoDecimals), "V,1,1,N,0.25", "V,1,1,X,1"}));
    ASSERT_TRUE(Run({"monday.qlg", "tuesday.qlg"}));
    // Only the count of messages is checked, not their text.
    EXPECT_EQ(messages_.Messages().size(), 2u);
    // The cell shows 5.00, not 5.25, so the failed log's addition was undone.
    EXPECT_EQ(ShownCells(), std::vector<std::string>{"5.00"});
}

// A two-decimal table of rows x columns, each log's values from `value`.
template <typename Value>
std::string LedgerLog(int rows, int columns, Value value) {
    // Each column gets a two-decimal record of width 12.
    std::vector<std::string> records;
    for (int c = 1; c <= columns; ++c)
        records.push_back("C," + std::to_string(c) + ",\"Amount\",12,1,0,F,DEC,2");
    // One V record per column carries every row as repeated row,N,value groups. For example,
    // column 2 of two rows is "V,2,1,N,…,2,N,…".
    for (int c = 1; c <= columns; ++c) {
        std::string record = "V," + std::to_string(c);
        for (int r = 1; r <= rows; ++r) record += "," + std::to_string(r) + ",N," + value(r, c);
        records.push_back(record);
    }
    // Qlg with no records gives the header; each record is then appended with a CRLF ending.
    std::string text = Qlg(columns, rows, {});
    for (const std::string& record : records) text += record + "\r\n";
    return text;
}

TEST_F(ExactTotalsTest, AMonthOfLedgersAddsUpAsTheBookkeeperDoes) {
    struct Ledgers {
        const char* what;
        // Number of log files, which is also the number of addends per cell.
        int logs;
        int decimals;
        // draw() yields values in [low, high). The second case has amounts from 10^15 to 10^17
        // cents, and 31 of them stay below 3.1e18, within int64.
        std::int64_t low, high;  // of an amount, in units of the last decimal
    };
    // Mixed signs whose every total ends in half a cent (each rounds away from zero), and
    // amounts of 10^13 to 10^15 with cents, all exact.
    const Ledgers cases[] = {
        {"three decimals of both signs", 100, 3, -10'000'000, 10'000'000},
        {"trillions with cents", 31, 2, 1'000'000'000'000'000, 100'000'000'000'000'000}};
    // Gives 250 cells per log, filled row by row.
    constexpr int kRows = 50;
    constexpr int kColumns = 5;
    // A fixed seed makes every run draw the same amounts.
    std::mt19937_64 random(2026);
    for (const Ledgers& c : cases) {
        // low + random() % (high - low) stays in [low, high); in the first case that is
        // ±10,000.000.
        const auto draw = [&] {
            return c.low +
                   static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(c.high - c.low));
        };
        // amounts[log][cell] keeps each drawn amount so that LedgerLog can write it. totals keeps
        // the exact integer sum of each cell.
        std::vector<std::vector<std::int64_t>> amounts(static_cast<std::size_t>(c.logs));
        std::vector<std::int64_t> totals(kRows * kColumns, 0);
        for (auto& log : amounts) {
            // The last log is found by address, since amounts never reallocates inside this loop.
            const bool last = &log == &amounts.back();
            for (std::int64_t& total : totals) {
                // The adjustment below adds 5 minus the non-negative last digit of the running
                // sum. A sum of -1237 has last digit 3, so 2 is added, giving -1235. Its magnitude
                // ends in 5, so Cents must round it away from zero.
                std::int64_t amount = draw();
                // the last log makes a three-decimal total end in 5 thousandths
                if (c.decimals == 3 && last) amount += 5 - ((total + amount) % 10 + 10) % 10;
                log.push_back(amount);
                total += amount;
            }
        }
        std::vector<std::string> names;
        for (const auto& log : amounts) {
            names.push_back("ledger" + std::to_string(names.size()) + ".qlg");
            // Cell (r, column) reads index (r - 1) * 5 + column - 1. That is the same row-major
            // order in which totals was filled, so log values and totals line up.
            WriteFile(names.back(), LedgerLog(kRows, kColumns, [&](int r, int column) {
                          return Decimal(
                              log[static_cast<std::size_t>((r - 1) * kColumns + column - 1)],
                              c.decimals);
                      }));
        }
        ASSERT_TRUE(Run(names)) << c.what;
        // Any message would mean a value was rejected, and the totals below would no longer apply.
        ASSERT_TRUE(messages_.Messages().empty()) << c.what;
        std::vector<std::string> expected;
        // Cents rounds three-decimal totals to cents and leaves two-decimal totals unchanged. The
        // expected list then follows ShownCells' row-by-row order.
        for (std::int64_t total : totals) expected.push_back(Cents(total, c.decimals));
        EXPECT_EQ(ShownCells(), expected) << c.what;
    }
}

}  // namespace
