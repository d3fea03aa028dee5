#pragma once
// Generated QuorvelLogs for the benchmarks, so no large file needs to be checked in.
#include <cstddef>
#include <string>

namespace qlg {

// How the generated numbers are written; each kind has negative amounts among them.
enum class Amounts {
    kTwoDecimals,   // "812.47": a ledger's amounts
    kTwentyDigits,  // "812345678901234567.47": twenty digits with cents
    kExponents,     // "8.1247e3", "-8.1247e-2": exponents whose sums stay exact
    kFarExponents,  // "8.1247e-40", "8.1247e40": numbers that the cells add as doubles
};

// A QuorvelLog of the given size (1..250 each), records ended by CR LF. Its columns cycle through
// text, numeric (with "DEC") and formula (with "=") columns; every cell is carried by a value
// record, text cells as quoted character values, the others as numbers. It reads without any
// message.
std::string GenerateQuorvelLog(int columns, int rows, Amounts amounts = Amounts::kTwoDecimals);

// The largest table's QuorvelLog with its value records repeated while they fit in size bytes,
// then empty records (carriage returns) up to size; it reads without any message.
std::string GenerateQuorvelLogOfSize(std::size_t size);

// A header of the largest table and NUL bytes up to size bytes: a file zero-filled after a crash.
std::string GenerateZeroFilledQuorvelLog(std::size_t size);

}  // namespace qlg
