// qlg-driver: runs the engine headless in the order of a Process press followed by the report
// window's buttons, and writes what the user would have seen into OUTDIR:
//   messages.txt   one line per message box (\\ \r \n \t escaped), BEEP for a beep
//   screen.txt     the report area's final text
//   clipboard.txt  the clipboard's text (only after a successful run)
// Exit status: 0 the run consolidated a file and wrote both exports into FOLDER, 1 it consolidated
// none, 2 usage error (nothing written), 3 it consolidated but an export could not be written,
// 4 the run went ahead but its record in OUTDIR could not be written.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "consolidation/report.h"
#include "consolidation/report_buttons.h"
#include "consolidation/run.h"
#include "platform/core/clipboard.h"
#include "platform/core/messages.h"
#include "platform/core/unique_fd.h"

namespace fs = std::filesystem;
using namespace consolidation;

namespace {

constexpr int kConsolidated = 0;
constexpr int kNothingConsolidated = 1;
constexpr int kUsageError = 2;
constexpr int kExportFailed = 3;
constexpr int kRecordNotWritten = 4;
constexpr const char* kMessagesFile = "messages.txt";
constexpr const char* kScreenFile = "screen.txt";
constexpr const char* kClipboardFile = "clipboard.txt";
constexpr std::string_view kUsage =
    "usage: qlg-driver [--target CELL] [--clear-all] [--formulas] [--name NAME] --out OUTDIR "
    "[--] FOLDER NAME...\n"
    "FOLDER is the data folder's absolute path; NAME... are QuorvelLogs in it.\n";

struct Options {
    std::string target = "A1";
    bool clearAll = false;
    bool formulas = false;
    std::string name = "QuorvelConsolidation";
    std::string outDir;
    std::string folder;
    std::vector<std::string> names;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    bool haveOut = false;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (optionsEnded) {
            positional.emplace_back(arg);
            continue;
        }
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--") {
            optionsEnded = true;  // a file may be named like an option
        } else if (arg == "--clear-all") {
            options.clearAll = true;
        } else if (arg == "--formulas") {
            options.formulas = true;
        } else if (arg == "--target" || arg == "--name" || arg == "--out") {
            const char* text = value();
            if (!text) return std::nullopt;
            if (arg == "--target") options.target = text;
            if (arg == "--name") options.name = text;
            if (arg == "--out") {
                options.outDir = text;
                haveOut = true;
            }
        } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            return std::nullopt;
        } else {
            positional.emplace_back(arg);
        }
    }
    if (!haveOut || options.outDir.empty() || positional.size() < 2) return std::nullopt;
    options.folder = positional.front();
    options.names.assign(positional.begin() + 1, positional.end());
    return options;
}

// The report window's activation, then its export buttons in the order a user tries them.
// Whether both files were written.
bool ShowReportButtons(MemoryEngineHost& host) {
    host.reportText.clear();  // activation
    FormatReport(kReportScreen, nullptr);
    const bool text = TextFileExport();
    const bool csv = CsvExport();
    CopyToClipboard();
    return text && csv;
}

std::string EscapedLine(const platform::RecordingMessageSink::Event& event) {
    if (event.beep) return "BEEP\n";
    std::string line;
    for (char c : event.text) {
        switch (c) {
            case '\\':
                line += "\\\\";
                break;
            case '\r':
                line += "\\r";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\t':
                line += "\\t";
                break;
            default:
                line += c;
        }
    }
    return line + "\n";
}

// Why the file could not be written whole; nothing when it was.
std::optional<std::string> WriteFile(const fs::path& path, std::string_view content) {
    // Non-blocking only while opening: a FIFO without a reader fails rather than hangs.
    platform::UniqueFd fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!fd || ::fcntl(fd.Get(), F_SETFL, 0) != 0) return std::strerror(errno);
    while (!content.empty()) {
        const ssize_t n = ::write(fd.Get(), content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::strerror(n < 0 ? errno : EIO);
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd.Release()) != 0) return std::strerror(errno);
    return std::nullopt;
}

// Every file of the record made once before the run, so that an OUTDIR the driver cannot write
// into stops it before anything reaches FOLDER. clipboard.txt goes again: a failed run has none.
bool PrepareOutDir(const fs::path& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    const fs::path clipboard = outDir / kClipboardFile;
    fs::remove(clipboard, ec);  // an earlier run's, or an empty folder: what stays fails below
    for (const char* name : {kMessagesFile, kScreenFile, kClipboardFile})
        if (WriteFile(outDir / name, "") != std::nullopt) return false;
    return fs::remove(clipboard, ec);
}

int CannotWrite(const Options& options) {
    std::fprintf(stderr, "qlg-driver: cannot write into %s\n", options.outDir.c_str());
    return kUsageError;
}

// Writes what the user saw into OUTDIR; whether every file of it was written. Each file is tried,
// and each that fails is named on stderr with the reason.
bool WriteRecord(const fs::path& outDir, const std::string& messages, const std::string& screen,
                 const std::string* clipboard) {
    const std::pair<const char*, const std::string*> files[] = {
        {kMessagesFile, &messages}, {kScreenFile, &screen}, {kClipboardFile, clipboard}};
    bool written = true;
    for (const auto& [name, content] : files) {
        if (!content) continue;
        const fs::path path = outDir / name;
        if (const std::optional<std::string> why = WriteFile(path, *content)) {
            std::fprintf(stderr, "qlg-driver: cannot write %s: %s\n", path.c_str(), why->c_str());
            written = false;
        }
    }
    return written;
}

int Run(const Options& options) {
    const fs::path outDir(options.outDir);
    if (!PrepareOutDir(outDir)) return CannotWrite(options);

    platform::RecordingMessageSink messages;
    platform::ScopedMessageSink messageScope(&messages);
    platform::RecordingClipboard clipboard;
    platform::InstallClipboardSink(&clipboard);
    MemoryEngineHost host;
    host.dataFolder = options.folder;
    host.targetCell = options.target;
    host.clearAllCells = options.clearAll;
    host.consolidationName = options.name;
    BindEngineHost(&host);
    CreateModuleState();
    State().DisplayType = options.formulas ? kDisplayFormulas : kDisplayValues;

    SaveSelectedList(options.names);
    host.reportText.clear();  // ClearReport
    const bool consolidated = PerformConsolidation();
    bool exported = false;
    if (consolidated) {
        exported = ShowReportButtons(host);
    } else {
        platform::MsgBox("PerformConsolidation failed");
    }

    BindEngineHost(nullptr);
    platform::InstallClipboardSink(nullptr);
    std::string log;
    for (const auto& event : messages.events) log += EscapedLine(event);
    if (!WriteRecord(outDir, log, host.reportText, consolidated ? &clipboard.text : nullptr))
        return kRecordNotWritten;
    if (!consolidated) return kNothingConsolidated;
    return exported ? kConsolidated : kExportFailed;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ParseArguments(argc, argv);
    if (!options || !fs::path(options->folder).is_absolute()) {
        std::fputs(std::string(kUsage).c_str(), stderr);
        return kUsageError;
    }
    return Run(*options);
}
