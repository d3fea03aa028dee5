#pragma once
// The export files' path in the data folder and their creation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace consolidation {

// DataFolder() followed by the consolidation name, without a final ".txt" or ".csv" in any
// case, with ".txt" for type 1 and ".csv" for type 2.
std::string GetOutputFilePath(std::int32_t outputType);
// A stream on a new file at path, which replaces any file of that name once the stream closes
// successfully; none when the path does not resolve (silently) or the file cannot be made.
std::unique_ptr<platform::TextOutputStream> CreateExportFile(std::int32_t outputType,
                                                             std::string_view path);

}  // namespace consolidation
