/*
 * Builds export file paths from the host's consolidation name and data folder, and opens export
 * files.
 */
#include "exports.h"

#include "engine_host.h"
#include "fields.h"
#include "platform/core/messages.h"
#include "platform/core/text.h"
#include "report.h"

namespace consolidation {

std::string GetOutputFilePath(std::int32_t outputType) {
    std::string name = Host().ConsolidationName();
    int length = platform::Len(name);
    // Only a name longer than four characters loses its ending, so a name that is just ".csv" is
    // kept and gets the type's extension after it.
    if (length > 4) {
        std::string ending = platform::Uppercase(platform::Right(name, 4));
        if (ending == ".TXT" || ending == ".CSV") name = platform::Left(name, length - 4);
    }
    if (outputType == kReportTextFile) name += ".txt";
    if (outputType == kReportCsvFile) name += ".csv";
    return DataFolder() + name;
}

std::unique_ptr<platform::TextOutputStream> CreateExportFile(std::int32_t /*outputType*/,
                                                             std::string_view path) {
    try {
        auto item = platform::GetFolderItem(path);
        // A path that does not resolve gives no stream and no message; only an IOException is
        // reported.
        if (!item) return nullptr;
        return item->CreateTextFile();
    } catch (const platform::IOException&) {
        platform::MsgBox("Failed opening Quorvel Consolidation output file " + LineFeed() +
                         std::string(path));
        return nullptr;
    }
}

}  // namespace consolidation
