#pragma once
// Generated QuorvelLogs for the benchmarks, so no large file needs to be checked in.
#include <string>

namespace qlg {

// A QuorvelLog of the given size (1..250 each), records ended by CR LF. Its columns cycle through
// text, numeric (with "DEC") and formula (with "=") columns; every cell is carried by a value
// record, text cells as quoted character values, the others as numbers. It reads without any
// message.
std::string GenerateQuorvelLog(int columns, int rows);

}  // namespace qlg
