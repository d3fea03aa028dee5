// qlg-driver: runs the engine headless in the order of a Process press followed by the report
// window's buttons, and writes what the user would have seen into OUTDIR:
//   messages.txt   one line per message box (\\ \r \n \t escaped), BEEP for a beep
//   screen.txt     the report area's final text
//   clipboard.txt  the clipboard's text (only after a successful run)
// Exit status: 0 the run consolidated a file and wrote both exports into FOLDER, 1 it consolidated
// none, 2 usage error (nothing written), 3 it consolidated but an export could not be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "consolidation/report.h"
#include "consolidation/report_buttons.h"
#include "consolidation/run.h"
#include "platform/core/clipboard.h"
#include "platform/core/messages.h"

namespace fs = std::filesystem;
using namespace consolidation;

namespace {

constexpr int kConsolidated = 0;
constexpr int kNothingConsolidated = 1;
constexpr int kUsageError = 2;
constexpr int kExportFailed = 3;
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

bool WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return static_cast<bool>(out);
}

// OUTDIR made and its files emptied before the run, so that one it cannot write into stops the
// driver before anything reaches FOLDER.
bool PrepareOutDir(const fs::path& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    fs::remove(outDir / "clipboard.txt", ec);
    return WriteFile(outDir / "messages.txt", "") && WriteFile(outDir / "screen.txt", "");
}

int CannotWrite(const Options& options) {
    std::fprintf(stderr, "qlg-driver: cannot write into %s\n", options.outDir.c_str());
    return kUsageError;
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
    bool written = WriteFile(outDir / "messages.txt", log) &&
                   WriteFile(outDir / "screen.txt", host.reportText) &&
                   (!consolidated || WriteFile(outDir / "clipboard.txt", clipboard.text));
    if (!written) return CannotWrite(options);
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
