#pragma once
// Column records: number, heading, width, kind, type and options of one column.
#include <cstdint>
#include <string_view>

namespace consolidation {

bool LoadColumnRecord(std::string_view line);
bool LoadColumnAttributes(std::string_view rest, std::int32_t column);
bool LoadColumnOptions(std::int32_t column, std::string_view options);

}  // namespace consolidation
