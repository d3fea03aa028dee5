#pragma once
// The header line of a QuorvelLog: checked field by field; keeps ColumnCnt and RowCnt.
#include <string_view>

namespace consolidation {

bool LoadQLHeader(std::string_view line);
std::string_view CheckQLHeader(std::string_view line);
std::string_view LoadQLCounts(std::string_view rest);

}  // namespace consolidation
