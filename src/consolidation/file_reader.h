#pragma once
// One QuorvelLog: its name checked, its bytes cut into records, each record to its reader.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace consolidation {

std::unique_ptr<platform::BinaryStream> OpenQuorvelLog(std::string_view folder,
                                                       std::string_view name);
bool ProcessQuorvelLog(platform::BinaryStream& stream);
std::string GetRecord(platform::BinaryStream& stream);
// GetRecord into a buffer the caller reuses from record to record.
void GetRecord(platform::BinaryStream& stream, std::string& record);
std::int8_t GetByte(platform::BinaryStream& stream);
bool LoadRecord(std::string_view record);

}  // namespace consolidation
