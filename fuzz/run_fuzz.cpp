// Arbitrary bytes as a whole run: the first byte picks the options, the rest is cut into up to
// four QuorvelLogs at each "\n~~\n". The files are consolidated as a Process press would, then
// the report is made for every output type into memory and checked against itself.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "consolidation/report.h"
#include "consolidation/run.h"
#include "fuzz_state.h"
#include "platform/core/clipboard.h"
#include "platform/core/line_writer.h"
#include "platform/core/messages.h"

namespace {

constexpr std::string_view kFileBreak = "\n~~\n";
constexpr std::size_t kMaxFiles = 4;

// Good cells, far cells and cells the run must refuse.
const char* const kTargetCells[] = {"A1", "b3", "ZZ250", "IV65536", "A0", "1A", "AAAAA1", ""};

enum OptionBits : std::uint8_t {
    kTargetBits = 0x07,
    kClearAll = 0x08,
    kFormulasView = 0x10,
    kFirstFileTwice = 0x20,  // the same file selected again at the end
    kMissingFile = 0x40,     // a selected file that is not in the folder
};

// A folder of this process's own, on a memory file system where there is one.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/qc-run-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) fuzzing::Broken();
        return pattern + "/";
    }();
    return folder;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fuzzing::Broken();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<std::string_view> CutIntoFiles(std::string_view rest) {
    std::vector<std::string_view> files;
    while (files.size() + 1 < kMaxFiles) {
        std::size_t at = rest.find(kFileBreak);
        if (at == std::string_view::npos) break;
        files.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kFileBreak.size());
    }
    files.push_back(rest);
    return files;
}

void SelectFiles(const std::vector<std::string_view>& files, std::uint8_t options) {
    consolidation::ModuleState& state = consolidation::State();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        names.push_back(std::to_string(i + 1) + ".qlg");
        WriteFile(Folder() + names.back(), files[i]);
    }
    if (options & kFirstFileTwice) names.push_back(names.front());
    if (options & kMissingFile) names.push_back("missing.qlg");
    state.SelectedCount = static_cast<std::int32_t>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) state.SelectedFiles[i] = names[i];
}

// Each record of a comma-separated text, as its count of fields; quoted fields may hold
// separators, doubled quotes and line ends.
std::vector<std::size_t> CsvFieldCounts(std::string_view csv) {
    std::vector<std::size_t> records;
    std::size_t fields = 1;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') ++i;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            ++fields;
        } else if (c == '\n') {
            records.push_back(fields);
            fields = 1;
        }
    }
    if (quoted) fuzzing::Broken();  // a quote left open
    return records;
}

std::size_t LineCount(std::string_view text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// The three outputs of one table agree with it and with each other.
void CheckOutputs(consolidation::MemoryEngineHost& host, const platform::RecordingClipboard& clip) {
    const consolidation::Table& table = consolidation::State().table;
    const std::size_t lines = static_cast<std::size_t>(table.RowCnt + 1);  // none for -1
    const std::size_t fields = static_cast<std::size_t>(std::max(table.ColumnCnt, 0)) + 1;

    platform::MemoryLineWriter text;
    platform::MemoryLineWriter csv;
    consolidation::FormatReport(consolidation::kReportScreen, nullptr);
    if (LineCount(host.reportText) != lines) fuzzing::Broken();
    consolidation::FormatReport(consolidation::kReportTextFile, &text);
    consolidation::FormatReport(consolidation::kReportCsvFile, &csv);
    consolidation::FormatReport(consolidation::kReportClipboard, nullptr);
    if (clip.text != text.text) fuzzing::Broken();
    const std::vector<std::size_t> records = CsvFieldCounts(csv.text);
    if (records.size() != lines) fuzzing::Broken();
    for (std::size_t count : records)
        if (count != fields) fuzzing::Broken();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::RecordingMessageSink sink;
    static platform::ScopedMessageSink scope(&sink);
    static platform::RecordingClipboard clipboard;
    static const bool installed = (platform::InstallClipboardSink(&clipboard), true);
    (void)installed;
    if (size == 0) return 0;
    sink.Clear();
    clipboard = {};

    const std::uint8_t options = data[0];
    consolidation::MemoryEngineHost host;
    host.dataFolder = Folder();
    host.targetCell = kTargetCells[options & kTargetBits];
    host.clearAllCells = (options & kClearAll) != 0;
    consolidation::BindEngineHost(&host);

    consolidation::ModuleState& state = fuzzing::EmptiedState();
    state.DisplayType =
        (options & kFormulasView) ? consolidation::kDisplayFormulas : consolidation::kDisplayValues;
    SelectFiles(CutIntoFiles({reinterpret_cast<const char*>(data) + 1, size - 1}), options);

    if (consolidation::PerformConsolidation()) {
        fuzzing::CheckInvariants(state.table);
        CheckOutputs(host, clipboard);
    }
    consolidation::BindEngineHost(nullptr);
    return 0;
}
