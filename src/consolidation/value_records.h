#pragma once
// Row records (checked only) and value records (triples of row, type and value).
#include <cstdint>
#include <string_view>

namespace consolidation {

bool LoadRowRecord(std::string_view line);
bool LoadValueRecord(std::string_view line);
bool LoadValues(std::string_view rest, std::int32_t column);

}  // namespace consolidation
