/*
 * Builds QuorvelLog text in memory: a T header, one C record per column, one R record per row,
 * then V records that carry each column's cells in groups of at most 50. Column kinds repeat by
 * column number: 1 text, 2 number, 3 formula, 4 text and so on. Every amount is derived from its
 * row and column alone, so the same arguments always give the same bytes. The sized log repeats
 * the 250 x 250 table's value records and pads the rest, and the zero-filled log is only a header
 * followed by NULs.
 */
#include "qlg_generator.h"

#include <algorithm>

namespace qlg {

namespace {
constexpr int kTriplesPerRecord = 50;
const char* const kEnd = "\r\n";

enum class Kind { kText, kNumber, kFormula };

Kind KindOf(int column) {
    switch (column % 3) {
        case 1:
            return Kind::kText;
        case 2:
            return Kind::kNumber;
        default:
            return Kind::kFormula;
    }
}

void AppendColumnRecord(std::string& out, int column) {
    std::string c = std::to_string(column);
    switch (KindOf(column)) {
        case Kind::kText:
            out += "C," + c + ",\"Name " + c + "\",16,0,0,F,ALIGN,1";
            break;
        case Kind::kNumber:
            out += "C," + c + ",\"Amount " + c + "\",10,1,0,F,DEC,2";
            break;
        case Kind::kFormula: {
            // the two columns before it; the first formula column refers to column 1 twice
            std::string a = std::to_string(std::max(1, column - 1));
            std::string b = std::to_string(std::max(1, column - 2));
            // Column 6, for example, gets the formula "C5*2+C4".
            out += "C," + c + ",\"Total " + c + "\",12,3,0,F,DEC,2,=,\"C" + a + "*2+C" + b + "\"";
            break;
        }
    }
    out += kEnd;
}

// An amount of the kind from n, 0..99999; every fifth is negative.
void AppendAmount(std::string& out, int n, Amounts amounts) {
    if (n % 5 == 0) out += '-';
    // The cents always have two digits, 10..99. For n = 81247 the result is "812.77", since 81247
    // % 90 = 67.
    const std::string cents = std::to_string(10 + n % 90);
    switch (amounts) {
        case Amounts::kTwoDecimals:
            out += std::to_string(n / 100) + "." + cents;
            break;
        case Amounts::kTwentyDigits:
            out +=
                std::to_string(100'000'000'000'000'000LL + n * 8'999'991'234'567LL) + "." + cents;
            break;
        case Amounts::kExponents:
            // This gives one digit from 1 to 9, then four digits from 1000 to 1999, then the
            // cents, with an exponent from -3 to 3.
            out += std::to_string(1 + n % 9) + "." + std::to_string(n / 10 % 1000 + 1000) + cents +
                   "e" + std::to_string(n % 7 - 3);
            break;
        case Amounts::kFarExponents:
            // Odd n gets a positive exponent and even n a negative one, each from 35 to 44.
            out += std::to_string(1 + n % 9) + "." + std::to_string(n / 10 % 1000 + 1000) + cents +
                   "e" + (n % 2 ? "" : "-") + std::to_string(35 + n % 10);
            break;
    }
}

void AppendValue(std::string& out, int row, int column, Amounts amounts) {
    out += ',' + std::to_string(row);
    if (KindOf(column) == Kind::kText) {
        out += ",C,\"Item " + std::to_string(row) + "-" + std::to_string(column) + "\"";
        return;
    }
    out += ",N,";
    // Both products stay within an int for 250 rows and columns; the modulo keeps n in 0..99999.
    AppendAmount(out, (row * 7919 + column * 104729) % 100000, amounts);
}

void AppendHeader(std::string& out, int columns, int rows) {
    out += "T,QRVLOG,\"Generated table\",\"Benchmark\"," + std::to_string(columns) + "," +
           std::to_string(rows) + ",0,0,SUMMARY,SUM,GRID,ZERO" + kEnd;
}

void AppendValueRecords(std::string& out, int columns, int rows,
                        Amounts amounts = Amounts::kTwoDecimals) {
    for (int column = 1; column <= columns; ++column) {
        // With 250 rows, each column has five V records of 50 cells each.
        for (int first = 1; first <= rows; first += kTriplesPerRecord) {
            out += "V," + std::to_string(column);
            for (int row = first; row < first + kTriplesPerRecord && row <= rows; ++row)
                AppendValue(out, row, column, amounts);
            out += kEnd;
        }
    }
}

constexpr int kLargest = 250;
}  // namespace

std::string GenerateQuorvelLog(int columns, int rows, Amounts amounts) {
    std::string out;
    out.reserve(static_cast<std::size_t>(columns) * rows * 16 + 4096);
    AppendHeader(out, columns, rows);
    for (int column = 1; column <= columns; ++column) AppendColumnRecord(out, column);
    for (int row = 1; row <= rows; ++row) out += "R," + std::to_string(row) + kEnd;
    AppendValueRecords(out, columns, rows, amounts);
    return out;
}

std::string GenerateQuorvelLogOfSize(std::size_t size) {
    std::string out = GenerateQuorvelLog(kLargest, kLargest);
    std::string values;
    AppendValueRecords(values, kLargest, kLargest);
    out.reserve(size);
    while (out.size() + values.size() <= size) out += values;
    // Whole records, each ended by CR LF, are added one at a time while the next one still fits
    // within size.
    for (std::size_t from = 0, end = values.find(kEnd);
         end != std::string::npos && out.size() + end + 2 - from <= size;
         from = end + 2, end = values.find(kEnd, from))
        out.append(values, from, end + 2 - from);
    // The remaining bytes become empty records. If size is smaller than the base table, the output
    // is left longer than size.
    out.resize(std::max(out.size(), size), '\r');
    return out;
}

std::string GenerateZeroFilledQuorvelLog(std::size_t size) {
    std::string out;
    AppendHeader(out, kLargest, kLargest);
    out.resize(std::max(out.size(), size), '\0');
    return out;
}

}  // namespace qlg
